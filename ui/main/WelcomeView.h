#pragma once

#include "ui/toolkit/CRFTextButton.h"

#include "ui/core/MenuBarBlocker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class CRFItemData;

namespace Riffolo
{
// The start screen when the application starts without a song: seven picture buttons for the ways
// of getting a song (drop, audio file, recent files, music library, audio CD, a blank start, the demo
// song) and a close button. Made and destroyed only by the view manager; the menu bar is off while
// it exists. Message thread only.
class WelcomeView : public juce::Component, public juce::Button::Listener, public MenuBarBlocker
{
public:
    enum ButtonIndex
    {
        kDragAndDrop,
        kFolder,
        kOpenRecent,
        kITunes,
        kAudioCD,
        kBlank,
        kDemoSong,
        kNumButtons
    };

    // What the buttons do, in place of the commands and the song player (tests). A missing action is
    // the command's or the player's own; a command button is enabled when its command is.
    struct Actions
    {
        std::function<bool()> isSongEmpty;
        std::function<void()> stopAndClearSong;
        std::function<void (CRFItemData*)> setSong;
        std::function<void (int)> setRepeatMode;
        std::function<void()> importAudioFile;
        std::function<void()> importiTunes;
        std::function<void()> importAudioCD;
        std::function<void (const juce::File&)> openRecentJam;
        std::function<void (const juce::File&)> openRecentAudioFile;
    };
    static void SetActions (Actions actions);
    static const Actions& GetActions() noexcept;
    // No song loaded (with countLoading: and none being loaded); the song player's answer unless an
    // action says otherwise.
    static bool IsSongEmpty (bool countLoading = false);

    static constexpr int kRecentMenuBase = 50000;

    WelcomeView();
    ~WelcomeView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    static juce::String getDemoSongPath();
    CRFTextButton* GetButton (int index) const { return m_apButtons[index]; }
    CRFTextButton& GetCloseButton() noexcept { return m_closeButton; }

    // The demo song: the library's item made from the bundle's description (reused when the library
    // already holds it), loaded into the player; true when the library holds it.
    bool OpenDemoSong();
    // A chosen entry of the recent popup, by its menu result.
    void OpenRecent (int menuResult);

    // The buttons' enabled states from the commands, the recent files and the song.
    void updateButtons();

private:
    void close();

    juce::OwnedArray<CRFTextButton> m_apButtons;
    CRFTextButton m_closeButton;
    juce::Image m_imgBackground;
    std::unique_ptr<juce::XmlElement> m_pDemoSongXml;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomeView)
};
} // namespace Riffolo
