/*
 * Parses AIFF files with 16 or 24 bits in one or two channels and delivers their frames as
 * integers. OpenPostProc checks the form header, reads COMM for the format and then finds SSND for
 * the data; each search begins again at the first chunk, so their order in the file does not
 * matter. Audio passes through m_aBuffer, so code that moves the file position must either reset
 * the buffer or restore the position. The sowt variant keeps this flow and replaces the header
 * test, the format check and the sample decoding.
 */
#include "audio/file/CAiffFileRead.h"

#include "audio/file/CID3v2Read.h"
#include "audio/file/CorvalleFileUtil.h"
#include "base/CPcmUtil.h"

#include <algorithm>
#include <cstring>
#include <memory>

CAiffFileRead::~CAiffFileRead()
{
    CAiffFileRead::CloseFile();
}

void CAiffFileRead::ResetState()
{
    CAiffFormat::Initialize();
    m_metadata.Clear();
    std::memset (m_aBuffer, 0, sizeof (m_aBuffer));
    m_nFilled = m_nConsumed = 0;
    m_llDataStart = m_llDataEnd = m_llRangeStart = m_llRangeEnd = 0;
    m_llFirstChunkPos = m_llID3Start = 0;
    m_nPictureSize = m_nLyricsSize = 0;
    m_bReadError = false;
}

int CAiffFileRead::CloseFile()
{
    const int result = Close();
    ResetState();
    return result;
}

bool CAiffFileRead::ReadFormHeader()
{
    // An empty or short file is not an AIFF file, whatever the fields held before.
    Seek (0, 0);
    // Twelve bytes are the complete form header: a four-byte ID, a four-byte size and a four-byte
    // type.
    if (GetFileSize() < 12 || Read (m_acFormID, 4) != 4)
        return false;
    m_nFormSize = (unsigned int) ReadData (4);
    return Read (m_acFormType, 4) == 4 && std::memcmp (m_acFormID, "FORM", 4) == 0
           && std::memcmp (m_acFormType, "AIFF", 4) == 0;
}

bool CAiffFileRead::ReadCommonChunk()
{
    Seek (m_llFirstChunkPos, 0);
    // The size returned includes the eight-byte chunk header. The fields read below take 2 + 4 + 2
    // + 10 = 18 bytes, so 26 is the smallest size that can hold them.
    if (FindChunk8 ("COMM", -1) <= 25)
        return false;
    Read (m_acCommID, 4);
    m_nCommSize = (unsigned int) ReadData (4);
    m_nChannels = (unsigned short) ReadData (2);
    m_nSampleFrames = (unsigned int) ReadData (4);
    m_nBitsPerSample = (unsigned short) ReadData (2);
    // The rate is an 80-bit extended float in the file and is kept here as raw bytes. The read
    // also leaves the position directly behind it, which the AIFC override relies on.
    Read (m_aSampleRate, 10);
    return (m_nBitsPerSample == 16 || m_nBitsPerSample == 24) && (m_nChannels == 1 || m_nChannels == 2);
}

int CAiffFileRead::OpenPostProc()
{
    if (! ReadFormHeader())
    {
        Close();
        return kOpenWrongKind;
    }
    // The position just behind the form header, from which the chunk searches start.
    m_llFirstChunkPos = Tell();
    if (! ReadCommonChunk())
    {
        Close();
        return kOpenBadFormat;
    }
    Seek (m_llFirstChunkPos, 0);
    // Eight header bytes plus the four-byte offset and block size make 16, the least an SSND chunk
    // needs.
    if (FindChunk8 ("SSND", -1) <= 15)
    {
        Close();
        return kOpenWrongKind;
    }
    Read (m_acSsndID, 4);
    m_nSsndSize = (unsigned int) ReadData (4);
    m_nSsndOffset = (unsigned int) ReadData (4);
    m_nSsndBlockSize = (unsigned int) ReadData (4);
    m_llDataStart = m_llRangeStart = Tell() + m_nSsndOffset;
    // The end follows from the frame count in COMM, not from the SSND size: 1000 frames of 4 bytes
    // end 4000 bytes after the start. Widening before the multiplication avoids 32-bit overflow in
    // long recordings.
    m_llDataEnd = m_llRangeEnd = m_llDataStart + (long long) m_nSampleFrames * GetBlockAlign();

    if (! m_bSkipMetadata)
    {
        SetupMetaData();
        if (! m_metadata.IsRecDateAvailable())
            UseFileTimeStampAsRecDate();
    }
    // The metadata search has moved the file position, so reading must be set back to the first
    // frame with an empty buffer.
    Seek (m_llDataStart, 0);
    ResetBuffer();
    return kOpenOK;
}

void CAiffFileRead::ResetBuffer()
{
    std::memset (m_aBuffer, 0, sizeof (m_aBuffer));
    m_nFilled = m_nConsumed = 0;
    m_bReadError = false;
}

long long CAiffFileRead::GetNumSamples() const
{
    const unsigned int align = GetBlockAlign();
    // The block size is the divisor, so a reader without a format yields 0 here instead of
    // dividing by zero.
    return align == 0 ? 0 : (m_llRangeEnd - m_llRangeStart) / align;
}

long long CAiffFileRead::GetAbsStartSample() const
{
    const unsigned int align = GetBlockAlign();
    return align == 0 ? 0 : (m_llRangeStart - m_llDataStart) / align;
}

long long CAiffFileRead::GetCurSamplePosition() const
{
    const unsigned int align = GetBlockAlign();
    // The file position runs ahead of the caller by the bytes buffered but not yet consumed. With
    // 4-byte frames, a range start of 54, a file position of 4150, 4096 bytes filled and 400
    // consumed, the result is 400 / 4 = frame 100.
    return align == 0 ? 0 : (Tell() + m_nConsumed - m_nFilled - m_llRangeStart) / align;
}

long long CAiffFileRead::SetCurSamplePosition (long long frame)
{
    const long long align = GetBlockAlign();
    if (align == 0)
        return 0;
    frame = std::clamp (frame, 0LL, GetNumSamples());
    const long long landed = Seek (m_llRangeStart + frame * align, 0);
    // The first seek may land elsewhere than asked, so the second rounds down to a frame boundary:
    // with 6-byte frames, landing 20 bytes into the range goes back to 18. Starting inside a frame
    // would mix up bytes and channels.
    Seek (m_llRangeStart + std::max (0LL, landed - m_llRangeStart) / align * align, 0);
    ResetBuffer();
    return GetCurSamplePosition();
}

// Frames count from the start of the sound data, not from an earlier range. If toFrame is not
// beyond fromFrame, the range runs to the end of the data: 300 to 100 selects everything from
// frame 300.
void CAiffFileRead::ExtractData (long long fromFrame, long long toFrame)
{
    const long long align = GetBlockAlign();
    if (align == 0)
        return;
    const long long frames = m_nSampleFrames;
    fromFrame = std::clamp (fromFrame, 0LL, frames);
    const long long to = std::min (toFrame, frames);
    m_llRangeStart = m_llDataStart + fromFrame * align;
    m_llRangeEnd = fromFrame < to ? m_llDataStart + to * align : m_llDataEnd;
    Seek (m_llRangeStart, 0);
    ResetBuffer();
}

// AIFF stores the most significant byte first. Byte order is isolated in this method, so the
// buffering in ReadAudioData serves both classes.
void CAiffFileRead::DecodePcmData (const unsigned char* bytes, int** channels, unsigned int numFrames, unsigned int offset)
{
    CPcmUtil::DecodeStreamMsb1 (bytes, channels, numFrames, m_nChannels, m_nBitsPerSample, offset);
}

unsigned int CAiffFileRead::ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset)
{
    // Whole frames only, so 24-bit stereo never splits a frame across refills.
    const unsigned int align = GetBlockAlign();
    // With 6-byte frames, a 4096-byte buffer would be used up to 4092. A zero block size gives an
    // empty buffer size instead of a division by zero.
    const FrameBuffer buffer { m_aBuffer, align == 0 ? 0 : kBufferSize / align * align, align, m_llRangeEnd };
    return ReadBufferedFrames (channels, numFrames, offset, buffer, m_nFilled, m_nConsumed, m_bReadError);
}

// Returns the chunk body with an exclusive end: a chunk found at 1000 with size 108 gives 1008 to
// 1108. The search moves the file position, so callers must set it again before audio is read.
bool CAiffFileRead::FindID3Chunk (long long& start, long long& end)
{
    Seek (m_llFirstChunkPos, 0);
    const long long size = FindChunk8 ("ID3 ", -1);
    if (size <= 8)
        return false;
    start = Tell() + 8;
    end = Tell() + size;
    return true;
}

void CAiffFileRead::SetupMetaData()
{
    ReadID3Chunk();
}

void CAiffFileRead::ReadID3Chunk()
{
    m_metadata.Clear();
    long long start = 0, end = 0;
    if (! FindID3Chunk (start, end))
        return;
    m_llID3Start = start;
    // The tag reader opens the file by path and is confined to the chunk's bytes, so it does not
    // use this object's file position.
    std::unique_ptr<CID3v2Read> tag (CorvalleFileUtil::CreateID3v2ReadObject (GetPathW().c_str(), start, end));
    if (tag == nullptr)
        return;
    m_metadata.ImportID3v2TextFrames (tag.get());
    m_metadata.ImportID3v2URLLinkFrames (tag.get());
    if (const unsigned int size = tag->ReadImageFrontCover (nullptr, 0); size != 0)
    {
        m_metadata.SetMetadataTextW (MetadataTag::PicturePath, GetPathW(), false);
        m_nPictureSize = size;
    }
    if (const unsigned int size = tag->ReadLyrics (nullptr, 0); size != 0)
        m_nLyricsSize = size;
}

unsigned int CAiffFileRead::ReadAttachedPicture (unsigned char* buffer, unsigned int size)
{
    // The buffer still holds audio read up to this position. Restoring it afterwards lets playback
    // continue and keeps GetCurSamplePosition correct.
    const long long saved = Tell();
    unsigned int result = 0;
    long long start = 0, end = 0;
    if (FindID3Chunk (start, end))
        if (std::unique_ptr<CID3v2Read> tag (CorvalleFileUtil::CreateID3v2ReadObject (GetPathW().c_str(), start, end)); tag)
            result = tag->ReadImageFrontCover (buffer, size);
    Seek (saved, 0);
    return result;
}

unsigned int CAiffFileRead::ReadLyrics (wchar_t* buffer, unsigned int size)
{
    // Restored for the same reason as in ReadAttachedPicture, so lyrics can be fetched between
    // audio reads.
    const long long saved = Tell();
    unsigned int result = 0;
    long long start = 0, end = 0;
    if (FindID3Chunk (start, end))
        if (std::unique_ptr<CID3v2Read> tag (CorvalleFileUtil::CreateID3v2ReadObject (GetPathW().c_str(), start, end)); tag)
            result = tag->ReadLyrics (buffer, size);
    Seek (saved, 0);
    return result;
}

bool CAifcSowtFileRead::ReadFormHeader()
{
    // An empty or short file is not an AIFF file, whatever the fields held before.
    Seek (0, 0);
    if (GetFileSize() < 12 || Read (m_acFormID, 4) != 4)
        return false;
    m_nFormSize = (unsigned int) ReadData (4);
    return Read (m_acFormType, 4) == 4 && std::memcmp (m_acFormID, "FORM", 4) == 0
           && std::memcmp (m_acFormType, "AIFC", 4) == 0;
}

bool CAifcSowtFileRead::ReadCommonChunk()
{
    // The base method ends right after the sample rate, where AIFC places its four-byte
    // compression type. Calling it first is therefore required, and any type other than sowt is
    // refused.
    if (! CAiffFileRead::ReadCommonChunk())
        return false;
    char compression[4] = {};
    return Read (compression, 4) == 4 && std::memcmp (compression, "sowt", 4) == 0;
}

void CAifcSowtFileRead::DecodePcmData (const unsigned char* bytes, int** channels, unsigned int numFrames, unsigned int offset)
{
    // Sowt samples have the least significant byte first, the reverse of plain AIFF.
    CPcmUtil::DecodeStreamLsb1 (bytes, channels, numFrames, m_nChannels, m_nBitsPerSample, offset);
}

void CAifcSowtFileRead::SetupMetaData()
{
    // Mounted-disc track paths have no meaning here: CD tracks are read through the CD
    // reader, so a sowt file takes its texts from its own tag.
    ReadID3Chunk();
}
