/*
 * Declares a writer that keeps its format in CWavFormat and leaves buffering to CPcmFileWriteBase.
 * Both sample types meet in WriteFrames, and a nested builder prepares the LIST chunk in memory so
 * that its size is known before it reaches the file.
 */
#pragma once

#include "audio/file/CAudioFileWriteBase.h"
#include "audio/file/CBinaryFileWriteBuffer.h"
#include "audio/file/CWavFormat.h"

#include <vector>

// RIFF/WAVE writer: PCM below 32 bits, IEEE float at 32 bits; markers go to a "cue "
// chunk and the metadata to a LIST/INFO chunk with an ID3v2.3 tag in its "id3 " sub-chunk.
class CWavFileWrite : public CPcmFileWriteBase, public CWavFormat
{
public:
    // Markers after the first 1024 are left out of the file.
    static constexpr unsigned int kMaxCuePoints = 1024;

    // Assembles a LIST/INFO chunk in memory.
    class CListInfoChunkCreate : private CBinaryFileWriteBuffer
    {
    public:
        // Starts with the 12-byte list frame, so sub-chunks can be added at once.
        CListInfoChunkCreate() { Clear(); }
        void Clear() override;
        unsigned int CreateLocalChunk (const std::string& text, const char* id);
        unsigned int CreateID3v2LocalChunk (const char* id, const MetadataTag* metadata);
        using CBinaryFileWriteBuffer::GetBufFilledSize;
        using CBinaryFileWriteBuffer::GetBufferPtr;

    private:
        void UpdateListSize();
    };

    CWavFileWrite() = default;
    ~CWavFileWrite() override;

    int OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                  unsigned short numChannels, int option) override;
    // Returns 1 when a write or the final close failed, otherwise 0.
    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sWavID; }
    long long GetCurSamplePosition() const override;

    unsigned int GetSampleRate() const override { return m_nSampleRate; }
    unsigned short GetBitsPerSample() const override { return m_nBitsPerSample; }
    unsigned short GetNumChannels() const override { return m_nChannels; }
    // False again after CloseFile, which restores the default 16-bit format.
    bool IsFloatingPoint() const override { return m_nFormatTag == kFormatFloat; }
    using CAudioRecorderOutput::WriteAudioData;
    unsigned int WriteAudioData (float** channels, unsigned int numFrames) override;
    unsigned int WriteAudioData (int** channels, unsigned int numFrames) override;
    // Called by both OpenFile and CloseFile, so an override must cope with a file that has no
    // samples yet.
    virtual void WriteHeader();
    virtual void WriteFooter();

private:
    void WriteCuePointsChunk();
    void WriteListInfoChunk();
    unsigned int WriteFrames (const unsigned char* const* planes, bool floatSource, unsigned int numFrames);

    long long m_llFmtPos = 0;
    // Converted samples for integer input to a float file, one stretch per channel; empty for
    // integer files.
    std::vector<int> m_aScratch;
};
