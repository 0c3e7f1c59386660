/*
 * Interface of an audio source with working defaults. A source must supply its format, length and
 * position; the time and percent calls are derived from these. Until overridden, the remaining
 * calls describe a lossless source with a single track, no markers and no samples to give. Seeking
 * by time, percent or track ends in SetCurSamplePosition.
 */
#pragma once

#include "audio/file/MetadataTag.h"

#include <vector>

// What the playback engine, the converters and the file-information objects see of any
// audio source. Samples cross as one array per channel: left-justified 32-bit integers
// or floats of full scale 1.0; positions are 64-bit frames.
class CAudioPlayerInput
{
public:
    using MarkerList = std::vector<unsigned long long>;

    CAudioPlayerInput() = default;
    virtual ~CAudioPlayerInput() = default;

    virtual unsigned int GetSampleRate() const = 0;
    virtual unsigned short GetBitsPerSample() const = 0;
    virtual unsigned short GetNumChannels() const = 0;
    virtual unsigned int GetBitRate() const;
    virtual bool IsLossless() { return true; }
    virtual bool IsCompressed() { return false; }
    virtual bool IsVBR() { return false; }
    virtual bool IsFloatingPoint() const { return false; }
    virtual long long GetNumSamples() const = 0;
    virtual long long GetNumSamplesLeft() const;
    virtual long long GetCurSamplePosition() const = 0;
    // The default setters ignore the returned frame and ask GetCurSamplePosition afterwards, so an
    // override must update what that call reports.
    virtual long long SetCurSamplePosition (long long frame) = 0;
    virtual double GetTotalTimeSecond() const;
    virtual void GetTotalTime (int* hours, int* minutes, float* seconds) const;
    virtual double GetCurPositionPercent() const;
    virtual double GetCurTimeSecond() const;
    virtual void GetCurTime (int* hours, int* minutes, float* seconds) const;
    virtual double SetCurPositionPercent (double percent);
    virtual double SetCurTimeSecond (double seconds);
    virtual int SetCurTrackIndex (int) { return 0; }
    virtual int IncrementCurTrackIndex() { return 0; }
    virtual int GetNumTrack() const { return 1; }
    virtual int GetCurTrackIndex() const { return 0; }
    // The track number is ignored because the whole source is its one track. A source with several
    // tracks has to override this and the next call along with GetNumTrack.
    virtual double GetTrackTotalTimeSecond (int) const { return GetTotalTimeSecond(); }
    virtual double SetTrackCurTimeSecond (int, double seconds) { return SetCurTimeSecond (seconds); }
    // These three are overloads, so a class that overrides one hides the others from its own
    // callers unless it adds a using declaration, as CPcmFileReadBase does.
    virtual unsigned int ReadAudioData (float** channels, unsigned int numFrames, unsigned int offset);
    virtual unsigned int ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset);
    virtual unsigned int ReadAudioData (unsigned char** channels, unsigned int numBits, unsigned int bitOffset);
    // The result is a reference, so an override must return a list that outlives the call.
    virtual const MarkerList& GetMarkers() const { return m_nullMarker; }
    // Points at a member: it is valid as long as the source lives and must not be deleted.
    virtual MetadataTag* GetMetadataTagPtr() { return &m_metadata; }
    virtual bool AudioDataReadErrorOccured() { return false; }
    virtual bool IsProcessingInternally() { return false; }
    virtual void GiveInternalProcessPriority() {}
    virtual double GetInternalProcessPercent() const { return 0.0; }
    virtual bool IsOnSlowDrive() const { return false; }
    virtual double GetPlayerMinBufferSizeSecond() const { return 0.0; }
    virtual void Reload() {}
    virtual bool NeedsReloadWhenAudioDeviceSampleRateChanged() { return false; }

    // Only stores the flag; nothing in this class acts on it.
    void SetSkipMetadata (bool skip) { m_bSkipMetadata = skip; }

    // Shared by the sources without markers, and const so that none of them can add a marker for
    // all the others.
    static const MarkerList m_nullMarker;

    // Readers refuse files that claim more channels than this.
    static constexpr unsigned short kMaxChannels = 8;

protected:
    MetadataTag m_metadata;
    bool m_bSkipMetadata = false;
};
