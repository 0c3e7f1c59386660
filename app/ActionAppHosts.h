/*
 * Declares the adapters through which the command actions reach the application's singletons
 * behind abstract host interfaces. Neither class adds a data member, so the state lives in the
 * objects they call and two instances act alike.
 */
#pragma once

#include "app/ActionHostParts.h"

namespace Riffolo
{
// The player collaborator over the song player (CRFAudioPlayerManager), its recording half, the
// drum player and the effect manager; each answers "no song" while its singleton is not there.
class AppPlayerHost : public ActionPlayerHost
{
public:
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
    // Also true when there is no recorder, as there is then no preview to leave.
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
    // Seeks to A and enables the loop if B lies after A; it does not start playback.
    void playLoop() override;
    // Picks the nearest ordinary marker ahead, or the nearest one more than half a second behind;
    // with none behind, it goes to the start of the song.
    void selectMarker (bool next) override;
    // Above 0 steps up, below 0 steps down, and 0 returns to a ratio of 1.0. The same holds for
    // stepPitch.
    void stepTempo (int direction) override;
    void stepPitch (int direction) override;
    bool isAutoChangeEnabled() override;
    void EnableAutoChange (bool on) override;
    bool isAutoChangeAssigned() override;
    // Reads as bypassed while there is no effect manager.
    bool isPSRBypass() override;
    void setPSRBypass (bool bypass) override;
};

// The library collaborator over the library store, the player's song item and the programs.
class AppLibraryHost : public ActionLibraryHost
{
public:
    // The caller owns the element and must be ready for null.
    std::unique_ptr<juce::XmlElement> saveInformation() override;
    bool openSongItem (const juce::XmlElement& item) override;
    bool importSong (const juce::File& file) override;
    bool isCurrentSongInLibrary() override;
    bool retargetCurrentSong (const juce::File& file) override;
    bool addProgram (const juce::XmlElement& program, bool effect) override;
    std::unique_ptr<juce::XmlElement> getCurrentProgram (bool effect) override;
    juce::String getCurrentProgramName (bool effect) override;
    // False when there is no library manager, or when the file is too short or cannot be read.
    bool importDravoProgram (const juce::File& file) override;
    void exportAsFile (const juce::File& recording) override;
    juce::File getMyRecordingsFolder() override;
    void openFolder (const juce::File& folder) override;
};
} // namespace Riffolo
