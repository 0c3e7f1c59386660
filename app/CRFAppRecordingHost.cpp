/*
 * Answers the recording half's requests by passing them to the song player, the effect manager,
 * the song library and the command host. The player and effect manager are looked up afresh on
 * each call, so no pointer to them is kept past their release. The only state is the audio file
 * GetSongMetadata opens, which must stay alive as long as the tags it handed out are in use.
 */
#include "app/CRFAppRecordingHost.h"

#include "app/ActionHost.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CRFUtilities.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"

namespace
{
CRFAudioPlayerManager* player() { return CRFAudioPlayerManager::GetInstance(); }
CRFEffectManager* effects() { return CRFEffectManager::GetInstance(); }
} // namespace

CRFAppRecordingHost::CRFAppRecordingHost() = default;
CRFAppRecordingHost::~CRFAppRecordingHost() = default;

bool CRFAppRecordingHost::IsPlaying()
{
    return player() != nullptr && player()->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying;
}

void CRFAppRecordingHost::PrepareStart()
{
    // A seek to where playback will start: the player thread refills its buffers from there and
    // puts the markers' programs in place, so the take starts at once after the count-in.
    if (auto* p = player(); p != nullptr && ! p->isSongEmpty (false))
        p->SetCurPositionBySecond (p->GetStartPositionAsSecond());
}

double CRFAppRecordingHost::GetStartPosition()
{
    // Without a player the start is 0.0, the same value as the beginning of a song.
    return player() != nullptr ? player()->GetStartPositionAsSecond() : 0.0;
}

void CRFAppRecordingHost::Stop()
{
    if (auto* p = player())
        p->Stop();
}

std::shared_ptr<CRFAudioPlayerSong> CRFAppRecordingHost::GetSong()
{
    return player() != nullptr ? player()->GetSong() : nullptr;
}

bool CRFAppRecordingHost::SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool play)
{
    // Without a player this answers false and the song is not moved from, though the by-value
    // parameter is still released on return.
    return player() != nullptr && player()->SetSong (std::move (song), play);
}

const MetadataTag* CRFAppRecordingHost::GetSongMetadata()
{
    // Dropped before the song is looked up, so tags from an earlier call become invalid even when
    // this call returns null.
    m_pSongFile.reset();
    const auto song = GetSong();
    if (song == nullptr)
        return nullptr;
    // The member takes ownership of the new file object; a local would destroy it, and the tags
    // with it, on return.
    m_pSongFile.reset (RFCreateAudioFile (song->GetPath()));
    return m_pSongFile != nullptr ? m_pSongFile->GetMetadataTagPtr() : nullptr;
}

void CRFAppRecordingHost::StartCountIn()
{
    if (auto* e = effects())
        e->startCountingStart();
}

void CRFAppRecordingHost::StopCountIn()
{
    if (auto* e = effects())
        e->stopCountingStart();
}

bool CRFAppRecordingHost::IsPartExtractionBypassed()
{
    // With no effect manager the answer is true, as no extraction can be running.
    return effects() == nullptr || effects()->IsPSRBypassed();
}

void CRFAppRecordingHost::SetPartExtractionBypassed (bool bypassed)
{
    if (auto* e = effects())
    {
        if (bypassed)
            e->EnablePSRBypass (true);
        else
            e->DisablePSRBypass (true);
    }
}

std::shared_ptr<CRFAudioPlayerSong> CRFAppRecordingHost::ImportTake (const juce::File& file)
{
    return CRFPlayerSongLibrary::ImportTake (file);
}

std::shared_ptr<CRFAudioPlayerSong> CRFAppRecordingHost::FindSong (const juce::Uuid& id, const juce::Uuid& originalId)
{
    return CRFPlayerSongLibrary::FindSong (id, originalId);
}

void CRFAppRecordingHost::ShowPreviewControls()
{
    Riffolo::ActionHost::Get().setPreviewControlView (true, true);
}

juce::String CRFAppRecordingHost::NameLeftoverCaptures()
{
    // The current time is passed in, so the folder class does not have to read the clock for this
    // call.
    const auto captures = CRFTemporaryFolder::TakeLeftoverCaptures (juce::Time::getCurrentTime());
    if (captures.isEmpty())
        return {};
    juce::StringArray names;
    for (const auto& capture : captures)
        names.add (capture.getFileName());
    // Line feeds are translated in the template before the replacements, so folder and file names
    // go in unaltered. Names are listed one per line: a.wav and b.wav fill %files% with two lines.
    // %folder% comes from the first capture alone, which relies on all of them sharing one folder.
    const auto text = CHVLResource::Text ("AlertDialogWindow_CapturesKept_Message");
    return CRFUtilities::TranslateLinefeed (text)
        .replace ("%folder%", captures.getFirst().getParentDirectory().getFullPathName())
        .replace ("%files%", names.joinIntoString ("\n"));
}

void CRFAppRecordingHost::AlertTakeKept (const juce::String& message)
{
    Riffolo::ActionHost::Get().alertTakeKept (message);
}
