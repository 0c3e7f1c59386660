/*
 * Declares a reader whose state has three parts: the decoder's format and bit rates, the playable
 * range in absolute file frames, and the sizes of the picture and lyrics found at opening. Opening
 * fills these fields and closing resets them. The simple getters answer from them without touching
 * the file, whereas positions and audio go through File().
 */
#pragma once

#include "audio/file/CAudioFileReadBase.h"
#include "audio/file/CExtAudioFile.h"

class CID3v1FileRead;

// Reader of compressed songs (MP3, AAC, Apple Lossless) through the platform decoder,
// delivering 32-bit integer PCM at the file's own rate. Opening gathers metadata from
// the container's tags, then an ID3v2 tag (else ID3v1), then the MP4 item list.
class CAExtAudioFileRead : public CPcmFileReadBase
{
public:
    explicit CAExtAudioFileRead (bool readMetadata = true);
    ~CAExtAudioFileRead() override;

    int OpenFile (const wchar_t* path) override;
    int CloseFile() override;
    int OpenPostProc() override;
    const char* GetFormatUniqueID() const override;
    void ExtractData (long long start, long long stop) override;
    long long GetAbsStartSample() const override { return m_llStartFrame; }
    unsigned int GetAttachedPictureSize() const override { return m_nPictureSize; }
    unsigned int ReadAttachedPicture (unsigned char* destination, unsigned int capacity) override;
    unsigned int GetLyricsSize() const override { return m_nLyricsSize; }
    unsigned int ReadLyrics (wchar_t* destination, unsigned int capacity) override;
    unsigned long long ReadData (int) override { return 0; }

    bool IsLossless() override { return m_format.formatID == CExtAudioFile::kFormatAppleLossless; }
    // A stated bit rate of zero is read as a variable rate; GetBitRate then falls back on the
    // average that OpenPostProc worked out.
    bool IsVBR() override { return IsLossless() || m_nBitRate == 0; }
    unsigned int GetBitRate() const override { return m_nBitRate != 0 ? m_nBitRate : m_nAverageBitRate; }
    unsigned int GetSampleRate() const override;
    unsigned short GetBitsPerSample() const override;
    unsigned short GetNumChannels() const override;
    using CPcmFileReadBase::ReadAudioData;
    unsigned int ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset) override;
    // The length of the selected range, not of the entire song. It can shrink during playback when
    // ReadAudioData meets an early end.
    long long GetNumSamples() const override { return m_llStopFrame - m_llStartFrame; }
    long long GetCurSamplePosition() const override;
    long long SetCurSamplePosition (long long position) override;

private:
    // The unchecked cast relies on the file having been made by CExtAudioFile::Factory, as
    // OpenFile arranges. The result may be null, so callers test it first.
    CExtAudioFile* File() const { return static_cast<CExtAudioFile*> (m_pFile); }
    void SetupMetaData();
    void FillEmptyTextWithID3v1 (CID3v1FileRead* reader);
    void ReadItunesTextMetadata();
    unsigned int ReadAttachedPictureID3v2 (unsigned char* destination, unsigned int capacity);
    unsigned int ReadAttachedPictureExtAudioFile (unsigned char* destination, unsigned int capacity);
    unsigned int ReadAttachedPictureItunesMetadata (unsigned char* destination, unsigned int capacity);
    void ResetState();

    bool m_bReadMetadata;
    CExtAudioFile::DataFormat m_format;
    long long m_llTotalFrames = 0;
    unsigned int m_nBitRate = 0;
    unsigned int m_nAverageBitRate = 0;
    unsigned int m_nLyricsSize = 0;
    // The full length, which ExtractData uses as its limit; m_llStopFrame may lie below it.
    long long m_llFileFrames = 0;
    long long m_llStartFrame = 0;
    long long m_llStopFrame = 0;
    unsigned int m_nPictureSize = 0;
    bool m_bPictureFromID3v2 = false;
    // Kept after opening because the ID3 and MP4 readers open the song by path on their own.
    std::wstring m_sPath;
};
