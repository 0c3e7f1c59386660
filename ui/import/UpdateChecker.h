#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <atomic>

// Runs doWhenUpdated on the view manager's 100-second tick after something changed; any number of
// changes within one period cost one run, a period without changes nothing.
//
// Threads: somethingUpdated from any thread (one atomic store); the tick and doWhenUpdated on the
// message thread.
class UpdateChecker : public GuiManagerListener
{
public:
    UpdateChecker();
    ~UpdateChecker() override;

    void guiIdle100000() override;
    void somethingUpdated() noexcept { m_bUpdated.store (true); }

protected:
    virtual void doWhenUpdated() = 0;

private:
    friend struct UpdateCheckerTestAccess;

    std::atomic<bool> m_bUpdated { false };
    ScopedGuiManagerRegistration m_registration;
};
