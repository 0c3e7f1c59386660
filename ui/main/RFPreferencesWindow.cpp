/*
 * Sets up a centred, hidden window around a placeholder and passes its close button to the
 * application and its keys to the key handler.
 */
#include "ui/main/RFPreferencesWindow.h"

#include "app/CRFApp.h"
#include "app/CRFKeyEventHandler.h"
#include "ui/main/RFLocalizedText.h"
#include "ui/core/PlaceholderView.h"

namespace Riffolo
{
PreferencesWindow::PreferencesWindow()
    : juce::DocumentWindow (LocalizedText ("Preferences_Title"), juce::Colours::darkgrey,
                            juce::DocumentWindow::closeButton, false)
{
    setComponentID ("PreferencesWindow");
    setUsingNativeTitleBar (true);
    setContentOwned (new PlaceholderView ("PreferencesView", "Preferences", 640, 480), true);
    // The window listens to its own keys, so the destructor has to take it off the list again.
    addKeyListener (this);
    centreWithSize (getWidth(), getHeight());
    addToDesktop();
    setVisible (false);
}

PreferencesWindow::~PreferencesWindow()
{
    removeKeyListener (this);
}

void PreferencesWindow::closeButtonPressed()
{
    // Without the application object the click does nothing and the window stays as it is.
    if (auto* app = CRFApp::Get())
        app->setPreferencesWindowShown (false);
}

bool PreferencesWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* keys = CRFKeyEventHandler::GetInstance();
    return keys != nullptr && keys->processKeyEvent (key, nullptr);
}
} // namespace Riffolo
