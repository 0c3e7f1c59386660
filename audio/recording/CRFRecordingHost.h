#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class CRFAudioPlayerSong;
class MetadataTag;

// What the recording half needs of the song player, the engine, the library and the views. The
// song player manager implements it over its own transport, the effect manager, the library's
// recordings list and the view manager. Called on the controlling (message) thread.
class CRFRecordingHost
{
public:
    virtual ~CRFRecordingHost() = default;

    // Song player.
    virtual bool IsPlaying() = 0;
    // Readies playback at the pending seek position (else the current one) so it starts at once.
    virtual void PrepareStart() = 0;
    // The pending seek position when one is set, else the current position, in seconds.
    virtual double GetStartPosition() = 0;
    virtual void Stop() = 0;
    virtual std::shared_ptr<CRFAudioPlayerSong> GetSong() = 0;
    virtual bool SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool play) = 0;
    // The loaded song's tags, null when no reader is loaded.
    virtual const MetadataTag* GetSongMetadata() = 0;

    // Engine.
    virtual void StartCountIn() = 0;
    virtual void StopCountIn() = 0;
    virtual bool IsPartExtractionBypassed() = 0;
    virtual void SetPartExtractionBypassed (bool bypassed) = 0;

    // Library: imports a take into the recordings list; null when that failed.
    virtual std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file) = 0;
    // The song of that id (else that original id) in the master list of songs, or null.
    virtual std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid& id, const juce::Uuid& originalId) = 0;

    // Views: the preview controls of a new take; an alert when a take could not be finished.
    virtual void ShowPreviewControls() = 0;
    virtual void AlertTakeKept (const juce::String& message) = 0;
};
