#pragma once

#include <juce_core/juce_core.h>

namespace Riffolo
{
// What the recording workflow's actions ask of the player manager, the drum player, the metronome,
// the view manager's overlay views and the file commands. The application implements it once
// those exist; every operation has a neutral default, so an unwired workflow only moves through
// its states. Called on the message thread, from inside the workflow's actions.
class RecordingWorkflowHost
{
public:
    virtual ~RecordingWorkflowHost() = default;

    // Player manager
    virtual bool isSongEmpty (bool) { return true; }
    virtual void ToggleRecording() {}
    virtual void Play() {}
    virtual void Pause() {}
    virtual void Stop() {}
    virtual void StandByRecording (bool) {}
    virtual void StartRecording() {}
    virtual void StopRecording() {}
    // Ends a take's preview and loads the song from before the take again; false when that song
    // was there but could not be loaded (gone from the library, its file deleted).
    virtual bool exitPreview() { return true; }
    virtual void alertSongNotLoadedAgain() {}
    virtual void SetCurPositionBySecond (double) {}
    virtual double getRecordingStartPosition() { return 0.0; }
    virtual juce::File getLastTakeFile() { return {}; }
    virtual bool isLastTakeFinalized() { return false; }

    // Drum player and the metronome's start switch
    virtual void playDrumPattern() {}
    virtual void stopDrumPattern() {}
    virtual void setMetronomeRunning (bool) {}

    // View manager; a true second flag first hides every temporary view
    virtual void setRecordingInputView (bool, bool) {}
    virtual void setRecordingCountView (bool) {}
    virtual void setPreviewControlView (bool, bool) {}

    // File commands and the recordings folder
    virtual void exportAsFile (const juce::File&) {}
    virtual juce::File getMyRecordingsFolder() { return {}; }
    virtual void openFolder (const juce::File&) {}
};
} // namespace Riffolo
