#pragma once

#include "audio/file/CAudioFileWriteBase.h"
#include "base/CHVLSafeFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// Lets a JUCE audio format serve as one of the library's writers. Its output goes through
// a JUCE stream into a temporary file beside the target, renamed over it when CloseFile
// completes without error; the byte file of the writer base stays closed.
class CJuceAudioFileWriteBase : public CPcmFileWriteBase
{
public:
    CJuceAudioFileWriteBase() = default;
    ~CJuceAudioFileWriteBase() override;

    int OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                  unsigned short numChannels, int qualityOption) override;
    int CloseFile() override;
    void AbandonWrite() override { m_bAbandoned = true; }
    long long GetFileSize() const override;
    long long GetCurSamplePosition() const override { return m_llFramesWritten; }
    unsigned int GetSampleRate() const override;
    unsigned short GetBitsPerSample() const override;
    unsigned short GetNumChannels() const override;
    using CAudioRecorderOutput::WriteAudioData;
    unsigned int WriteAudioData (float** channels, unsigned int numFrames) override;
    unsigned int WriteAudioData (int** channels, unsigned int numFrames) override;

    virtual juce::AudioFormat* CreateAudioFormat() = 0;
    virtual void UpdateMetaData() {}
    virtual void SetupWriterMetadata (juce::StringPairArray*) {}

protected:
    std::unique_ptr<juce::File> m_pFile;
    // The temporary file being written; it becomes the target at CloseFile.
    const juce::String& GetOutputPath() const { return m_sOutputPath; }
    bool m_bFormatNotOwned = false;

private:
    std::unique_ptr<CHVLSafeFile> m_pSafe;
    unsigned m_uCreatedMode = 0;
    bool m_bAbandoned = false;
    std::unique_ptr<juce::FileOutputStream> m_pStream;
    juce::AudioFormat* m_pFormat = nullptr;
    std::unique_ptr<juce::AudioFormatWriter> m_pWriter;
    long long m_llFramesWritten = 0;
    juce::String m_sOutputPath;
};
