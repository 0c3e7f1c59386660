#pragma once

#include "ui/toolkit/CommandManagerTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PreferencesView;
class RFLookAndFeelPrefs;

namespace Riffolo
{
// The preferences window: a dialog holding the preferences view, hidden rather than closed, with
// its position and tab kept in "PrefsWindow3". While it is active the menu commands and their keys
// work as in the main window. Message thread only.
class PreferencesWindow : public juce::DialogWindow, public CommandManagerTarget
{
public:
    static constexpr const char* kSection = "PrefsWindow3";

    PreferencesWindow();
    ~PreferencesWindow() override;

    void RestorePosition();
    void SavePosition();
    // The "PrefsWindow3" section of the preferences (made when create is set), or null.
    juce::XmlElement* getPreferencesSection (bool create);

    PreferencesView* GetView() const;
    // Shows the Hardware tab.
    void showAudioDevicePreferences();

    void closeButtonPressed() override;
    // Put on the desktop when first shown, and kept inside the work area whenever shown.
    void visibilityChanged() override;
    void resized() override;
    void moved() override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The command target
    juce::ApplicationCommandTarget* getNextCommandTarget() override;

private:
    void hide();
    void keepInside();

    bool m_bKeepingInside = false;
    std::unique_ptr<RFLookAndFeelPrefs> m_pLookAndFeel;
    juce::KeyPressMappingSet* m_pKeyMappings = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesWindow)
};
} // namespace Riffolo
