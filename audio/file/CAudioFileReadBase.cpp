/*
 * Holds what the audio file readers share: taking over a file object, reloading, filling metadata
 * from an ID3v2 tag, and a buffered PCM read loop. Opening runs from OpenFile through setFactory
 * to setFile, which hands over to the format's own OpenPostProc. For samples, a format passes its
 * buffer, range end and counters to ReadBufferedFrames, which calls back into that format's
 * decoder. Float output reuses the caller's memory for the integers and converts them in place.
 */
#include "audio/file/CAudioFileReadBase.h"

#include "audio/file/CBinaryFile64.h"
#include "audio/file/CID3v2_3Read.h"
#include "base/CFileUtil.h"
#include "base/CPcmUtil.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

int CAudioFileReadBase::OpenFile (const wchar_t* path)
{
    CBinaryFile64Base::Factory factory (false, path);
    return setFactory (factory);
}

int CAudioFileReadBase::setFactory (CAbstractFile::Factory& factory)
{
    return setFile (factory.create());
}

// Takes ownership of the file and deletes the one held before, so the two must not be the same
// object. A null file leaves the reader without one and fails the open.
int CAudioFileReadBase::setFile (CAbstractFile* file)
{
    delete m_pFile;
    m_pFile = file;
    if (file == nullptr)
        return kOpenFailed;
    // OpenPostProc works on m_pFile, so it runs after the assignment. An exception from a format's
    // parser becomes an ordinary open failure, and the file object stays held until it is
    // replaced.
    try
    {
        return OpenPostProc();
    }
    catch (...)
    {
        return kOpenFailed;
    }
}

int CAudioFileReadBase::Close()
{
    // Returns 1 with no file to close. The object itself is not deleted here.
    if (m_pFile == nullptr)
        return 1;
    return m_pFile->Close();
}

unsigned int CAudioFileReadBase::ReadAttachedPicture (unsigned char* buffer, unsigned int size)
{
    if (buffer != nullptr)
        std::memset (buffer, 0, size);
    return 0;
}

unsigned int CAudioFileReadBase::ReadLyrics (wchar_t* buffer, unsigned int size)
{
    if (buffer != nullptr)
        std::memset (buffer, 0, size);
    return 0;
}

bool CAudioFileReadBase::IsOnSlowDrive() const
{
    const std::wstring path = GetPathW();
    return CFileUtil::IsOnCDRomDrive (path.c_str());
}

void CAudioFileReadBase::Reload()
{
    // A copy, because the path is needed again after CloseFile.
    const std::wstring path = GetPathW();
    // An empty or overlong path leaves the current file open and untouched.
    if (path.empty() || path.size() > 1023)
        return;
    // The selected range is noted before closing and applied again after the reopen: start 1000
    // with 500 samples becomes ExtractData (1000, 1500).
    const long long start = GetAbsStartSample();
    const long long stop = start + GetNumSamples();
    CloseFile();
    OpenFile (path.c_str());
    ExtractData (start, stop);
}

void CAudioFileReadBase::UseFileTimeStampAsRecDate()
{
    char date[16] = {};
    char time[16] = {};
    GetFileTimeStamp (date, time);
    m_metadata.SetMetadataText (MetadataTag::RecDate, date, true);
    m_metadata.SetMetadataText (MetadataTag::RecTime, time, true);
}

namespace
{
// One table row pairs a tag reader method with the metadata field it fills.
struct ID3v2TextField
{
    unsigned int (CID3v2Read::*read) (wchar_t*, unsigned int);
    MetadataTag::MetadataText field;
    // If true, text already in the field wins; if false, the tag's text replaces it.
    bool onlyWhenEmpty;
    // Such rows are skipped unless the caller asks for composers; the compilation row is among
    // them.
    bool composers;
};

// The rows down to SortComposer fill gaps only; from RecDate on, the tag takes precedence.
const ID3v2TextField kID3v2TextFields[] = {
    { &CID3v2Read::ReadAlbum, MetadataTag::Album, true, false },
    { &CID3v2Read::ReadTitle, MetadataTag::Title, true, false },
    { &CID3v2Read::ReadAlbumArtist, MetadataTag::AlbumArtist, true, false },
    { &CID3v2Read::ReadGenre, MetadataTag::Genre, true, false },
    { &CID3v2Read::ReadCompilation, MetadataTag::Compilation, true, true },
    { &CID3v2Read::ReadArtist, MetadataTag::Artist, true, false },
    { &CID3v2Read::ReadEncodingDevice, MetadataTag::EncodingDevice, true, false },
    { &CID3v2Read::ReadTrackNumber, MetadataTag::TrackNumber, true, false },
    { &CID3v2Read::ReadComposer, MetadataTag::Composer, true, true },
    { &CID3v2Read::ReadSortComposer, MetadataTag::SortComposer, true, true },
    { &CID3v2Read::ReadRecDateFormatted, MetadataTag::RecDate, false, false },
    { &CID3v2Read::ReadRecTimeFormatted, MetadataTag::RecTime, false, false },
    { &CID3v2Read::ReadDiscNumber, MetadataTag::DiscNumber, false, false },
    { &CID3v2Read::ReadSortAlbum, MetadataTag::SortAlbum, false, false },
    { &CID3v2Read::ReadSortTitle, MetadataTag::SortTitle, false, false },
    { &CID3v2Read::ReadSortAlbumArtist, MetadataTag::SortAlbumArtist, false, false },
    { &CID3v2Read::ReadSortArtist, MetadataTag::SortArtist, false, false },
    { &CID3v2Read::ReadTrackReplayGain, MetadataTag::TrackReplayGain, false, false },
    { &CID3v2Read::ReadPeakTrackAmplitude, MetadataTag::PeakTrackAmplitude, false, false },
    { &CID3v2Read::ReadAlbumReplayGain, MetadataTag::AlbumReplayGain, false, false },
    { &CID3v2Read::ReadPeakAlbumAmplitude, MetadataTag::PeakAlbumAmplitude, false, false },
};
} // namespace

// Despite the name, some fields that already hold text are replaced too. The tag must not be null.
void CAudioFileReadBase::FillEmptyTextWithID3v2 (CID3v2Read* tag, bool withComposers)
{
    for (const ID3v2TextField& entry : kID3v2TextFields)
    {
        if ((entry.composers && ! withComposers) || (entry.onlyWhenEmpty && ! m_metadata.IsEmpty (entry.field)))
            continue;
        // Declared inside the loop, so each field starts with a cleared buffer and no text carries
        // over from the row before.
        wchar_t buffer[1024] = {};
        if ((tag->*entry.read) (buffer, 1024) != 0)
            m_metadata.SetMetadataTextW (entry.field, buffer, true);
    }
    // ISRC and publisher are read through the 2.3 class, so other tag versions skip them. Both
    // replace existing text when the tag has them.
    if (auto* v23 = dynamic_cast<CID3v2_3Read*> (tag))
    {
        wchar_t buffer[1024] = {};
        if (v23->ReadISRC (buffer, 1024) != 0)
            m_metadata.SetMetadataTextW (MetadataTag::ISRC, buffer, true);
        if (v23->ReadPublisher (buffer, 1024) != 0)
            m_metadata.SetMetadataTextW (MetadataTag::Publisher, buffer, true);
    }
}

unsigned int CPcmFileReadBase::ReadAudioData (float** channels, unsigned int numFrames, unsigned int offset)
{
    // The integers are read into the caller's float buffers, which relies on both types having the
    // same size. Just the decoded frames are converted; zeroed samples behind them have the same
    // bits as 0.0f.
    auto** ints = reinterpret_cast<int**> (channels);
    const unsigned int decoded = ReadAudioData (ints, numFrames, offset);
    CPcmUtil::SignedIntToFloat (ints, channels, decoded, GetNumChannels(), offset, offset);
    return decoded;
}

// Serves int and float output alike. It returns the frames decoded and fills the rest of the
// request with silence. The caller keeps filled and consumed between calls, both in bytes, so
// leftover data serves the next read.
template <typename Sample>
unsigned int CPcmFileReadBase::ReadBuffered (Sample** channels, unsigned int numFrames, unsigned int offset,
                                             const FrameBuffer& buffer, unsigned int& filled, unsigned int& consumed,
                                             bool& readError)
{
    const unsigned short numChannels = GetNumChannels();
    // A zero block align would divide by zero, and a zero capacity would loop forever, as an empty
    // request never counts as a short read.
    if (! IsFileOpen() || buffer.blockAlign == 0 || buffer.capacity == 0)
    {
        CPcmUtil::FillSilence (channels, numFrames, numChannels, offset);
        return 0;
    }
    const unsigned int align = buffer.blockAlign;
    const auto decode = [this] (const unsigned char* bytes, Sample** to, unsigned int frames, unsigned int at) {
        // The choice is made at compile time, because a float** can't be passed to DecodePcmData.
        if constexpr (std::is_same_v<Sample, float>)
            DecodePcmDataToFloat (bytes, to, frames, at);
        else
            DecodePcmData (bytes, to, frames, at);
    };
    unsigned int decoded = 0;
    for (;;)
    {
        if (consumed < filled)
        {
            // Limited by both the buffer and the request. With 4-byte frames, a full 6144-byte
            // buffer gives 1536 of 2000 wanted frames, and the next pass takes the other 464.
            const unsigned int frames = std::min ((filled - consumed) / align, numFrames - decoded);
            decode (buffer.bytes + consumed, channels, frames, offset + decoded);
            consumed += frames * align;
            decoded += frames;
            // A trailing partial frame can never be decoded.
            if (frames == 0)
                consumed = filled;
        }
        if (decoded >= numFrames)
            return decoded;
        // The file position is already past the buffered bytes, so it marks the next byte to load,
        // not the next frame to play.
        const long long position = Tell();
        if (position >= buffer.rangeEnd)
        {
            // Reaching the end of the range is normal and sets no read error.
            CPcmUtil::FillSilence (channels, numFrames - decoded, numChannels, offset + decoded);
            return decoded;
        }
        if (consumed >= filled)
        {
            // Stops at the range end, so chunks behind the samples are never decoded as audio. The
            // minimum is taken in 64 bits, before the cast could cut off a large remainder.
            const unsigned int request = (unsigned int) std::min<long long> (buffer.rangeEnd - position, buffer.capacity);
            filled = Read (buffer.bytes, request);
            consumed = 0;
            // The request lies inside the range, so fewer bytes mean a failed or truncated file.
            // If 1001 bytes arrive with 4-byte frames, 250 frames are decoded and one byte is
            // dropped.
            if (filled < request)
            {
                readError = true;
                // Decode the whole frames that did arrive before giving up.
                const unsigned int frames = std::min (filled / align, numFrames - decoded);
                decode (buffer.bytes, channels, frames, offset + decoded);
                decoded += frames;
                // Marks the buffer as used up, so the next call doesn't deliver these frames
                // twice.
                consumed = filled;
                CPcmUtil::FillSilence (channels, numFrames - decoded, numChannels, offset + decoded);
                return decoded;
            }
        }
    }
}

// The template's body is in this source file, so formats elsewhere reach it through this overload
// and the float one below.
unsigned int CPcmFileReadBase::ReadBufferedFrames (int** channels, unsigned int numFrames, unsigned int offset,
                                                   const FrameBuffer& buffer, unsigned int& filled,
                                                   unsigned int& consumed, bool& readError)
{
    return ReadBuffered (channels, numFrames, offset, buffer, filled, consumed, readError);
}

unsigned int CPcmFileReadBase::ReadBufferedFrames (float** channels, unsigned int numFrames, unsigned int offset,
                                                   const FrameBuffer& buffer, unsigned int& filled,
                                                   unsigned int& consumed, bool& readError)
{
    return ReadBuffered (channels, numFrames, offset, buffer, filled, consumed, readError);
}

void CPcmFileReadBase::DecodePcmDataToFloat (const unsigned char* bytes, float** channels, unsigned int numFrames,
                                             unsigned int offset)
{
    // Decodes integers into the float buffers and converts them there. The same offset is used for
    // source and target, so each sample is converted in its own slot and no unread integer is
    // overwritten.
    auto** ints = reinterpret_cast<int**> (channels);
    DecodePcmData (bytes, ints, numFrames, offset);
    CPcmUtil::SignedIntToFloat (ints, channels, numFrames, GetNumChannels(), offset, offset);
}
