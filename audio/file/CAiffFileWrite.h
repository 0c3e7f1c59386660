/*
 * Declares the writer that joins the buffered PCM output of CPcmFileWriteBase with the header
 * fields of CAiffFormat. OpenFile comes first, then the WriteAudioData calls, then CloseFile,
 * which completes the header.
 */
#pragma once

#include "audio/file/CAiffFormat.h"
#include "audio/file/CAudioFileWriteBase.h"

// AIFF writer: big-endian samples and an "ID3 " chunk with an ID3v2.3 tag of the metadata.
class CAiffFileWrite : public CPcmFileWriteBase, public CAiffFormat
{
public:
    static constexpr unsigned int kBufferSize = 6144;

    CAiffFileWrite() = default;
    ~CAiffFileWrite() override;

    // Returns 0 on success and 2 if the file can't be opened; the option is ignored.
    int OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                  unsigned short numChannels, int option) override;
    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sAiffID; }
    long long GetCurSamplePosition() const override;
    unsigned int GetSampleRate() const override { return CAiffFormat::GetSampleRate(); }
    unsigned short GetBitsPerSample() const override { return m_nBitsPerSample; }
    unsigned short GetNumChannels() const override { return m_nChannels; }
    using CAudioRecorderOutput::WriteAudioData;
    unsigned int WriteAudioData (float** channels, unsigned int numFrames) override;
    unsigned int WriteAudioData (int** channels, unsigned int numFrames) override;

    // Called at open and at close, so an override must cope with both.
    virtual void WriteHeader();
    virtual void WriteID3v2Chunk();

private:
    // Set to 12, just behind the FORM header, and back to 0 at close.
    long long m_llCommPos = 0;
};
