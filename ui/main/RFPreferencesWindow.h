#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Holds the place of the preferences window until the preference panes land: a hidden document
// window whose close button hides it and whose key presses go to the key handler.
// Message thread only.
class PreferencesWindow : public juce::DocumentWindow, public juce::KeyListener
{
public:
    PreferencesWindow();
    ~PreferencesWindow() override;

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    using juce::DocumentWindow::keyPressed;
    void SavePosition() {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesWindow)
};
} // namespace Riffolo
