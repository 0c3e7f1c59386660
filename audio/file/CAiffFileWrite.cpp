/*
 * Writes an AIFF file whose 54-byte header goes out twice, first to hold its place and again at
 * close with the final sizes. In between, frames are encoded as big-endian bytes through the base
 * class's buffer. CloseFile flushes that buffer, adds the pad byte and the tag chunk, and rewrites
 * the header last. The sizes come from m_llDataStart, m_llDataEnd and the file's length, so they
 * are right only after everything else is written.
 */
#include "audio/file/CAiffFileWrite.h"

#include "audio/file/CID3v2_3Create.h"
#include "base/CDataUtil.h"
#include "base/CPcmUtil.h"

#include <algorithm>
#include <cstring>

CAiffFileWrite::~CAiffFileWrite()
{
    // Virtual dispatch no longer reaches a subclass here, and the qualified call makes that plain.
    if (IsFileOpen())
        CAiffFileWrite::CloseFile();
}

int CAiffFileWrite::OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                              unsigned short numChannels, int)
{
    if (! ReopenFile (path, numChannels, bitsPerSample >= 8))
        return 2;
    SetSampleRate (sampleRate);
    m_nBitsPerSample = bitsPerSample;
    m_nChannels = numChannels;
    // Goes before StartSampleData so that the samples land behind the header.
    WriteHeader();
    StartSampleData (kBufferSize);
    return 0;
}

void CAiffFileWrite::WriteHeader()
{
    Seek (0, 0);
    const unsigned int align = GetBlockAlign();
    const long long audioBytes = m_llDataEnd - m_llDataStart;
    m_nFormSize = (unsigned int) (GetFileSize() - 8);
    // A zero block align, from under 8 bits or no channels, must not reach the division. With
    // 16-bit stereo, 4000 audio bytes / 4 give 1000 frames.
    m_nSampleFrames = align == 0 ? 0 : (unsigned int) (audioBytes / align);
    // The chunk size also counts the 8 bytes of offset and block size: 4000 audio bytes give 4008.
    m_nSsndSize = (unsigned int) (audioBytes + 8);
    // The zero fill matters, since bytes 46 to 53, the SSND offset and block size, are not set
    // below.
    unsigned char header[54] = {};
    std::memcpy (header, "FORM", 4);
    CDataUtil::BigEndian (header + 4, m_nFormSize, 4);
    std::memcpy (header + 8, "AIFF", 4);
    std::memcpy (header + 12, "COMM", 4);
    // The COMM body is 2 + 4 + 2 + 10 = 18 bytes.
    CDataUtil::BigEndian (header + 16, 18, 4);
    CDataUtil::BigEndian (header + 20, m_nChannels, 2);
    CDataUtil::BigEndian (header + 22, m_nSampleFrames, 4);
    CDataUtil::BigEndian (header + 26, m_nBitsPerSample, 2);
    std::memcpy (header + 28, m_aSampleRate, 10);
    std::memcpy (header + 38, "SSND", 4);
    CDataUtil::BigEndian (header + 42, m_nSsndSize, 4);
    m_llCommPos = 12;
    WriteChecked (header, 54);
}

long long CAiffFileWrite::GetCurSamplePosition() const
{
    return GetBufferedFramePosition (GetBlockAlign());
}

unsigned int CAiffFileWrite::WriteAudioData (int** channels, unsigned int numFrames)
{
    return WriteBufferedFrames (numFrames, GetBlockAlign(), [&] (unsigned int first, unsigned int frames, unsigned char* bytes)
    {
        CPcmUtil::EncodeStreamMsb1 (channels, bytes, frames, m_nChannels, m_nBitsPerSample, first);
    });
}

unsigned int CAiffFileWrite::WriteAudioData (float** channels, unsigned int numFrames)
{
    // Converts in place, so the caller's float samples are overwritten with integers.
    auto** ints = reinterpret_cast<int**> (channels);
    CPcmUtil::FloatToSignedInt (channels, ints, numFrames, m_nChannels, 0, 0);
    return WriteAudioData (ints, numFrames);
}

void CAiffFileWrite::WriteID3v2Chunk()
{
    CID3v2_3Create tag;
    ExportID3v2Tag (m_metadata, tag);
    const unsigned int size = tag.GetBufFilledSize();
    // Without tag data no chunk is written, not even an empty one.
    if (size == 0)
        return;
    unsigned char header[8] = { 'I', 'D', '3', ' ' };
    CDataUtil::BigEndian (header + 4, size, 4);
    WriteChecked (header, 8);
    WriteChecked (tag.GetBufferPtr(), size);
    WritePadByteIfOdd (size);
}

int CAiffFileWrite::CloseFile()
{
    // A repeated close does no work and reports the stored write error again.
    if (! IsFileOpen())
        return m_bWriteError ? 1 : 0;
    FlushSampleData();
    Seek (m_llDataEnd, 0);
    // Odd sample data gets its pad byte so the chunk search finds the tag behind it.
    WritePadByteIfOdd (m_llDataEnd - m_llDataStart);
    WriteID3v2Chunk();
    // Must follow the tag, because the FORM size is taken from the whole file's length.
    WriteHeader();
    // Close renames the finished file over the target; a failure there is a failed take too.
    if (Close() != 0)
        m_bWriteError = true;
    const bool failed = m_bWriteError;
    CAiffFormat::Initialize();
    m_llCommPos = 0;
    EndSampleData();
    return failed ? 1 : 0;
}
