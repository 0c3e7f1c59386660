/*
 * Key presses pass through IsCloseKey to closeWindow, which closes at most one thing per call and
 * returns whether it did. Repeated presses therefore work through temporary views, then the pedal
 * pane, then preferences.
 */
#include "app/CRFKeyEventHandler.h"

#include "app/CRFApp.h"
#include "app/CRFAppUi.h"

bool CRFKeyEventHandler::IsCloseKey (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
        return true;
    const int code = key.getKeyCode();
    return (code == 'W' || code == 'w') && key.getModifiers().isCommandDown();
}

bool CRFKeyEventHandler::processKeyEvent (const juce::KeyPress& key, juce::Component* component)
{
    return IsCloseKey (key) && closeWindow (component);
}

bool CRFKeyEventHandler::closeWindow (juce::Component* component)
{
    // Fired before anything is looked up, so it goes out even when nothing is open to close.
    notifyStateUpdated (kCloseWindowEvent);

    using View = CRFAppUi::TemporaryView;
    if (auto* ui = CRFApp::GetUi())
    {
        // The array order is the priority: with Welcome and About both shown, Welcome closes and
        // About stays.
        for (auto view : { View::Welcome, View::ProgramList, View::RivEzaList, View::ITunesList, View::Ripping,
                           View::About })
        {
            if (ui->IsTemporaryViewShown (view))
            {
                ui->HideTemporaryView (view);
                return true;
            }
        }
        // This step depends on the window that got the key; with a null or different component the
        // search goes on to preferences.
        if (component != nullptr && ui->IsPedalSettingsWindow (component))
        {
            // The view manager hides the pane at its next visibility check.
            ui->ClearPedalPaneShown();
            return true;
        }
    }

    if (auto* app = CRFApp::Get(); app != nullptr && app->IsPreferencesWindowShown())
    {
        app->setPreferencesWindowShown (false);
        return true;
    }
    return false;
}
