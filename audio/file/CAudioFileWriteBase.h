#pragma once

#include "audio/file/CAudioRecorderOutput.h"
#include "audio/file/CBinaryFile64.h"

#include <algorithm>
#include <vector>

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

    // The sample data runs from m_llDataStart; m_llDataEnd is the end of what reached the file
    // and m_aBuffer holds m_nFilled more bytes of whole frames.
    void StartSampleData (size_t bufferBytes);
    void EndSampleData();
    long long GetBufferedFramePosition (unsigned int blockAlign) const;
    // Only the bytes that reached the disk count, so the header stays true to the file.
    void FlushSampleData();
    // Appends numFrames through the buffer; encode (firstFrame, frames, bytes) writes the bytes of
    // those frames. After a failed write nothing more is taken: 0, and the file keeps what reached
    // the disk.
    template <typename Encode>
    unsigned int WriteBufferedFrames (unsigned int numFrames, unsigned int blockAlign, Encode&& encode);

    long long m_llDataStart = 0;
    long long m_llDataEnd = 0;
    std::vector<unsigned char> m_aBuffer;
    unsigned int m_nFilled = 0;
};

template <typename Encode>
unsigned int CPcmFileWriteBase::WriteBufferedFrames (unsigned int numFrames, unsigned int blockAlign, Encode&& encode)
{
    if (! IsFileOpen() || m_aBuffer.empty() || blockAlign == 0 || m_bWriteError)
        return 0;
    unsigned int done = 0;
    while (done < numFrames)
    {
        const unsigned int frames = std::min ((unsigned int) (m_aBuffer.size() - m_nFilled) / blockAlign, numFrames - done);
        if (frames > 0)
        {
            encode (done, frames, m_aBuffer.data() + m_nFilled);
            done += frames;
            m_nFilled += frames * blockAlign;
        }
        if (m_aBuffer.size() - m_nFilled < blockAlign)
            FlushSampleData();
        if (m_bWriteError)
            return 0;
    }
    return m_bWriteError ? 0 : numFrames;
}
