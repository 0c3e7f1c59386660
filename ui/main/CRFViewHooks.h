#pragma once

#include "base/CHVLScopedHooks.h"

class CRFAppViews;
class CRFProgressHost;

namespace Riffolo
{
class DialogPresenter;
}

// The one place the program's view layer is hooked into the layers below: the application's view
// layer, the toolkit host, the commands' views and dialogs, the main view host and the login dialog, then the
// optional presenter of alerts and host of conversion progress. Installed in that order for the
// object's lifetime and removed in reverse. The program's main and the tests use it. Message thread.
class CRFViewHooks
{
public:
    explicit CRFViewHooks (CRFAppViews& views, Riffolo::DialogPresenter* presenter = nullptr,
                           CRFProgressHost* conversions = nullptr);

    int GetNumMissing() const noexcept { return m_hooks.GetNumMissing(); }

private:
    CHVLScopedHooks m_hooks;
};
