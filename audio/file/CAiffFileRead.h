/*
 * Declares a reader that turns big-endian PCM chunks into integer samples, and a variant for the
 * little-endian kind. CPcmFileReadBase brings the file access and the buffered read loop, and
 * CAiffFormat the header fields that the getters return. The loop calls the virtual DecodePcmData
 * for the bytes it has buffered, so the variant can change the byte order without touching the
 * buffering. Header parsing and metadata setup are virtual for the same reason.
 */
#pragma once

#include "audio/file/CAiffFormat.h"
#include "audio/file/CAudioFileReadBase.h"

// Big-endian AIFF reader (16 or 24 bits, mono or stereo); metadata, cover and lyrics
// come from an ID3v2 tag in an "ID3 " chunk.
class CAiffFileRead : public CPcmFileReadBase, public CAiffFormat
{
public:
    // Divisible by the frame sizes 2, 3, 4 and 6, so a full buffer ends on a frame border: 6144 /
    // 6 is 1024 frames of 24-bit stereo.
    static constexpr unsigned int kBufferSize = 6144;

    CAiffFileRead() = default;
    ~CAiffFileRead() override;

    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sAiffID; }
    void ExtractData (long long fromFrame, long long toFrame) override;
    long long GetAbsStartSample() const override;
    unsigned int GetAttachedPictureSize() const override { return m_nPictureSize; }
    unsigned int ReadAttachedPicture (unsigned char* buffer, unsigned int size) override;
    unsigned int GetLyricsSize() const override { return m_nLyricsSize; }
    unsigned int ReadLyrics (wchar_t* buffer, unsigned int size) override;
    int OpenPostProc() override;
    // Gives 0 when no file is open, which a caller can't tell from a stored zero.
    unsigned long long ReadData (int numBytes) override { return m_pFile ? m_pFile->ReadDataBigEndian (numBytes) : 0; }

    // The qualified name is needed, as an unqualified call would find this override and recurse.
    unsigned int GetSampleRate() const override { return CAiffFormat::GetSampleRate(); }
    unsigned short GetBitsPerSample() const override { return m_nBitsPerSample; }
    unsigned short GetNumChannels() const override { return m_nChannels; }
    long long GetNumSamples() const override;
    long long GetCurSamplePosition() const override;
    long long SetCurSamplePosition (long long frame) override;
    using CPcmFileReadBase::ReadAudioData;
    // Declaring this overload would hide the base's float version, hence the using declaration
    // above.
    unsigned int ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset) override;
    bool AudioDataReadErrorOccured() override { return m_bReadError; }
    virtual long long GetID3v2DataStartPosition() const { return m_llID3Start; }
    virtual bool ReadCommonChunk();
    virtual void SetupMetaData();
    virtual bool ReadFormHeader();
    void DecodePcmData (const unsigned char* bytes, int** channels, unsigned int numFrames, unsigned int offset) override;

protected:
    void ReadID3Chunk();
    bool FindID3Chunk (long long& start, long long& end);
    void ResetBuffer();
    void ResetState();

    unsigned char m_aBuffer[kBufferSize] = {};
    unsigned int m_nFilled = 0;
    unsigned int m_nConsumed = 0;
    long long m_llDataStart = 0;
    long long m_llDataEnd = 0;
    long long m_llRangeStart = 0;
    long long m_llRangeEnd = 0;
    long long m_llFirstChunkPos = 0;
    long long m_llID3Start = 0;
    unsigned int m_nPictureSize = 0;
    unsigned int m_nLyricsSize = 0;
    bool m_bReadError = false;
};

// AIFC with compression type "sowt": the same samples stored little-endian.
class CAifcSowtFileRead : public CAiffFileRead
{
public:
    bool ReadFormHeader() override;
    bool ReadCommonChunk() override;
    void SetupMetaData() override;
    void DecodePcmData (const unsigned char* bytes, int** channels, unsigned int numFrames, unsigned int offset) override;
};
