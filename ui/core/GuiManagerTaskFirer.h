#pragma once

#include "app/TaskFirer.h"
#include "ui/toolkit/GuiManagerListener.h"

// Reports the about and welcome views opening and closing to the workflow. The view manager calls it
// on the message thread, so it reaches the dispatcher directly.
class GuiManagerTaskFirer : public Riffolo::TaskFirer, public GuiManagerListener
{
public:
    GuiManagerTaskFirer() = default;
    ~GuiManagerTaskFirer() override;

    // Stores the dispatcher and registers with the view manager.
    void setDispatcher (Riffolo::TaskDispatcher* dispatcher) override;
    void aboutViewChanged() override;
    void welcomeViewChanged() override;

private:
    bool m_bRegistered = false;
};

// The application owns the firer.
Riffolo::TaskFirer* createGuiManagerTaskFirer();
