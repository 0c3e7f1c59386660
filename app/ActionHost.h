#pragma once

#include "app/ActionHostParts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// Every operation the command manager, the actions and the recording workflow ask of the
// collaborators beside and above the application core, each forwarded to the collaborator that
// does it: the song player and the library (installed by the application), the views and windows
// and the dialogs (installed by the view layer). A collaborator that is not installed answers "no
// song, nothing shown, cancelled", and CommandManager keeps the commands that need it disabled.
// Message thread only.
class ActionHost : public ActionPlayerHost, public ActionLibraryHost, public ActionViewHost, public ActionDialogHost
{
public:
    using Answer = ActionDialogHost::Answer;
    using Takeover = ActionDialogHost::Takeover;

    // The collaborators, as bits of a set.
    enum Collaborator
    {
        kPlayer = 1,
        kLibrary = 2,
        kViews = 4,
        kDialogs = 8
    };

    // The process-wide host; never null.
    static ActionHost& Get() noexcept;

    // Not owned; null takes the collaborator out.
    static void SetPlayer (ActionPlayerHost* player) noexcept;
    static void SetLibrary (ActionLibraryHost* library) noexcept;
    static void SetViews (ActionViewHost* views) noexcept;
    static void SetDialogs (ActionDialogHost* dialogs) noexcept;
    static ActionLibraryHost* GetLibrary() noexcept;
    static ActionDialogHost* GetDialogs() noexcept;

    // Whether every collaborator of the set (Collaborator bits) is installed in this host.
    bool isInstalled (int collaborators) const noexcept;

    // ActionPlayerHost
    bool isSongEmpty (bool countLoading) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetCurPositionBySecond (double seconds) override;
    double GetCurPositionAsSecond() override;
    double GetTotalTimeAsSecond() override;
    bool isPlaying() override;
    void ClearSong() override;
    void ToggleRecording() override;
    void StandByRecording (bool withoutSong) override;
    void StartRecording() override;
    void StopRecording() override;
    bool exitPreview() override;
    double getRecordingStartPosition() override;
    juce::File getLastTakeFile() override;
    bool isLastTakeFinalized() override;
    int getRecordingStatus() override;
    bool isPreviewMode() override;
    void playDrumPattern() override;
    void stopDrumPattern() override;
    void setMetronomeRunning (bool running) override;
    bool IsABEnabled() override;
    void EnableAB (bool on) override;
    void ToggleAB() override;
    void SetABStartPositionBySecond (double seconds) override;
    void SetABEndPositionBySecond (double seconds, bool reseek) override;
    void ClearABRange() override;
    double GetABStartPositionAsSecond() override;
    double GetABEndPositionAsSecond() override;
    void playLoop() override;
    void selectMarker (bool next) override;
    void stepTempo (int direction) override;
    void stepPitch (int direction) override;
    bool isAutoChangeEnabled() override;
    void EnableAutoChange (bool on) override;
    bool isAutoChangeAssigned() override;
    bool isPSRBypass() override;
    void setPSRBypass (bool bypass) override;
    // ActionLibraryHost
    std::unique_ptr<juce::XmlElement> saveInformation() override;
    bool openSongItem (const juce::XmlElement& item) override;
    bool importSong (const juce::File& file) override;
    bool isCurrentSongInLibrary() override;
    bool retargetCurrentSong (const juce::File& file) override;
    bool addProgram (const juce::XmlElement& program, bool effect) override;
    std::unique_ptr<juce::XmlElement> getCurrentProgram (bool effect) override;
    juce::String getCurrentProgramName (bool effect) override;
    bool importDravoProgram (const juce::File& file) override;
    void exportAsFile (const juce::File& recording) override;
    juce::File getMyRecordingsFolder() override;
    void openFolder (const juce::File& folder) override;
    // ActionViewHost
    bool isThumbnailShown() override;
    void setEditor (int editor) override;
    double getThumbnailZoomFactor() override;
    void setThumbnailZoomFactor (double factor) override;
    void setThumbnailStartEndTime (double start, double end) override;
    bool isAboutShown() override;
    void setAboutShown (bool show, bool hideOthers) override;
    bool isWelcomeToRiffoloShown() override;
    void setWelcomeToRiffoloShown (bool show, bool hideOthers) override;
    bool isiTunesListShown() override;
    void setRippingShown (bool show, bool hideOthers) override;
    void hideAllTemporaryViews() override;
    void togglePedalPaneShown() override;
    void setRecordingInputView (bool show, bool hideOthers) override;
    void setRecordingCountView (bool show) override;
    void setPreviewControlView (bool show, bool hideOthers) override;
    void importiTunes() override;
    void convertLibraryToRivEza() override;
    void toggleKioskFullScreen() override;
    void toggleMinimised() override;
    void toggleZoomed() override;
    bool IsPreferencesWindowShown() override;
    void setPreferencesWindowShown (bool shown) override;
    void registerMenuBar() override;
    void quit() override;
    // ActionDialogHost
    Answer alertRequireRivEzaSave() override;
    bool alertRequireSongSelect() override;
    Takeover alertAutoChangeTakeover() override;
    bool alertAudioFileSelect() override;
    void alertItemNotCompatible() override;
    void alertSongNotLoadedAgain() override;
    void alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail) override;
    void alertTakeKept (const juce::String& message) override;
    bool confirmOverwrite (const juce::File& file) override;
    void showLoginDialog() override;
    juce::File chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns) override;
    juce::File chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns) override;

private:
    ActionPlayerHost* m_pPlayer = nullptr;
    ActionLibraryHost* m_pLibrary = nullptr;
    ActionViewHost* m_pViews = nullptr;
    ActionDialogHost* m_pDialogs = nullptr;
};
} // namespace Riffolo
