/*
 * Lets the command actions work on the process-wide player, recorder, drum player, effect manager
 * and library classes through two host classes. The player is looked up afresh on each call, so
 * nothing is cached here, and a call made while it does not exist is dropped or gets a neutral
 * answer. The loop, marker, tempo and pitch methods add logic of their own: they read the player's
 * state, work out a target and write it back to the same player. The library methods hand over to
 * static functions, with checks up front only where a program file is imported.
 */
#include "app/ActionAppHosts.h"

#include "app/ActionControls.h"
#include "app/ActionFile.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CRFProgramLibrary.h"
#include "app/CRFUtilities.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "base/CHVLLauncher.h"
#include "convert/CRFDravoProgramFile.h"
#include "convert/CRFImportDravoProgram.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"

namespace Riffolo
{
namespace
{
// Looked up on each call rather than held, so a player made or destroyed between two commands is
// seen as it then is. Callers have to handle null.
CRFAudioPlayerManager* player() { return CRFAudioPlayerManager::GetInstance(); }
// Null without a player, otherwise whatever the player gives, so one null test in the callers
// covers both levels.
CRFAudioPlayerRecording* recording() { return player() != nullptr ? player()->GetRecording() : nullptr; }
} // namespace

// No player counts as an empty song, so callers that ask this first skip their work on the song.
bool AppPlayerHost::isSongEmpty (bool countLoading) { return player() == nullptr || player()->isSongEmpty (countLoading); }
void AppPlayerHost::Play() { if (auto* p = player()) p->Play(); }
void AppPlayerHost::Pause() { if (auto* p = player()) p->Pause(); }
void AppPlayerHost::Stop() { if (auto* p = player()) p->Stop(); }
void AppPlayerHost::SetCurPositionBySecond (double seconds) { if (auto* p = player()) p->SetCurPositionBySecond (seconds); }
void AppPlayerHost::ToggleRecording() { if (auto* r = recording()) r->ToggleRecording(); }
void AppPlayerHost::StandByRecording (bool withoutSong) { if (auto* r = recording()) r->StandByRecording (withoutSong); }
void AppPlayerHost::StartRecording() { if (auto* r = recording()) r->StartRecording(); }
void AppPlayerHost::StopRecording() { if (auto* r = recording()) r->StopRecording(); }
// Without a recorder there is no preview to leave, so the answer is true, where the other recorder
// queries fall back to false, zero or an empty file.
bool AppPlayerHost::exitPreview() { return recording() == nullptr || recording()->exitPreview(); }
double AppPlayerHost::getRecordingStartPosition() { return recording() != nullptr ? recording()->getRecordingStartPosition() : 0.0; }
juce::File AppPlayerHost::getLastTakeFile() { return recording() != nullptr ? recording()->getLastTakeFile() : juce::File(); }
bool AppPlayerHost::isLastTakeFinalized() { return recording() != nullptr && recording()->isLastTakeFinalized(); }
void AppPlayerHost::playDrumPattern() { DrumPlayer::getInstance()->play(); }
void AppPlayerHost::stopDrumPattern() { DrumPlayer::getInstance()->stop(); }

// The switch is an effect parameter, so on and off travel as 1.0 and 0.0. Without an effect
// manager the request is dropped.
void AppPlayerHost::setMetronomeRunning (bool running)
{
    // The metronome's start switch: unit 3, parameter 4.
    if (auto* effects = CRFEffectManager::GetInstance())
        effects->SetParameter (3, 4, running ? 1.0 : 0.0, -1, true);
}
int AppPlayerHost::getRecordingStatus() { return recording() != nullptr ? recording()->GetRecordingStatus() : 0; }
bool AppPlayerHost::isPreviewMode() { return recording() != nullptr && recording()->IsPreviewing(); }
bool AppPlayerHost::IsABEnabled() { return player() != nullptr && player()->IsABEnabled(); }
void AppPlayerHost::EnableAB (bool on) { if (auto* p = player()) p->EnableAB (on); }
void AppPlayerHost::ToggleAB() { if (auto* p = player()) p->ToggleAB(); }
void AppPlayerHost::SetABStartPositionBySecond (double seconds) { if (auto* p = player()) p->SetABStartPositionBySecond (seconds); }
void AppPlayerHost::SetABEndPositionBySecond (double seconds, bool reseek) { if (auto* p = player()) p->SetABEndPositionBySecond (seconds, reseek); }
void AppPlayerHost::ClearABRange() { if (auto* p = player()) p->ClearABRange(); }
double AppPlayerHost::GetABStartPositionAsSecond() { return player() != nullptr ? player()->GetABStartPositionAsSecond() : 0.0; }
double AppPlayerHost::GetABEndPositionAsSecond() { return player() != nullptr ? player()->GetABEndPositionAsSecond() : 0.0; }
bool AppPlayerHost::isAutoChangeEnabled() { return player() != nullptr && player()->IsAutoChangeEnabled(); }
void AppPlayerHost::EnableAutoChange (bool on) { if (auto* p = player()) p->EnableAutoChange (on); }
bool AppPlayerHost::isAutoChangeAssigned() { return player() != nullptr && player()->isAutoChangeAssigned(); }
double AppPlayerHost::GetCurPositionAsSecond() { return player() != nullptr ? player()->GetCurPositionAsSecond() : 0.0; }
double AppPlayerHost::GetTotalTimeAsSecond() { return player() != nullptr ? player()->GetTotalTimeAsSecond() : 0.0; }
bool AppPlayerHost::isPlaying() { return player() != nullptr && player()->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }
void AppPlayerHost::ClearSong() { if (auto* p = player()) p->ClearSong(); }

// Only places the song at the loop start; starting playback is left to ActionControls::playLoop,
// which checks isPlaying afterwards.
void AppPlayerHost::playLoop()
{
    auto* p = player();
    if (p == nullptr || p->isSongEmpty (false))
        return;
    // The loop is switched on only when it has a length: A at 10 s and B at 20 s enables it, while
    // A and B both at 0 leave the switch as it was and only the seek follows.
    if (p->GetABEndPositionAsSecond() > p->GetABStartPositionAsSecond())
        p->EnableAB (true);
    p->SetCurPositionBySecond (p->GetABStartPositionAsSecond());
}

// One pass over the markers keeps the best candidate, so they need not be in time order. With
// markers at 5, 12 and 20 s and the position at 12.2 s, next gives 20, while previous looks below
// 11.7 s and gives 5.
void AppPlayerHost::selectMarker (bool next)
{
    auto* p = player();
    if (p == nullptr || p->isSongEmpty (false))
        return;
    // Pressed again while playing, the previous marker is the one before the last one reached.
    constexpr double kBackTolerance = 0.5;
    const double position = p->GetCurPositionAsSecond();
    int chosen = -1;
    // For previous, 0.0 is also the answer when no marker qualifies: the start of the song. For
    // next, -1.0 is a placeholder that is never sought.
    double time = next ? -1.0 : 0.0;
    for (int index = 0; index < p->GetNumSeqData (false); ++index)
    {
        tagRFSeqData marker;
        if (! p->GetSeqDataByIndex (index, marker) || ! marker.IsOrdinary())
            continue;
        // The millisecond margin keeps a marker at the present position from being chosen again.
        // The chosen < 0 test lets the first match in, as no marker ahead could be below the
        // initial -1.0.
        if (next && marker.Time > position + 1.0e-3 && (chosen < 0 || marker.Time < time))
            chosen = index, time = marker.Time;
        // Here chosen < 0 admits a marker at 0.0, which is not greater than the initial time. The
        // strict comparisons mean that of two markers at the same time the lower index wins.
        if (! next && marker.Time < position - kBackTolerance && (chosen < 0 || marker.Time > time))
            chosen = index, time = marker.Time;
    }
    if (chosen >= 0)
        p->SelectSeqData (chosen, true);
    // Next with nothing ahead leaves selection and position alone; previous with nothing behind
    // still seeks to 0.0, without selecting a marker.
    if (chosen >= 0 || ! next)
        p->SetCurPositionBySecond (time);
}

void AppPlayerHost::stepTempo (int direction)
{
    if (auto* p = player())
    {
        // Switched on at each step, also for direction 0, which puts the ratio back to 1.0 and
        // leaves tempo change enabled.
        p->setTempoChangeEnabled (true);
        p->SetTempoRatio (ActionControls::NextTempoRatio (p->GetTempoRatio(), direction));
    }
}

// Works like stepTempo on the pitch ratio: one step up from 1.0 gives about 1.0595, which is 100
// cents.
void AppPlayerHost::stepPitch (int direction)
{
    if (auto* p = player())
    {
        p->setPitchChangeEnabled (true);
        p->SetPitchRatio (ActionControls::NextPitchRatio (p->GetPitchRatio(), direction));
    }
}
std::unique_ptr<juce::XmlElement> AppLibraryHost::saveInformation() { return CRFPlayerSongLibrary::SaveInformation(); }

bool AppLibraryHost::openSongItem (const juce::XmlElement& item) { return CRFPlayerSongLibrary::OpenSongItem (item); }
bool AppLibraryHost::importSong (const juce::File& file) { return CRFPlayerSongLibrary::ImportSong (file); }
bool AppLibraryHost::isCurrentSongInLibrary() { return CRFPlayerSongLibrary::IsCurrentSongInLibrary(); }
bool AppLibraryHost::retargetCurrentSong (const juce::File& file) { return CRFPlayerSongLibrary::RetargetCurrentSong (file); }
bool AppLibraryHost::addProgram (const juce::XmlElement& program, bool effect) { return CRFProgramLibrary::AddProgram (program, effect); }
std::unique_ptr<juce::XmlElement> AppLibraryHost::getCurrentProgram (bool effect) { return CRFProgramLibrary::GetCurrentProgram (effect); }
juce::String AppLibraryHost::getCurrentProgramName (bool effect) { return CRFProgramLibrary::GetCurrentProgramName (effect); }

// The programs read here serve only as a check and are then dropped, as the importer is given the
// file itself. True is returned once the importer has run.
bool AppLibraryHost::importDravoProgram (const juce::File& file)
{
    // A file without a single program byte after its header would import a blank program.
    std::vector<tagDWLEOrgProgParam> programs;
    // The size is tested before Read, so a file no longer than its header is refused without being
    // parsed.
    if (CRFLibraryManager::GetInstance() == nullptr || file.getSize() <= CRFDravoProgramFile::kHeaderSize
        || ! CRFDravoProgramFile::Read (file, programs))
        return false;
    juce::File chosen (file);
    CRFImportDravoProgram().ImportDravoProgram (&chosen);
    return true;
}

// Without an effect manager the bypass reads as on, and a following setPSRBypass does nothing.
bool AppPlayerHost::isPSRBypass()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects == nullptr || effects->IsPSRBypassed();
}

void AppPlayerHost::setPSRBypass (bool bypass)
{
    if (auto* effects = CRFEffectManager::GetInstance())
        bypass ? effects->EnablePSRBypass (false) : effects->DisablePSRBypass (false);
}

// A temporary ActionFile runs the save dialog and shows its own alert on failure, so its result is
// not needed here.
void AppLibraryHost::exportAsFile (const juce::File& recording)
{
    ActionFile().exportAsFile (recording);
}

juce::File AppLibraryHost::getMyRecordingsFolder()
{
    return juce::File (CRFUtilities::GetMyRecordingsFolderPath (true));
}

void AppLibraryHost::openFolder (const juce::File& folder)
{
    CHVLLauncher::OpenFolder (folder);
}
} // namespace Riffolo
