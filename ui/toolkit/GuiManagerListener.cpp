/*
 * Stores cursor and refresh requests in flags and carries them out later in CheckUpdates, on the
 * listener itself when it is also a component.
 */
#include "ui/toolkit/GuiManagerListener.h"

void GuiManagerListener::RequireChangeMouseCursor (const juce::MouseCursor& cursor, bool immediately)
{
    if (immediately)
    {
        if (auto* component = dynamic_cast<juce::Component*> (this))
            component->setMouseCursor (cursor);
        return;
    }

    m_RequiredCursor = cursor;
    m_bCursorChangeRequired = true;
    sm_bAnyRequest = true;
}

void GuiManagerListener::RequireRefresh (int request) noexcept
{
    // The value goes in before the flags, so a tick that sees the refresh flag reads this request
    // or a newer one.
    m_iRefreshParam = request;
    m_bRefreshRequired = true;
    sm_bAnyRequest = true;
}

void GuiManagerListener::CheckUpdates()
{
    // Each flag is cleared before its action so the action may ask again for the next tick.
    if (auto* component = dynamic_cast<juce::Component*> (this))
    {
        if (m_bRepaintRequired.exchange (false))
            component->repaint();

        if (m_bCursorChangeRequired)
        {
            m_bCursorChangeRequired = false;
            component->setMouseCursor (m_RequiredCursor);
        }
    }

    // Stands outside the component check, so listeners that are not components get their refresh
    // too.
    if (m_bRefreshRequired.exchange (false))
        OnRFGuiRefresh (m_iRefreshParam.load());
}
