#pragma once

#include "ui/toolkit/ToolkitHost.h"

namespace Riffolo
{
// Base of the temporary views that switch the menu bar off while they are open: off from
// construction until the view is closed (the view manager deletes closed views a little later).
// Message thread only.
class MenuBarBlocker
{
public:
    MenuBarBlocker() { setEnabled (false); }
    virtual ~MenuBarBlocker() { releaseMenuBar(); }

    // Switches the menu bar back on, once.
    void releaseMenuBar()
    {
        if (! m_bReleased)
        {
            m_bReleased = true;
            setEnabled (true);
        }
    }

private:
    static void setEnabled (bool enabled)
    {
        if (auto* host = ToolkitHost::Get())
            host->EnableMenuBar (enabled);
    }

    bool m_bReleased = false;
};
} // namespace Riffolo
