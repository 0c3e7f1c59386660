#include "app/ActionHost.h"

#include "app/ActionControls.h"
#include "app/ActionFile.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CRFProgramLibrary.h"
#include "app/CRFUtilities.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"
#include "convert/CRFDravoProgramFile.h"
#include "convert/CRFImportDravoProgram.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"

namespace Riffolo
{
namespace
{
ActionHost neutralHost;
ActionHost* installedHost = nullptr;

CRFAudioPlayerManager* player() { return CRFAudioPlayerManager::GetInstance(); }
CRFAudioPlayerRecording* recording() { return player() != nullptr ? player()->GetRecording() : nullptr; }

juce::String localised (const juce::String& key)
{
    if (auto* resource = CHVLResource::GetInstance())
        if (auto text = resource->GetLocalizedString (key); text.isNotEmpty())
            return text;
    return key;
}
} // namespace

ActionHost& ActionHost::Get() noexcept
{
    return installedHost != nullptr ? *installedHost : neutralHost;
}

void ActionHost::Set (ActionHost* host) noexcept
{
    installedHost = host;
}

bool ActionHost::isSongEmpty (bool countLoading) { return player() == nullptr || player()->isSongEmpty (countLoading); }
void ActionHost::Play() { if (auto* p = player()) p->Play(); }
void ActionHost::Pause() { if (auto* p = player()) p->Pause(); }
void ActionHost::Stop() { if (auto* p = player()) p->Stop(); }
void ActionHost::SetCurPositionBySecond (double seconds) { if (auto* p = player()) p->SetCurPositionBySecond (seconds); }
void ActionHost::ToggleRecording() { if (auto* r = recording()) r->ToggleRecording(); }
void ActionHost::StandByRecording (bool withoutSong) { if (auto* r = recording()) r->StandByRecording (withoutSong); }
void ActionHost::StartRecording() { if (auto* r = recording()) r->StartRecording(); }
void ActionHost::StopRecording() { if (auto* r = recording()) r->StopRecording(); }
bool ActionHost::exitPreview() { return recording() == nullptr || recording()->exitPreview(); }
double ActionHost::getRecordingStartPosition() { return recording() != nullptr ? recording()->getRecordingStartPosition() : 0.0; }
juce::File ActionHost::getLastTakeFile() { return recording() != nullptr ? recording()->getLastTakeFile() : juce::File(); }
bool ActionHost::isLastTakeFinalized() { return recording() != nullptr && recording()->isLastTakeFinalized(); }
void ActionHost::playDrumPattern() { DrumPlayer::getInstance()->play(); }
void ActionHost::stopDrumPattern() { DrumPlayer::getInstance()->stop(); }

void ActionHost::setMetronomeRunning (bool running)
{
    // The metronome's start switch: unit 3, parameter 4.
    if (auto* effects = CRFEffectManager::GetInstance())
        effects->SetParameter (3, 4, running ? 1.0 : 0.0, -1, true);
}
int ActionHost::getRecordingStatus() { return recording() != nullptr ? recording()->GetRecordingStatus() : 0; }
bool ActionHost::isPreviewMode() { return recording() != nullptr && recording()->IsPreviewing(); }
bool ActionHost::IsABEnabled() { return player() != nullptr && player()->IsABEnabled(); }
void ActionHost::EnableAB (bool on) { if (auto* p = player()) p->EnableAB (on); }
void ActionHost::ToggleAB() { if (auto* p = player()) p->ToggleAB(); }
void ActionHost::SetABStartPositionBySecond (double seconds) { if (auto* p = player()) p->SetABStartPositionBySecond (seconds); }
void ActionHost::SetABEndPositionBySecond (double seconds, bool reseek) { if (auto* p = player()) p->SetABEndPositionBySecond (seconds, reseek); }
void ActionHost::ClearABRange() { if (auto* p = player()) p->ClearABRange(); }
double ActionHost::GetABStartPositionAsSecond() { return player() != nullptr ? player()->GetABStartPositionAsSecond() : 0.0; }
double ActionHost::GetABEndPositionAsSecond() { return player() != nullptr ? player()->GetABEndPositionAsSecond() : 0.0; }
bool ActionHost::isAutoChangeEnabled() { return player() != nullptr && player()->IsAutoChangeEnabled(); }
void ActionHost::EnableAutoChange (bool on) { if (auto* p = player()) p->EnableAutoChange (on); }
bool ActionHost::isAutoChangeAssigned() { return player() != nullptr && player()->isAutoChangeAssigned(); }
double ActionHost::GetCurPositionAsSecond() { return player() != nullptr ? player()->GetCurPositionAsSecond() : 0.0; }
double ActionHost::GetTotalTimeAsSecond() { return player() != nullptr ? player()->GetTotalTimeAsSecond() : 0.0; }
bool ActionHost::isPlaying() { return player() != nullptr && player()->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }
void ActionHost::ClearSong() { if (auto* p = player()) p->ClearSong(); }

void ActionHost::playLoop()
{
    auto* p = player();
    if (p == nullptr || p->isSongEmpty (false))
        return;
    if (p->GetABEndPositionAsSecond() > p->GetABStartPositionAsSecond())
        p->EnableAB (true);
    p->SetCurPositionBySecond (p->GetABStartPositionAsSecond());
}

void ActionHost::selectMarker (bool next)
{
    auto* p = player();
    if (p == nullptr || p->isSongEmpty (false))
        return;
    // Pressed again while playing, the previous marker is the one before the last one reached.
    constexpr double kBackTolerance = 0.5;
    const double position = p->GetCurPositionAsSecond();
    int chosen = -1;
    double time = next ? -1.0 : 0.0;
    for (int index = 0; index < p->GetNumSeqData (false); ++index)
    {
        tagRFSeqData marker;
        if (! p->GetSeqDataByIndex (index, marker) || ! marker.IsOrdinary())
            continue;
        if (next && marker.Time > position + 1.0e-3 && (chosen < 0 || marker.Time < time))
            chosen = index, time = marker.Time;
        if (! next && marker.Time < position - kBackTolerance && (chosen < 0 || marker.Time > time))
            chosen = index, time = marker.Time;
    }
    if (chosen >= 0)
        p->SelectSeqData (chosen, true);
    if (chosen >= 0 || ! next)
        p->SetCurPositionBySecond (time);
}

void ActionHost::stepTempo (int direction)
{
    if (auto* p = player())
    {
        p->setTempoChangeEnabled (true);
        p->SetTempoRatio (ActionControls::NextTempoRatio (p->GetTempoRatio(), direction));
    }
}

void ActionHost::stepPitch (int direction)
{
    if (auto* p = player())
    {
        p->setPitchChangeEnabled (true);
        p->SetPitchRatio (ActionControls::NextPitchRatio (p->GetPitchRatio(), direction));
    }
}
std::unique_ptr<juce::XmlElement> ActionHost::saveInformation() { return CRFPlayerSongLibrary::SaveInformation(); }

bool ActionHost::openSongItem (const juce::XmlElement& item) { return CRFPlayerSongLibrary::OpenSongItem (item); }
bool ActionHost::importSong (const juce::File& file) { return CRFPlayerSongLibrary::ImportSong (file); }
bool ActionHost::isCurrentSongInLibrary() { return CRFPlayerSongLibrary::IsCurrentSongInLibrary(); }
bool ActionHost::retargetCurrentSong (const juce::File& file) { return CRFPlayerSongLibrary::RetargetCurrentSong (file); }
bool ActionHost::addProgram (const juce::XmlElement& program, bool effect) { return CRFProgramLibrary::AddProgram (program, effect); }
std::unique_ptr<juce::XmlElement> ActionHost::getCurrentProgram (bool effect) { return CRFProgramLibrary::GetCurrentProgram (effect); }
juce::String ActionHost::getCurrentProgramName (bool effect) { return CRFProgramLibrary::GetCurrentProgramName (effect); }

bool ActionHost::importDravoProgram (const juce::File& file)
{
    // A file without a single program byte after its header would import a blank program.
    std::vector<tagDWLEOrgProgParam> programs;
    if (CRFLibraryManager::GetInstance() == nullptr || file.getSize() <= CRFDravoProgramFile::kHeaderSize
        || ! CRFDravoProgramFile::Read (file, programs))
        return false;
    juce::File chosen (file);
    CRFImportDravoProgram().ImportDravoProgram (&chosen);
    return true;
}

bool ActionHost::isPSRBypass()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects == nullptr || effects->IsPSRBypassed();
}

void ActionHost::setPSRBypass (bool bypass)
{
    if (auto* effects = CRFEffectManager::GetInstance())
        bypass ? effects->EnablePSRBypass (false) : effects->DisablePSRBypass (false);
}

void ActionHost::exportAsFile (const juce::File& recording)
{
    ActionFile().exportAsFile (recording);
}

juce::File ActionHost::getMyRecordingsFolder()
{
    return juce::File (CRFUtilities::GetMyRecordingsFolderPath (true));
}

void ActionHost::openFolder (const juce::File& folder)
{
    CHVLLauncher::OpenFolder (folder);
}

void ActionHost::alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail)
{
    auto message = localised (messageKey);
    if (detail.isNotEmpty())
        message << "\n\n" << detail;
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, localised (titleKey), message);
}

void ActionHost::alertTakeKept (const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                            localised ("AlertDialogWindow_RecordingNotFinished_Title"), message);
}

void ActionHost::alertSongNotLoadedAgain()
{
    alert ("AlertDialogWindow_SongNotFound_Title", "AlertDialogWindowMessage_SongNotLoadedAgain", {});
}

bool ActionHost::confirmOverwrite (const juce::File& file)
{
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                               localised ("AlertDialogWindowTitle_FileExists"),
                                               localised ("AlertDialogWindowMessage_FileExists") + "\n\n"
                                                   + file.getFullPathName(),
                                               localised ("AlertDialogWindow_Replace"),
                                               localised ("Common_Action_Cancel"));
}

juce::File ActionHost::chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns)
{
    juce::FileChooser chooser (title, folder, patterns);
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File ActionHost::chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns)
{
    juce::FileChooser chooser (title, proposed, patterns);
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
}
} // namespace Riffolo
