#include "app/CRFAppRecordingHost.h"

#include "app/ActionHost.h"
#include "app/CRFPlayerSongLibrary.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"

namespace
{
CRFAudioPlayerManager* player() { return CRFAudioPlayerManager::GetInstance(); }
CRFEffectManager* effects() { return CRFEffectManager::GetInstance(); }
} // namespace

bool CRFAppRecordingHost::IsPlaying()
{
    return player() != nullptr && player()->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying;
}

void CRFAppRecordingHost::PrepareStart()
{
    // The player thread seeks to the pending position on its own; nothing to ready beforehand.
}

double CRFAppRecordingHost::GetStartPosition()
{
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
    return player() != nullptr && player()->SetSong (std::move (song), play);
}

const MetadataTag* CRFAppRecordingHost::GetSongMetadata()
{
    return nullptr;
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

void CRFAppRecordingHost::AlertTakeKept (const juce::String& message)
{
    Riffolo::ActionHost::Get().alertTakeKept (message);
}
