/*
 * Keeps the installed host as a plain pointer and ties a listener's registration to the host that
 * accepted it.
 */
#include "ui/toolkit/ToolkitHost.h"

namespace
{
ToolkitHost* g_pHost = nullptr;
}

ToolkitHost* ToolkitHost::Get() noexcept
{
    return g_pHost;
}

void ToolkitHost::Set (ToolkitHost* host) noexcept
{
    g_pHost = host;
}

void ScopedGuiManagerRegistration::Register (GuiManagerListener* listener)
{
    // A second listener is ignored until Reset(). Without a host nothing is stored, so a later
    // call can still register.
    if (m_pListener != nullptr || listener == nullptr)
        return;

    if (auto* host = ToolkitHost::Get())
    {
        host->AddGuiManagerListener (listener);
        m_pHost = host;
        m_pListener = listener;
    }
}

void ScopedGuiManagerRegistration::Reset()
{
    // The listener is removed only if the host that took it is still the installed one.
    if (m_pListener != nullptr && m_pHost != nullptr && ToolkitHost::Get() == m_pHost)
        m_pHost->RemoveGuiManagerListener (m_pListener);

    m_pListener = nullptr;
    m_pHost = nullptr;
}
