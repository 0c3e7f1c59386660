/*
 * Turns the bit rate setting into an encoder option and passes it, with the LAME writer, to the
 * PCM converter's constructor; opening, writing and closing are inherited.
 */
#include "audio/converter/CRFMP3FileConverter.h"

#include "audio/file/CJuceLAMEMP3FileWrite.h"
#include "base/CHVLNumber.h"

#include <array>

namespace
{
constexpr std::array<int, 14> kConstantRates { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
constexpr int kFirstConstantRateOption = 10;

// A null result leaves the base without a writer, so IsSuccessfullyCreated answers false.
std::unique_ptr<CAudioFileWriteBase> MakeEncoder()
{
    const juce::File encoder = CJuceLAMEMP3FileWrite::FindEncoderProgram();
    if (! encoder.existsAsFile())
        return {};
    return std::make_unique<CJuceLAMEMP3FileWrite> (encoder);
}

int BitRateFrom (const juce::XmlElement* settings)
{
    return settings != nullptr ? CHVLNumber::ReadIntAttribute (*settings, "BitRate", CRFMP3FileConverter::kDefaultBitRate)
                               : CRFMP3FileConverter::kDefaultBitRate;
}
} // namespace

int CRFMP3FileConverter::QualityOptionForBitRate (int kbitPerSecond) noexcept
{
    // 192 stands at index 10 and gives option 20; 100 is not listed and gives option 10.
    for (size_t i = 0; i < kConstantRates.size(); ++i)
        if (kConstantRates[i] == kbitPerSecond)
            return kFirstConstantRateOption + static_cast<int> (i);
    return kFirstConstantRateOption;
}

CRFMP3FileConverter::CRFMP3FileConverter (const juce::String& sourcePath, const juce::String& destinationPath,
                                          const juce::XmlElement* settings, MetadataTag* metadata, bool deleteSource)
    : CRFPcmFileConverter (MakeEncoder(), QualityOptionForBitRate (BitRateFrom (settings)), sourcePath, destinationPath,
                           metadata, deleteSource)
{
}

CRFMP3FileConverter::~CRFMP3FileConverter()
{
    // The base destructors call CloseOutput again, which then only returns the stored result.
    CloseOutput();
}
