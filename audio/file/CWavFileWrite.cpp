/*
 * Streams sample frames to a WAV file and builds its header, cue points and metadata in memory
 * before writing them. OpenFile sets the format and writes a first header, WriteAudioData converts
 * and encodes frames through a buffer, and CloseFile flushes, adds the trailing chunks and writes
 * the header again. That second header is needed because the sizes are known only at the end. The
 * format fields must stay unchanged from OpenFile to CloseFile, since encoding, position and
 * header all depend on them.
 */
#include "audio/file/CWavFileWrite.h"

#include "audio/file/CID3v2_3Create.h"
#include "base/CDataUtil.h"
#include "base/CPcmUtil.h"
#include "base/CTextUtil.h"

#include <algorithm>
#include <cstring>

namespace
{
// Divisible by 2, 3 and 4, so the buffer holds whole frames at each of those sample sizes: 1536
// frames at 16 bits, 1024 at 24 bits and 768 at 32 bits, whatever the channel count.
constexpr unsigned int kBufferBytesPerChannel = 3072;
} // namespace

// Leaves a 12-byte empty list. Its size field is 4 because it counts the "INFO" type but not the
// eight bytes before it.
void CWavFileWrite::CListInfoChunkCreate::Clear()
{
    CBinaryFileWriteBuffer::Clear();
    Write ("LIST", 4);
    WriteData (4, 4);
    Write ("INFO", 4);
}

// Patches the size at offset 4 and returns to the end, so the next sub-chunk is appended. With 26
// bytes in the buffer the field becomes 18.
void CWavFileWrite::CListInfoChunkCreate::UpdateListSize()
{
    const unsigned int end = MoveToEnd();
    Seek (4);
    WriteData (end - 8, 4);
    MoveToEnd();
}

// Appends one text and returns the bytes added, or 0 when the text is empty or not plain ASCII.
unsigned int CWavFileWrite::CListInfoChunkCreate::CreateLocalChunk (const std::string& text, const char* id)
{
    MoveToEnd();
    if (text.empty() || CTextUtil::IsNonAsciiIncluded (text.c_str()))
        return 0;
    const unsigned int length = (unsigned int) text.size();
    // Counts one or two closing zeros, so the text is terminated and the size is even: both "Song"
    // (4) and "Intro" (5) give 6.
    const unsigned int size = length + ((length % 2 == 0) ? 2 : 1);
    Write (id, 4);
    WriteData (size, 4);
    Write (text.data(), length);
    const unsigned char zeros[2] = {};
    Write (zeros, size - length);
    UpdateListSize();
    return size + 8;
}

unsigned int CWavFileWrite::CListInfoChunkCreate::CreateID3v2LocalChunk (const char* id, const MetadataTag* metadata)
{
    MoveToEnd();
    CID3v2_3Create tag;
    if (metadata != nullptr)
        ExportID3v2Tag (*metadata, tag);
    const unsigned int size = tag.GetBufFilledSize();
    Write (id, 4);
    WriteData (size, 4);
    Write (tag.GetBufferPtr(), size);
    // Odd sub-chunks get their pad byte, so a chunk search steps over them correctly.
    if (size % 2 != 0)
        WriteData (0, 1);
    // Must follow the pad byte, so that the list size includes it.
    UpdateListSize();
    return size + 8;
}

// The result of this close is lost, so a caller that needs to know about write errors must call
// CloseFile itself. Overrides of WriteHeader or WriteFooter in a derived class no longer run at
// this point.
CWavFileWrite::~CWavFileWrite()
{
    if (IsFileOpen())
        CWavFileWrite::CloseFile();
}

// Returns 0 on success and 2 when the file cannot be reopened for writing. The last parameter is
// ignored.
int CWavFileWrite::OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                             unsigned short numChannels, int)
{
    if (! ReopenFile (path, numChannels, true))
        return 2;
    SetSampleRate (sampleRate);
    SetBitsPerSample (bitsPerSample);
    SetNumChannels (numChannels);
    // Takes up the first 44 bytes before sample data begins; CloseFile overwrites them with the
    // final sizes.
    WriteHeader();
    StartSampleData ((size_t) numChannels * kBufferBytesPerChannel);
    // Needed just for float files, where integer input is converted outside the caller's buffers.
    m_aScratch.assign (IsFloatingPoint() ? (size_t) numChannels * kBufferBytesPerChannel : 0, 0);
    return 0;
}

// Rebuilds the whole header from the current format and file size, so it can run repeatedly. The
// RIFF size leaves out its own eight bytes: a 1044-byte file gives 1036.
void CWavFileWrite::WriteHeader()
{
    Seek (0, 0);
    const long long fileSize = GetFileSize();
    m_nRiffSize = (unsigned int) (fileSize - 8);
    m_nDataSize = (unsigned int) (m_llDataEnd - m_llDataStart);
    unsigned char header[44] = {};
    std::memcpy (header, "RIFF", 4);
    CDataUtil::LittleEndian (header + 4, m_nRiffSize, 4);
    std::memcpy (header + 8, "WAVE", 4);
    std::memcpy (header + 12, "fmt ", 4);
    CDataUtil::LittleEndian (header + 16, 16, 4);
    CDataUtil::LittleEndian (header + 20, m_nFormatTag, 2);
    CDataUtil::LittleEndian (header + 22, m_nChannels, 2);
    CDataUtil::LittleEndian (header + 24, m_nSampleRate, 4);
    CDataUtil::LittleEndian (header + 28, m_nAvgBytesPerSec, 4);
    CDataUtil::LittleEndian (header + 32, m_nBlockAlign, 2);
    CDataUtil::LittleEndian (header + 34, m_nBitsPerSample, 2);
    std::memcpy (header + 36, "data", 4);
    CDataUtil::LittleEndian (header + 40, m_nDataSize, 4);
    m_llFmtPos = 12;
    WriteChecked (header, 44);
}

long long CWavFileWrite::GetCurSamplePosition() const
{
    return GetBufferedFramePosition (m_nBlockAlign);
}

// Takes planes of either sample type as bytes, with floatSource telling which. The callback
// handles one slice of frames, starting at first in each plane.
unsigned int CWavFileWrite::WriteFrames (const unsigned char* const* planes, bool floatSource, unsigned int numFrames)
{
    const bool floatFile = m_nFormatTag == kFormatFloat;
    return WriteBufferedFrames (numFrames, m_nBlockAlign, [&] (unsigned int first, unsigned int frames, unsigned char* bytes)
    {
        int* work[8] = {};
        for (unsigned short c = 0; c < m_nChannels; ++c)
            work[c] = reinterpret_cast<int*> (const_cast<unsigned char*> (planes[c])) + first;
        // Works in place: the float planes receive the integers. When source and file agree in
        // type, neither branch runs and the samples go straight to the encoder.
        if (floatSource && ! floatFile)
            CPcmUtil::FloatToSignedInt (reinterpret_cast<float**> (work), work, frames, m_nChannels, 0, 0);
        else if (! floatSource && floatFile)
        {
            // Into scratch: the caller's integer samples stay as they were.
            int* scratch[8] = {};
            // Each channel has room for 3072 values, while a full buffer of 32-bit samples has 768
            // frames per channel.
            for (unsigned short c = 0; c < m_nChannels; ++c)
                scratch[c] = m_aScratch.data() + (size_t) c * kBufferBytesPerChannel;
            CPcmUtil::SignedIntToFloat (work, reinterpret_cast<float**> (scratch), frames, m_nChannels, 0, 0);
            std::copy (scratch, scratch + 8, work);
        }
        CPcmUtil::EncodeStreamLsb1 (work, bytes, frames, m_nChannels, m_nBitsPerSample, 0);
    });
}

unsigned int CWavFileWrite::WriteAudioData (int** channels, unsigned int numFrames)
{
    // A float file takes integer samples as floats: their bit patterns alone would be noise.
    return WriteFrames (reinterpret_cast<unsigned char* const*> (channels), false, numFrames);
}

unsigned int CWavFileWrite::WriteAudioData (float** channels, unsigned int numFrames)
{
    return WriteFrames (reinterpret_cast<unsigned char* const*> (channels), true, numFrames);
}

// Two markers make a 60-byte chunk: 12 bytes of header and count, then 24 per point. Its size
// field says 52.
void CWavFileWrite::WriteCuePointsChunk()
{
    if (m_aMarkers.empty())
        return;
    const unsigned int count = (unsigned int) std::min<size_t> (m_aMarkers.size(), kMaxCuePoints);
    std::vector<unsigned char> chunk (12 + 24 * (size_t) count, 0);
    std::memcpy (chunk.data(), "cue ", 4);
    CDataUtil::LittleEndian (chunk.data() + 4, 24LL * count + 4, 4);
    CDataUtil::LittleEndian (chunk.data() + 8, count, 4);
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char* point = chunk.data() + 12 + 24 * (size_t) i;
        // Cue names count from 1, and the sample offset takes the last four bytes of the point.
        CDataUtil::LittleEndian (point, i + 1, 4);
        CDataUtil::LittleEndian (point + 20, (long long) (m_aMarkers[i] & 0xFFFFFFFFu), 4);
    }
    WriteChecked (chunk.data(), (unsigned int) chunk.size());
}

void CWavFileWrite::WriteListInfoChunk()
{
    CListInfoChunkCreate list;
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::Title), "INAM");
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::Artist), "IART");
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::Album), "IPRD");
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::Genre), "IGNR");
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::ArchivalLocation), "IARL");
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::RecDate), "ICRD");
    list.CreateLocalChunk (m_metadata.GetMetadataText (MetadataTag::EncodingDevice), "ISFT");
    list.CreateID3v2LocalChunk ("id3 ", &m_metadata);
    // An empty list is 12 bytes long, so 13 or more means that a sub-chunk was added.
    if (list.GetBufFilledSize() >= 13)
        WriteChecked (list.GetBufferPtr(), list.GetBufFilledSize());
}

void CWavFileWrite::WriteFooter()
{
    MoveToEnd();
    // Odd audio data gets its pad byte; the data size itself stays the audio byte count.
    WritePadByteIfOdd (m_llDataEnd - m_llDataStart);
    WriteCuePointsChunk();
    WriteListInfoChunk();
}

// Flushing comes first so that m_llDataEnd covers the buffered frames, and the header comes last
// so that it sees the final file size.
int CWavFileWrite::CloseFile()
{
    if (! IsFileOpen())
        return m_bWriteError ? 1 : 0;
    FlushSampleData();
    Seek (m_llDataEnd, 0);
    WriteFooter();
    WriteHeader();
    // Close renames the finished file over the target; a failure there is a failed take too.
    if (Close() != 0)
        m_bWriteError = true;
    // Taken before the resets below, so the result does not depend on what they clear.
    const bool failed = m_bWriteError;
    CWavFormat::Initialize();
    EndSampleData();
    m_aScratch.clear();
    m_llFmtPos = 0;
    return failed ? 1 : 0;
}
