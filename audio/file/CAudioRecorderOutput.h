#pragma once

#include "audio/file/MetadataTag.h"

#include <vector>

// What recorders and converters see of any audio sink. Samples arrive per channel, from
// element 0 of each array, in the same forms as they leave a reader.
class CAudioRecorderOutput
{
public:
    CAudioRecorderOutput() = default;
    virtual ~CAudioRecorderOutput() = default;

    virtual void RemoveFile() = 0;
    virtual unsigned int GetSampleRate() const = 0;
    virtual unsigned short GetNumChannels() const = 0;
    virtual unsigned short GetBitsPerSample() const = 0;
    virtual bool IsFloatingPoint() const { return false; }
    virtual bool CanDoGapless() const { return true; }
    virtual unsigned int WriteAudioData (float**, unsigned int) { return 0; }
    virtual unsigned int WriteAudioData (int**, unsigned int) { return 0; }
    virtual unsigned int WriteAudioData (unsigned char**, unsigned int) { return 0; }
    virtual void SetMarkers (const std::vector<unsigned long long>& frames)
    {
        if (&frames != &m_aMarkers)
            m_aMarkers = frames;
    }
    virtual MetadataTag* GetMetadataTagPtr() { return &m_metadata; }
    virtual void SetMetaDataFixed() {}

protected:
    std::vector<unsigned long long> m_aMarkers;
    MetadataTag m_metadata;
};
