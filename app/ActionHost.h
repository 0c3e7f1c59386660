#pragma once

#include "app/RecordingWorkflowHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// What the command manager and the actions ask of the collaborators that live beside or above the
// application core: the song player, the effect manager's programs, the library, the view manager,
// the main window and the dialogs. The transport and the part-extraction switch go to the song
// player and the effect manager while those exist; the view layer installs the rest (Set). Every
// other operation has a neutral default, so an unwired command does nothing and a query answers
// "no song, nothing shown". Message thread only.
class ActionHost : public RecordingWorkflowHost
{
public:
    // The installed host, or a neutral one; never null.
    static ActionHost& Get() noexcept;
    // Not owned; null restores the neutral host.
    static void Set (ActionHost* host) noexcept;

    // The recording workflow's file commands and the recordings folder, done for real here.
    void exportAsFile (const juce::File& recording) override;
    juce::File getMyRecordingsFolder() override;
    void openFolder (const juce::File& folder) override;
    void alertSongNotLoadedAgain() override;

    // --- Player manager (the song player's own answers while it exists) ---
    bool isSongEmpty (bool countLoading) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetCurPositionBySecond (double seconds) override;
    // The player's recording half (nothing, or "no take", while the player has none).
    void ToggleRecording() override;
    void StandByRecording (bool withoutSong) override;
    void StartRecording() override;
    void StopRecording() override;
    bool exitPreview() override;
    double getRecordingStartPosition() override;
    juce::File getLastTakeFile() override;
    bool isLastTakeFinalized() override;
    // The drum pattern and the metronome's start switch.
    void playDrumPattern() override;
    void stopDrumPattern() override;
    void setMetronomeRunning (bool running) override;
    // 2 while recording.
    virtual int getRecordingStatus();
    virtual bool isPreviewMode();
    virtual bool IsABEnabled();
    virtual void EnableAB (bool on);
    virtual void ToggleAB();
    virtual void SetABStartPositionBySecond (double seconds);
    virtual void SetABEndPositionBySecond (double seconds, bool reseek);
    virtual void ClearABRange();
    virtual double GetABStartPositionAsSecond();
    virtual double GetABEndPositionAsSecond();
    virtual bool isAutoChangeEnabled();
    virtual void EnableAutoChange (bool on);
    virtual bool isAutoChangeAssigned();
    virtual double GetCurPositionAsSecond();
    virtual double GetTotalTimeAsSecond();
    virtual bool isPlaying();
    virtual void ClearSong();
    // The current song item's XML after the player stored its markers, pitch and tempo into it; null
    // without a song.
    virtual std::unique_ptr<juce::XmlElement> saveInformation();
    // The loop on (when A and B make one) and the position at its start.
    virtual void playLoop();
    // The position to the next ordinary marker after it, or to the last one more than half a second
    // before it (the song's start when there is none).
    virtual void selectMarker (bool next);
    // The tempo and pitch steps of ActionControls::NextTempoRatio and NextPitchRatio (0: original).
    virtual void stepTempo (int direction);
    virtual void stepPitch (int direction);

    // --- Library and songs ---
    // Adds a song item read from a Riv Eza, whose audio file is there, to the master list "Music"
    // with fresh identifiers and loads it without playing. False when nothing was loaded.
    virtual bool openSongItem (const juce::XmlElement& item);
    // Imports the audio file as a new song item of the master list "Music" and loads it without
    // playing; false when it did not become the song.
    virtual bool importSong (const juce::File& file);
    // Whether the current song's item is still in the master list "Music".
    virtual bool isCurrentSongInLibrary();
    // Points the current song's item (its markers and program changes kept) at another audio file
    // and loads it again; false when it did not become the song.
    virtual bool retargetCurrentSong (const juce::File& file);
    // Adds a migrated effect ("Effect") or part-extraction ("PSR") program to its master list and
    // makes it current; false when the library refused it.
    virtual bool addProgram (const juce::XmlElement& program, bool effect);
    // The current effect or part-extraction program with fresh identifiers; null when there is none.
    virtual std::unique_ptr<juce::XmlElement> getCurrentProgram (bool effect);
    virtual juce::String getCurrentProgramName (bool effect);
    // Adds the programs of a hardware-line ".dwlp" file to the library; false when the file holds
    // no program to import (unreadable, empty) or there is no library.
    virtual bool importDravoProgram (const juce::File& file);
    virtual void importiTunes() {}
    virtual void convertLibraryToRivEza() {}

    // --- Effect manager (its own answers while it exists) ---
    virtual bool isPSRBypass();
    virtual void setPSRBypass (bool bypass);

    // --- View manager ---
    // Whether the song's waveform is there to zoom; the zoom commands are off without it.
    virtual bool isThumbnailShown() { return false; }
    virtual void setEditor (int) {}
    virtual double getThumbnailZoomFactor() { return 1.0; }
    virtual void setThumbnailZoomFactor (double) {}
    virtual void setThumbnailStartEndTime (double, double) {}
    virtual bool isAboutShown() { return false; }
    virtual void setAboutShown (bool, bool) {}
    virtual bool isWelcomeToRiffoloShown() { return false; }
    virtual void setWelcomeToRiffoloShown (bool, bool) {}
    virtual bool isiTunesListShown() { return false; }
    virtual void setRippingShown (bool, bool) {}
    virtual void hideAllTemporaryViews() {}
    virtual void togglePedalPaneShown() {}

    // --- Windows ---
    virtual void toggleKioskFullScreen() {}
    virtual void toggleMinimised() {}
    virtual void toggleZoomed() {}
    virtual bool IsPreferencesWindowShown() { return false; }
    virtual void setPreferencesWindowShown (bool) {}
    virtual void registerMenuBar() {}
    virtual void showLoginDialog() {}
    virtual void quit() { juce::JUCEApplicationBase::quit(); }

    // --- Dialogs ---
    enum class Answer
    {
        cancel = 2,
        save = 4,
        dontSave = 8,
        yes,
        no
    };
    // The song has unsaved state: save (4), don't save (8) or cancel (2).
    virtual Answer alertRequireRivEzaSave() { return Answer::cancel; }
    // No song: show the welcome view to choose one?
    virtual bool alertRequireSongSelect() { return false; }
    // The song has program changes: keep them for the new audio file, or clear them?
    enum class Takeover
    {
        cancel = 2,
        keep = 14,
        clear = 15
    };
    virtual Takeover alertAutoChangeTakeover() { return Takeover::cancel; }
    // The song's audio file was not found: look for it?
    virtual bool alertAudioFileSelect() { return false; }
    virtual void alertItemNotCompatible() {}
    // A localised alert by title and message keys; the detail (a file name) goes below the message.
    virtual void alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail);
    // A take that could not be finished, with where its capture was kept.
    virtual void alertTakeKept (const juce::String& message);
    // The adjusted name of a file to save exists already: replace it?
    virtual bool confirmOverwrite (const juce::File& file);

    // Native file dialogs; a non-existent file (juce::File()) on cancel. Patterns joined by ";".
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns);
    virtual juce::File chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns);
};
} // namespace Riffolo
