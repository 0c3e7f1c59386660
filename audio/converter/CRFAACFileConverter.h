#pragma once

#include "audio/converter/CRFAudioFileConverter.h"
#include "audio/recorder/CRFAacFileWriter.h"

#include <map>
#include <string>

// Converts into AAC in an MPEG-4 audio file, stereo at 44,100 Hz, at the bit rate of the settings
// ("BitRate" in kbit/s, 128 when absent; 128 when the encoder refuses the rate).
// Threads: as CRFAudioFileConverter.
class CRFAACFileConverter : public CRFAudioFileConverter
{
public:
    static constexpr int kDefaultBitRate = 128;

    CRFAACFileConverter (const juce::String& sourcePath, const juce::String& destinationPath, const juce::XmlElement* settings,
                         MetadataTag* metadata, bool deleteSource);
    ~CRFAACFileConverter() override;

    bool IsSuccessfullyCreated() const override { return m_writer.IsOpen(); }
    // The encoder's bit rate in bit/s.
    int GetBitRate() const noexcept { return m_writer.GetBitRate(); }

    // The container's texts for a song record: the record's own and the recording's stamp.
    static std::map<std::string, std::string> TagsFor (const MetadataTag& record, const juce::Time& now);

protected:
    bool Write (int** channels, int frames) override;
    bool Close() override;

private:
    CRFAacFileWriter m_writer;
};
