#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace Riffolo
{
// The four collaborators the commands, the actions and the recording workflow reach through
// ActionHost. Each operation is declared once, in the collaborator that does it; an implementation
// leaves none out. Message thread only.

// The song player: transport, loop, markers, tempo, pitch, the recording half, the drum pattern,
// the metronome and the part-extraction switch.
class ActionPlayerHost
{
public:
    virtual ~ActionPlayerHost() = default;

    virtual bool isSongEmpty (bool countLoading) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetCurPositionBySecond (double seconds) = 0;
    virtual double GetCurPositionAsSecond() = 0;
    virtual double GetTotalTimeAsSecond() = 0;
    virtual bool isPlaying() = 0;
    virtual void ClearSong() = 0;

    // The recording half ("no take" while the player has none).
    virtual void ToggleRecording() = 0;
    virtual void StandByRecording (bool withoutSong) = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    // Ends a take's preview and loads the song from before the take again; false when that song
    // was there but could not be loaded (gone from the library, its file deleted).
    virtual bool exitPreview() = 0;
    virtual double getRecordingStartPosition() = 0;
    virtual juce::File getLastTakeFile() = 0;
    virtual bool isLastTakeFinalized() = 0;
    // 2 while recording.
    virtual int getRecordingStatus() = 0;
    virtual bool isPreviewMode() = 0;

    virtual void playDrumPattern() = 0;
    virtual void stopDrumPattern() = 0;
    virtual void setMetronomeRunning (bool running) = 0;

    virtual bool IsABEnabled() = 0;
    virtual void EnableAB (bool on) = 0;
    virtual void ToggleAB() = 0;
    virtual void SetABStartPositionBySecond (double seconds) = 0;
    virtual void SetABEndPositionBySecond (double seconds, bool reseek) = 0;
    virtual void ClearABRange() = 0;
    virtual double GetABStartPositionAsSecond() = 0;
    virtual double GetABEndPositionAsSecond() = 0;
    // The loop on (when A and B make one) and the position at its start.
    virtual void playLoop() = 0;
    // The position to the next ordinary marker after it, or to the last one more than half a second
    // before it (the song's start when there is none).
    virtual void selectMarker (bool next) = 0;
    // The tempo and pitch steps of ActionControls::NextTempoRatio and NextPitchRatio (0: original).
    virtual void stepTempo (int direction) = 0;
    virtual void stepPitch (int direction) = 0;

    virtual bool isAutoChangeEnabled() = 0;
    virtual void EnableAutoChange (bool on) = 0;
    virtual bool isAutoChangeAssigned() = 0;

    virtual bool isPSRBypass() = 0;
    virtual void setPSRBypass (bool bypass) = 0;
};

// The library, its songs and programs, and the files the recordings go to.
class ActionLibraryHost
{
public:
    virtual ~ActionLibraryHost() = default;

    // The current song item's XML after the player stored its markers, pitch and tempo into it; null
    // without a song.
    virtual std::unique_ptr<juce::XmlElement> saveInformation() = 0;
    // Adds a song item read from a Riv Eza, whose audio file is there, to the master list "Music"
    // with fresh identifiers and loads it without playing. False when nothing was loaded.
    virtual bool openSongItem (const juce::XmlElement& item) = 0;
    // Imports the audio file as a new song item of the master list "Music" and loads it without
    // playing; false when it did not become the song.
    virtual bool importSong (const juce::File& file) = 0;
    // Whether the current song's item is still in the master list "Music".
    virtual bool isCurrentSongInLibrary() = 0;
    // Points the current song's item (its markers and program changes kept) at another audio file
    // and loads it again; false when it did not become the song.
    virtual bool retargetCurrentSong (const juce::File& file) = 0;
    // Adds a migrated effect ("Effect") or part-extraction ("PSR") program to its master list and
    // makes it current; false when the library refused it.
    virtual bool addProgram (const juce::XmlElement& program, bool effect) = 0;
    // The current effect or part-extraction program with fresh identifiers; null when there is none.
    virtual std::unique_ptr<juce::XmlElement> getCurrentProgram (bool effect) = 0;
    virtual juce::String getCurrentProgramName (bool effect) = 0;
    // Adds the programs of a hardware-line ".dwlp" file to the library; false when the file holds
    // no program to import (unreadable, empty) or there is no library.
    virtual bool importDravoProgram (const juce::File& file) = 0;

    virtual void exportAsFile (const juce::File& recording) = 0;
    virtual juce::File getMyRecordingsFolder() = 0;
    virtual void openFolder (const juce::File& folder) = 0;
};

// The view manager and the windows.
class ActionViewHost
{
public:
    virtual ~ActionViewHost() = default;

    // Whether the song's waveform is there to zoom; the zoom commands are off without it.
    virtual bool isThumbnailShown() = 0;
    virtual void setEditor (int editor) = 0;
    virtual double getThumbnailZoomFactor() = 0;
    virtual void setThumbnailZoomFactor (double factor) = 0;
    virtual void setThumbnailStartEndTime (double start, double end) = 0;
    // A true second flag first hides every temporary view.
    virtual bool isAboutShown() = 0;
    virtual void setAboutShown (bool show, bool hideOthers) = 0;
    virtual bool isWelcomeToRiffoloShown() = 0;
    virtual void setWelcomeToRiffoloShown (bool show, bool hideOthers) = 0;
    virtual bool isiTunesListShown() = 0;
    virtual void setRippingShown (bool show, bool hideOthers) = 0;
    virtual void hideAllTemporaryViews() = 0;
    virtual void togglePedalPaneShown() = 0;
    virtual void setRecordingInputView (bool show, bool hideOthers) = 0;
    virtual void setRecordingCountView (bool show) = 0;
    virtual void setPreviewControlView (bool show, bool hideOthers) = 0;

    // The import commands; they return once their progress window closes.
    virtual void importiTunes() = 0;
    virtual void convertLibraryToRivEza() = 0;

    virtual void toggleKioskFullScreen() = 0;
    virtual void toggleMinimised() = 0;
    virtual void toggleZoomed() = 0;
    virtual bool IsPreferencesWindowShown() = 0;
    virtual void setPreferencesWindowShown (bool shown) = 0;
    virtual void registerMenuBar() = 0;
    virtual void quit() = 0;
};

// The dialogs and the file choices.
class ActionDialogHost
{
public:
    virtual ~ActionDialogHost() = default;

    enum class Answer
    {
        cancel = 2,
        save = 4,
        dontSave = 8,
        yes,
        no
    };
    // The song has unsaved state: save (4), don't save (8) or cancel (2).
    virtual Answer alertRequireRivEzaSave() = 0;
    // No song: show the welcome view to choose one?
    virtual bool alertRequireSongSelect() = 0;
    // The song has program changes: keep them for the new audio file, or clear them?
    enum class Takeover
    {
        cancel = 2,
        keep = 14,
        clear = 15
    };
    virtual Takeover alertAutoChangeTakeover() = 0;
    // The song's audio file was not found: look for it?
    virtual bool alertAudioFileSelect() = 0;
    virtual void alertItemNotCompatible() = 0;
    virtual void alertSongNotLoadedAgain() = 0;
    // A localised alert by title and message keys; the detail (a file name) goes below the message.
    virtual void alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail) = 0;
    // A take that could not be finished, with where its capture was kept.
    virtual void alertTakeKept (const juce::String& message) = 0;
    // The adjusted name of a file to save exists already: replace it?
    virtual bool confirmOverwrite (const juce::File& file) = 0;
    virtual void showLoginDialog() = 0;

    // Native file dialogs; a non-existent file (juce::File()) on cancel. Patterns joined by ";".
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns) = 0;
    virtual juce::File chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns) = 0;
};
} // namespace Riffolo
