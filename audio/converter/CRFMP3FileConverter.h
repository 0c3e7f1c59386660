#pragma once

#include "audio/converter/CRFPcmFileConverter.h"

// Converts into MP3 through the external encoder at a constant bit rate from the settings
// ("BitRate" in kbit/s, 192 when absent). Not created when the encoder program is missing.
// Threads: as CRFAudioFileConverter.
class CRFMP3FileConverter : public CRFPcmFileConverter
{
public:
    static constexpr int kDefaultBitRate = 192;

    CRFMP3FileConverter (const juce::String& sourcePath, const juce::String& destinationPath, const juce::XmlElement* settings,
                         MetadataTag* metadata, bool deleteSource);
    ~CRFMP3FileConverter() override;

    // The encoder's option index of a bit rate: 10 + its place among the constant rates; 10
    // (32 kbit/s) for a rate not in the list.
    static int QualityOptionForBitRate (int kbitPerSecond) noexcept;
};
