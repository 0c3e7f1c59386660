#pragma once

#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/IAbstractFilePeer.h"
#include "audio/file/ReaderOpenResult.h"

class CID3v2Read;

// A format parser tied to a byte file that it owns. Opening answers a ReaderOpenResult.
class CAudioFileReadBase : public IAbstractFilePeer, public CAudioPlayerInput
{
public:
    CAudioFileReadBase() = default;
    ~CAudioFileReadBase() override = default;

    int setFactory (CAbstractFile::Factory& factory) override;
    int setFile (CAbstractFile* file) override;
    unsigned int WriteData (long long, int) override { return 0; }

    virtual int OpenFile (const wchar_t* path);
    virtual int CloseFile() = 0;
    virtual const char* GetFormatUniqueID() const = 0;
    virtual unsigned int GetMediaUniqueID() const { return 0; }
    virtual void ExtractData (long long fromFrame, long long toFrame) = 0;
    virtual long long GetAbsStartSample() const = 0;
    virtual long long GetCurAbsSamplePosition() const { return GetAbsStartSample() + GetCurSamplePosition(); }
    virtual unsigned int GetAttachedPictureSize() const { return 0; }
    virtual unsigned int ReadAttachedPicture (unsigned char* buffer, unsigned int size);
    virtual unsigned int GetLyricsSize() const { return 0; }
    virtual unsigned int ReadLyrics (wchar_t* buffer, unsigned int size);
    bool IsOnSlowDrive() const override;
    void Reload() override;
    virtual int OpenPostProc() = 0;
    virtual int Close();
    virtual unsigned int ReadAudioDataForInternalProcess (int**, unsigned int) { return 0; }

    long long GetAbsStopSample() const { return GetAbsStartSample() + GetNumSamples(); }
    void UseFileTimeStampAsRecDate();
    std::wstring GetPathW() const { return m_pFile ? m_pFile->GetFilePathW() : std::wstring(); }

protected:
    // Fills texts from an ID3v2 tag: the main fields only where still empty, the dates,
    // sort names and gains always, and ISRC and publisher from a v2.3 tag. withComposers
    // adds the compilation flag and the composers.
    void FillEmptyTextWithID3v2 (CID3v2Read* tag, bool withComposers = false);
};

// Base of the PCM readers.
class CPcmFileReadBase : public CAudioFileReadBase
{
public:
    ~CPcmFileReadBase() override = default;

    // Decodes to 32-bit integers in place, then scales them to floats.
    unsigned int ReadAudioData (float** channels, unsigned int numFrames, unsigned int offset) override;
    using CAudioFileReadBase::ReadAudioData;

protected:
    // Read-ahead of a reader whose samples lie in one byte range of the file.
    struct FrameBuffer
    {
        unsigned char* bytes;
        unsigned int capacity; // a whole number of frames
        unsigned int blockAlign;
        long long rangeEnd;
    };

    // Decodes whole frames through the buffer with DecodePcmData, refilling it from the file
    // position up to rangeEnd; filled and consumed count its bytes. A short read sets
    // readError and leaves silence after the last whole frame that arrived.
    unsigned int ReadBufferedFrames (int** channels, unsigned int numFrames, unsigned int offset, const FrameBuffer& buffer,
                                     unsigned int& filled, unsigned int& consumed, bool& readError);
    // The same straight into floats, through DecodePcmDataToFloat.
    unsigned int ReadBufferedFrames (float** channels, unsigned int numFrames, unsigned int offset, const FrameBuffer& buffer,
                                     unsigned int& filled, unsigned int& consumed, bool& readError);
    // Readers that call ReadBufferedFrames turn their frame bytes into samples here.
    virtual void DecodePcmData (const unsigned char*, int**, unsigned int, unsigned int) {}
    // By default DecodePcmData into the same arrays, then scaled to floats in place.
    virtual void DecodePcmDataToFloat (const unsigned char* bytes, float** channels, unsigned int numFrames, unsigned int offset);

private:
    template <typename Sample>
    unsigned int ReadBuffered (Sample** channels, unsigned int numFrames, unsigned int offset, const FrameBuffer& buffer,
                               unsigned int& filled, unsigned int& consumed, bool& readError);
};
