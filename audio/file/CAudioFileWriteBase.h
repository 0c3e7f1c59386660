#pragma once

#include "audio/file/CAudioRecorderOutput.h"
#include "audio/file/CBinaryFile64.h"

class CID3v2_3Create;
class MetadataTag;

// A writer is its own byte file. OpenFile writes a provisional header, WriteAudioData
// appends, CloseFile completes sizes and trailers. A failed write (a full disk) is kept:
// HasWriteError() tells, and CloseFile() returns non-zero.
class CAudioFileWriteBase : public CBinaryFile64Base, public CAudioRecorderOutput
{
public:
    CAudioFileWriteBase() : CBinaryFile64Base (true) {}
    ~CAudioFileWriteBase() override = default;

    virtual int OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                          unsigned short numChannels, int option) = 0;
    virtual int CloseFile() = 0;
    void RemoveFile() override;
    virtual const char* GetFormatUniqueID() const = 0;
    virtual long long GetCurSamplePosition() const = 0;
    virtual int SetMultipleMonoChIndex (int, unsigned short) { return -1; }
    virtual void GetCurTime (int* hours, int* minutes, float* seconds) const;
    virtual double GetCurTimeSecond() const;

    bool HasWriteError() const { return m_bWriteError; }

protected:
    // Writes all bytes or records the failure; returns the bytes that reached the file.
    unsigned int WriteChecked (const void* data, unsigned int size);
    // Chunks of odd size are followed by a zero byte, so a chunk search steps over them.
    void WritePadByteIfOdd (long long size);
    // Fills a tag with the texts, links and (when its file loads) the front cover of metadata.
    static void ExportID3v2Tag (const MetadataTag& metadata, CID3v2_3Create& tag);
    bool m_bWriteError = false;
};

// Base of the PCM writers.
class CPcmFileWriteBase : public CAudioFileWriteBase
{
public:
    ~CPcmFileWriteBase() override = default;

protected:
    // Closes the file being written and opens path for a new one of 1 to 8 channels;
    // false (nothing opened) when the channels, the format or the path is refused.
    bool ReopenFile (const wchar_t* path, unsigned short numChannels, bool formatAccepted);
};
