#pragma once

#include "audio/converter/CRFAudioFileConverter.h"

class CAudioFileWriteBase;

// Converts into 16-bit stereo WAVE or AIFF at 44,100 Hz through the library's writers, and is the
// base of the MP3 converter, whose writer takes the same calls.
// Threads: as CRFAudioFileConverter.
class CRFPcmFileConverter : public CRFAudioFileConverter
{
public:
    CRFPcmFileConverter (const juce::String& format, const juce::String& sourcePath, const juce::String& destinationPath,
                         MetadataTag* metadata, bool deleteSource);
    ~CRFPcmFileConverter() override;

    bool IsSuccessfullyCreated() const override { return m_pWriter != nullptr; }

protected:
    CRFPcmFileConverter (std::unique_ptr<CAudioFileWriteBase> writer, int option, const juce::String& sourcePath,
                         const juce::String& destinationPath, MetadataTag* metadata, bool deleteSource);

    bool Write (int** channels, int frames) override;
    bool Close() override;
    bool CopyMetadata (MetadataTag* metadata) override;

private:
    void OpenWriter (std::unique_ptr<CAudioFileWriteBase> writer, int option, MetadataTag* metadata);

    std::unique_ptr<CAudioFileWriteBase> m_pWriter;
};
