#pragma once

#include "audio/recording/CRFRecordingHost.h"

#include <memory>

class CRFAudioFile;

// The running application under the song player's recording half: the player's transport and
// song, the effect manager's count-in and part-extraction switch, the library's recordings list
// and the views' preview controls and alerts. Each call finds its collaborator as it goes and
// does nothing (or answers "none") while that is missing. Message thread.
class CRFAppRecordingHost : public CRFRecordingHost
{
public:
    CRFAppRecordingHost();
    ~CRFAppRecordingHost() override;

    bool IsPlaying() override;
    void PrepareStart() override;
    double GetStartPosition() override;
    void Stop() override;
    std::shared_ptr<CRFAudioPlayerSong> GetSong() override;
    bool SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool play) override;
    const MetadataTag* GetSongMetadata() override;

    void StartCountIn() override;
    void StopCountIn() override;
    bool IsPartExtractionBypassed() override;
    void SetPartExtractionBypassed (bool bypassed) override;

    std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file) override;
    std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid& id, const juce::Uuid& originalId) override;

    void ShowPreviewControls() override;
    void AlertTakeKept (const juce::String& message) override;

    // The message naming the captures an earlier run left in the private folder (see
    // CRFTemporaryFolder::TakeLeftoverCaptures), or empty when there are none.
    static juce::String NameLeftoverCaptures();

private:
    // The song file's information, whose tags GetSongMetadata hands out until its next call.
    std::unique_ptr<CRFAudioFile> m_pSongFile;
};
