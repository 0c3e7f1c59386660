/*
 * Reads WAV files: OpenPostProc checks the header, then finds the format, the samples and, if
 * wanted, the texts and markers, keeping their places as absolute file offsets. Playback covers
 * the range from m_llRangeStart to m_llRangeEnd, which is the whole data chunk until ExtractData
 * narrows it. Samples pass through one buffer, so the file position runs ahead of the playing
 * position by the bytes not yet consumed. Code that moves the file position must therefore put it
 * back or empty the buffer.
 */
#include "audio/file/CWavFileRead.h"

#include "audio/file/CID3v2Read.h"
#include "audio/file/CorvalleFileUtil.h"
#include "base/CPcmUtil.h"
#include "base/CTextUtil.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Divides evenly by 2, 3 and 4 bytes, so the buffer holds whole frames at every accepted depth:
// 1536 at 16 bits, 1024 at 24 and 768 at 32.
constexpr unsigned int kBufferBytesPerChannel = 3072;
const unsigned char kSubFormatTail[8] = { 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };
} // namespace

CWavFileRead::~CWavFileRead()
{
    // The qualified name states which version runs, as a destructor would not reach an override in
    // a subclass anyway.
    CWavFileRead::CloseFile();
}

void CWavFileRead::ResetState()
{
    CWavFormat::Initialize();
    m_metadata.Clear();
    // Zero stands for "not found" in the chunk offsets; no chunk can start there, because the file
    // begins with the RIFF header.
    m_llDataStart = m_llFirstChunkPos = m_llID3Start = m_llID3End = 0;
    m_nPictureSize = 0;
    m_bHasPicture = false;
    m_aBuffer.clear();
    m_nFilled = m_nConsumed = 0;
    m_llDataEnd = m_llRangeStart = m_llRangeEnd = 0;
    m_llInfoStart = m_llInfoEnd = m_llCueStart = m_llCueEnd = 0;
    m_bReadError = false;
    m_aMarkers.clear();
}

int CWavFileRead::CloseFile()
{
    // Close comes first and its result is kept, since the reset afterwards clears what was known
    // of the file.
    const int result = Close();
    ResetState();
    return result;
}

// The order matters: the format must be known before sizes in frames make sense, and the data
// range must be set before markers are placed in it. A failed check closes the file and returns
// the reason.
int CWavFileRead::OpenPostProc()
{
    Seek (0, 0);
    char riff[4] = {}, wave[4] = {};
    Read (riff, 4);
    m_nRiffSize = (unsigned int) ReadData (4);
    Read (wave, 4);
    if (std::memcmp (riff, "RIFF", 4) != 0 || std::memcmp (wave, "WAVE", 4) != 0)
    {
        Close();
        return kOpenWrongKind;
    }
    m_llFirstChunkPos = Tell();
    if (! ReadFormatChunk())
    {
        Close();
        return kOpenBadFormat;
    }

    // Starts again from the first chunk, so "data" is found whether it comes before or after "fmt
    // ".
    Seek (m_llFirstChunkPos, 0);
    // The size returned counts the 8-byte chunk header too, so an empty data chunk gives 8 and is
    // accepted.
    if (FindChunk8 ("data", -1) <= 7)
    {
        Close();
        return kOpenWrongKind;
    }
    Read (m_acDataID, 4);
    m_nDataSize = (unsigned int) ReadData (4);
    m_llDataStart = m_llRangeStart = Tell();
    // A data chunk that claims more than the file holds (a take cut short) ends with the file.
    m_llDataEnd = m_llRangeEnd = std::min (m_llDataStart + (long long) m_nDataSize, GetFileSize());

    if (! m_bSkipMetadata)
        ReadMetadataAndMarkers();

    // Reading the metadata has moved the file position, so it goes back to the first sample with
    // an empty buffer.
    Seek (m_llRangeStart, 0);
    ResetBuffer();
    return kOpenOK;
}

void CWavFileRead::ReadMetadataAndMarkers()
{
    Seek (m_llFirstChunkPos, 0);
    if (const long long size = FindChunk8WithType ("LIST", "INFO", -1); size > 0)
    {
        const long long pos = Tell();
        // Skips the chunk id, the size and the word "INFO", 4 bytes each, to reach the first text
        // chunk.
        m_llInfoStart = pos + 12;
        m_llInfoEnd = pos + size;
    }
    Seek (m_llFirstChunkPos, 0);
    if (const long long size = FindChunk8 ("cue ", -1); size > 0)
    {
        const long long pos = Tell();
        // Skips the chunk id, the size and the number of points, to reach the first cue point.
        m_llCueStart = pos + 12;
        m_llCueEnd = pos + size;
    }
    Seek (m_llInfoStart, 0);
    if (const long long size = FindChunk8 ("id3 ", -1); size > 0)
    {
        const long long pos = Tell();
        m_llID3Start = pos + 8;
        m_llID3End = pos + size;
    }
    SetupMetaData();
    // The file's own time stamp stands in only when the chunks gave no recording date, so this
    // must follow SetupMetaData.
    if (! m_metadata.IsRecDateAvailable())
        UseFileTimeStampAsRecDate();
    SetupPlayerMarkers();
}

bool CWavFileRead::ReadFormatChunk()
{
    Seek (m_llFirstChunkPos, 0);
    // 24 is the 8-byte chunk header plus the 16 bytes of the basic format fields read below.
    if (FindChunk8 ("fmt ", -1) < 24)
        return false;
    Read (m_acFmtID, 4);
    m_nFmtSize = (unsigned int) ReadData (4);
    m_nFormatTag = (unsigned short) ReadData (2);
    m_nChannels = (unsigned short) ReadData (2);
    m_nSampleRate = (unsigned int) ReadData (4);
    m_nAvgBytesPerSec = (unsigned int) ReadData (4);
    m_nBlockAlign = (unsigned short) ReadData (2);
    m_nBitsPerSample = (unsigned short) ReadData (2);

    // Both stored values must agree with the calculated ones, because every position in frames is
    // later found by dividing or multiplying by m_nBlockAlign.
    if (m_nBlockAlign != CalcBlockAlign() || m_nAvgBytesPerSec != CalcAvgBytesPerSec())
        return false;
    if (m_nFormatTag == kFormatExtensible)
    {
        // The extensible form needs 40 bytes: the basic 16, a 2-byte extension size and 22 bytes
        // of extension.
        if (m_nFmtSize < 40)
            return false;
        // Passes over the extension size, the valid bits and the speaker mask (2 + 2 + 4 bytes) to
        // the sub-format identifier.
        Jump (8);
        const unsigned int first = (unsigned int) ReadData (4);
        const unsigned int second = (unsigned int) ReadData (2);
        const unsigned int third = (unsigned int) ReadData (2);
        unsigned char tail[8] = {};
        Read (tail, 8);
        if ((first != kFormatPcm && first != kFormatFloat) || second != 0 || third != 0x0010
            || std::memcmp (tail, kSubFormatTail, 8) != 0)
            return false;
        // The identifier's first field is the real format tag. Storing it lets the code that
        // follows deal with plain PCM or float alone.
        m_nFormatTag = (unsigned short) first;
    }
    // Integer samples may have 16, 24 or 32 bits, float samples 32 only.
    const bool accepted = ((m_nBitsPerSample == 16 || m_nBitsPerSample == 24) && m_nFormatTag == kFormatPcm)
                       || (m_nBitsPerSample == 32 && (m_nFormatTag == kFormatPcm || m_nFormatTag == kFormatFloat));
    return accepted && m_nChannels != 0 && m_nChannels <= kMaxChannels;
}

void CWavFileRead::ResetBuffer()
{
    m_aBuffer.assign ((size_t) m_nChannels * kBufferBytesPerChannel, 0);
    m_nFilled = m_nConsumed = 0;
    m_bReadError = false;
}

long long CWavFileRead::GetNumSamples() const
{
    // The division drops an incomplete frame at the end of the range. A block size of 0 means that
    // no format has been read.
    return m_nBlockAlign == 0 ? 0 : (m_llRangeEnd - m_llRangeStart) / m_nBlockAlign;
}

long long CWavFileRead::GetAbsStartSample() const
{
    return m_nBlockAlign == 0 ? 0 : (m_llRangeStart - m_llDataStart) / m_nBlockAlign;
}

// Bytes in the buffer that are not yet consumed have been read from the file but not played, so
// they are taken off. In 16-bit stereo with 6144 bytes filled from the start and 400 consumed, the
// position is (6144 + 400 - 6144) / 4 = frame 100.
long long CWavFileRead::GetCurSamplePosition() const
{
    if (m_nBlockAlign == 0)
        return 0;
    return (Tell() + m_nConsumed - m_nFilled - m_llRangeStart) / m_nBlockAlign;
}

long long CWavFileRead::SetCurSamplePosition (long long frame)
{
    if (m_nBlockAlign == 0)
        return 0;
    // The end itself is allowed, one past the last frame; a read from there has nothing left.
    frame = std::clamp (frame, 0LL, GetNumSamples());
    const long long landed = Seek (m_llRangeStart + frame * m_nBlockAlign, 0);
    const long long fromStart = std::max (0LL, landed - m_llRangeStart);
    // The first seek may land elsewhere than asked, so the place reached is rounded down to a
    // whole frame. With 6-byte frames, 20 bytes become 18, which is frame 3.
    Seek (m_llRangeStart + fromStart / m_nBlockAlign * m_nBlockAlign, 0);
    std::fill (m_aBuffer.begin(), m_aBuffer.end(), 0);
    // The buffer still holds samples from the old place; without this they would be played next
    // and the position returned below would be wrong.
    m_nFilled = m_nConsumed = 0;
    m_bReadError = false;
    return GetCurSamplePosition();
}

// Limits playback to part of the data. Both frames count from the start of the data chunk, not of
// the current range, so a second call replaces the first. A toFrame not above fromFrame means up
// to the end: (100, 0) plays from frame 100 onwards.
void CWavFileRead::ExtractData (long long fromFrame, long long toFrame)
{
    if (m_nBlockAlign == 0)
        return;
    const long long frames = (m_llDataEnd - m_llDataStart) / m_nBlockAlign;
    fromFrame = std::clamp (fromFrame, 0LL, frames);
    toFrame = std::min (toFrame, frames);
    m_llRangeStart = m_llDataStart + fromFrame * m_nBlockAlign;
    m_llRangeEnd = fromFrame < toFrame ? m_llDataStart + toFrame * m_nBlockAlign : m_llDataEnd;
    // Markers are relative to the range start, so they are rebuilt once both limits are set.
    SetupPlayerMarkers();
    Seek (m_llRangeStart, 0);
    ResetBuffer();
}

// Float samples first go into the integer arrays and are then converted in place, which is why
// both arguments name the same memory.
void CWavFileRead::DecodePcmData (const unsigned char* bytes, int** channels, unsigned int numFrames, unsigned int offset)
{
    CPcmUtil::DecodeStreamLsb1 (bytes, channels, numFrames, m_nChannels, m_nBitsPerSample, offset);
    if (m_nFormatTag == kFormatFloat)
        CPcmUtil::FloatToSignedInt (reinterpret_cast<float**> (channels), channels, numFrames, m_nChannels, offset, offset);
}

void CWavFileRead::DecodePcmDataToFloat (const unsigned char* bytes, float** channels, unsigned int numFrames, unsigned int offset)
{
    // Float files go through the integer words, which limit them to full scale.
    if (m_nFormatTag == kFormatFloat)
        CPcmFileReadBase::DecodePcmDataToFloat (bytes, channels, numFrames, offset);
    else
        CPcmUtil::DecodeStreamLsbToFloat (bytes, channels, numFrames, m_nChannels, m_nBitsPerSample, offset);
}

unsigned int CWavFileRead::ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset)
{
    // Both overloads pass on the same buffer, fill counts and error flag, so a float read goes on
    // where an integer read stopped.
    const FrameBuffer buffer { m_aBuffer.data(), (unsigned int) m_aBuffer.size(), m_nBlockAlign, m_llRangeEnd };
    return ReadBufferedFrames (channels, numFrames, offset, buffer, m_nFilled, m_nConsumed, m_bReadError);
}

unsigned int CWavFileRead::ReadAudioData (float** channels, unsigned int numFrames, unsigned int offset)
{
    const FrameBuffer buffer { m_aBuffer.data(), (unsigned int) m_aBuffer.size(), m_nBlockAlign, m_llRangeEnd };
    return ReadBufferedFrames (channels, numFrames, offset, buffer, m_nFilled, m_nConsumed, m_bReadError);
}

// Looks for one text chunk inside the INFO list and puts the file position back afterwards. With
// onlyWhenEmpty set, a field that already has text is left alone.
void CWavFileRead::ReadListInfoChunkData (const char* id, MetadataTag::MetadataText field, bool onlyWhenEmpty)
{
    if (onlyWhenEmpty && ! m_metadata.IsEmpty (field))
        return;
    const long long saved = Tell();
    Seek (m_llInfoStart, 0);
    if (const long long size = FindChunk8 (id, m_llInfoEnd - m_llInfoStart); size > 8)
    {
        Jump (8);
        char text[1024] = {};
        const long long bodyEnd = std::min (Tell() + size - 8, m_llInfoEnd);
        // The body is cut at the end of the list, even if the chunk claims more, and at 1023
        // bytes, which leaves a zero at the end of the array.
        Read (text, (unsigned int) std::clamp (bodyEnd - Tell(), 0LL, 1023LL));
        // An empty or non-ASCII text is not stored, which leaves the field open for the ID3v2 tag
        // read later.
        if (text[0] != 0 && ! CTextUtil::IsNonAsciiIncluded (text))
            m_metadata.SetMetadataText (field, text, true);
    }
    Seek (saved, 0);
}

void CWavFileRead::ReadInfoTexts (bool onlyWhenEmpty)
{
    ReadListInfoChunkData ("INAM", MetadataTag::Title, onlyWhenEmpty);
    ReadListInfoChunkData ("IART", MetadataTag::Artist, onlyWhenEmpty);
    ReadListInfoChunkData ("IPRD", MetadataTag::Album, onlyWhenEmpty);
    ReadListInfoChunkData ("IGNR", MetadataTag::Genre, onlyWhenEmpty);
    ReadListInfoChunkData ("IARL", MetadataTag::ArchivalLocation, onlyWhenEmpty);
    ReadListInfoChunkData ("ISFT", MetadataTag::EncodingDevice, onlyWhenEmpty);
    ReadListInfoChunkData ("ICRD", MetadataTag::RecDate, onlyWhenEmpty);
}

void CWavFileRead::ReadListInfoChunk()
{
    ReadInfoTexts (false);
}

// The INFO texts come first and the ID3v2 tag then fills the fields still empty, so where both
// have a text the INFO one stays.
void CWavFileRead::SetupMetaData()
{
    m_metadata.Clear();
    if (m_llInfoStart == 0)
        return;
    ReadListInfoChunk();
    ReadListInfoID3v2Chunk();
}

void CWavFileRead::ReadListInfoID3v2Chunk()
{
    if (m_llID3Start == 0)
        return;
    std::unique_ptr<CID3v2Read> tag (CorvalleFileUtil::CreateID3v2ReadObject (GetPathW().c_str(), m_llID3Start, m_llID3End));
    if (tag == nullptr)
        return;
    FillEmptyTextWithID3v2 (tag.get());
    m_metadata.ImportID3v2URLLinkFrames (tag.get());
    // With no buffer this asks for the cover's size alone; the picture is not kept in memory.
    const unsigned int size = tag->ReadImageFrontCover (nullptr, 0);
    if (size != 0)
    {
        // The picture's path is the audio file itself, as the cover is embedded in it.
        m_metadata.SetMetadataTextW (MetadataTag::PicturePath, GetPathW(), false);
        m_nPictureSize = size;
        m_bHasPicture = true;
    }
}

// Opens the tag anew on each call, using the offsets kept from opening; returns 0 when no cover
// was found then or the tag can no longer be read.
unsigned int CWavFileRead::ReadAttachedPicture (unsigned char* buffer, unsigned int size)
{
    if (! m_bHasPicture)
        return 0;
    std::unique_ptr<CID3v2Read> tag (CorvalleFileUtil::CreateID3v2ReadObject (GetPathW().c_str(), m_llID3Start, m_llID3End));
    return tag ? tag->ReadImageFrontCover (buffer, size) : 0;
}

bool CWavFileRead::ReadCuePointData (unsigned int index, CuePointData& point)
{
    const long long saved = Tell();
    // A cue point takes 24 bytes, six fields of 4, so index 2 starts 48 bytes in.
    Seek (m_llCueStart + 24LL * index, 0);
    point.name = (unsigned int) ReadData (4);
    point.position = (unsigned int) ReadData (4);
    const bool ok = Read (point.chunkID, 4) == 4;
    point.chunkStart = (unsigned int) ReadData (4);
    point.blockStart = (unsigned int) ReadData (4);
    point.sampleOffset = (unsigned int) ReadData (4);
    Seek (saved, 0);
    // Success is judged by the chunk id alone; the numbers around it are not checked.
    return ok;
}

// Rebuilds the markers from the cue points on each call, so it can be repeated whenever the range
// changes. It uses the range limits and m_nBlockAlign, which must be set before.
void CWavFileRead::SetupPlayerMarkers()
{
    m_aMarkers.clear();
    if (m_llCueStart == 0 || m_llCueEnd <= m_llCueStart)
        return;
    // The count comes from the chunk size, bounded by what the file really holds.
    const long long end = std::min (m_llCueEnd, GetFileSize());
    const long long count = std::max (0LL, (end - m_llCueStart) / 24);
    const long long first = GetAbsStartSample();
    const long long stop = first + GetNumSamples();
    for (long long i = 0; i < count; ++i)
    {
        CuePointData point;
        if (! ReadCuePointData ((unsigned int) i, point))
            break;
        // Keeps the points inside the range and counts them from its start. For a range of 500
        // frames from frame 1000, a point at 1200 becomes 200, while one at 1500 is already
        // outside.
        if ((long long) point.sampleOffset >= first && (long long) point.sampleOffset < stop)
            m_aMarkers.push_back ((unsigned long long) ((long long) point.sampleOffset - first));
    }
}
