/*
 * Decodes MP3, AAC and Apple Lossless songs to integer PCM and gathers their tags. OpenPostProc
 * checks the format, sets the playable range to the entire song and, if the constructor asked for
 * it, collects metadata from several sources in turn. Callers count frames from m_llStartFrame,
 * while the decoder counts from the start of the file, so the position methods convert between the
 * two. For pictures and lyrics only the sizes are kept; their Read methods fetch the content again
 * on each call.
 */
#include "audio/file/CAExtAudioFileRead.h"

#include "audio/file/CID3v1FileRead.h"
#include "audio/file/CID3v2Read.h"
#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CorvalleFileUtil.h"
#include "audio/file/ItunesMP4MetadataRead.h"
#include "base/CPcmUtil.h"
#include "base/CTextUtil.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

CAExtAudioFileRead::CAExtAudioFileRead (bool readMetadata) : m_bReadMetadata (readMetadata)
{
}

CAExtAudioFileRead::~CAExtAudioFileRead()
{
    CAExtAudioFileRead::CloseFile();
}

// Leaves m_bReadMetadata alone, since that choice is made at construction and holds for each file
// opened later.
void CAExtAudioFileRead::ResetState()
{
    m_metadata.Clear();
    m_format = CExtAudioFile::DataFormat();
    m_llTotalFrames = 0;
    m_nBitRate = m_nAverageBitRate = 0;
    m_nLyricsSize = 0;
    m_llFileFrames = m_llStartFrame = m_llStopFrame = 0;
    m_nPictureSize = 0;
    m_bPictureFromID3v2 = false;
    m_sPath.clear();
}

int CAExtAudioFileRead::OpenFile (const wchar_t* path)
{
    CloseFile();
    // Has to follow CloseFile, which clears the path through ResetState. The tag readers later
    // open the song again by this path.
    m_sPath = path ? path : L"";
    CExtAudioFile::Factory factory (false, path);
    return setFactory (factory);
}

int CAExtAudioFileRead::CloseFile()
{
    if (m_pFile != nullptr && m_pFile->IsFileOpen())
        m_pFile->Close();
    ResetState();
    return 0;
}

// OpenPostProc accepts just these three formats, so an empty result means that no supported song
// has been loaded.
const char* CAExtAudioFileRead::GetFormatUniqueID() const
{
    switch (m_format.formatID)
    {
        case CExtAudioFile::kFormatMPEGLayer3: return "MP3";
        case CExtAudioFile::kFormatMPEG4AAC: return "AAC";
        case CExtAudioFile::kFormatAppleLossless: return "ALAC";
        default: return "";
    }
}

unsigned int CAExtAudioFileRead::GetSampleRate() const
{
    // The fallback covers a reader whose format is still cleared, so callers that divide by the
    // rate never meet zero from an unset field.
    return m_format.sampleRate > 0 ? (unsigned int) m_format.sampleRate : 44100;
}

unsigned short CAExtAudioFileRead::GetNumChannels() const
{
    return m_format.channelsPerFrame != 0 ? (unsigned short) m_format.channelsPerFrame : 2;
}

unsigned short CAExtAudioFileRead::GetBitsPerSample() const
{
    if (m_format.bitsPerChannel != 0)
        return (unsigned short) m_format.bitsPerChannel;
    // Without a stated depth, Apple Lossless carries its source depth in the format flags: flags
    // of 3 give 24 bits. Other formats without a depth fall through to 32, the width of the
    // delivered integers.
    if (m_format.formatID == CExtAudioFile::kFormatAppleLossless)
    {
        switch (m_format.formatFlags)
        {
            case 0:
            case 1: return 16;
            case 2: return 20;
            case 3: return 24;
            default: return 32;
        }
    }
    return 32;
}

// Each failure after the first test closes the file before returning, so a rejected song leaves no
// open handle. Fields already filled, such as m_format, keep their values until the next
// CloseFile.
int CAExtAudioFileRead::OpenPostProc()
{
    CExtAudioFile* file = File();
    if (file == nullptr || ! file->IsFileOpen())
        return kOpenFailed;
    long long totalFrames = 0;
    if (! file->GetDataFormat (m_format) || ! file->GetLengthFrames (totalFrames))
    {
        file->Close();
        return kOpenFailed;
    }
    const bool supported = m_format.formatID == CExtAudioFile::kFormatMPEGLayer3
                        || m_format.formatID == CExtAudioFile::kFormatMPEG4AAC
                        || m_format.formatID == CExtAudioFile::kFormatAppleLossless;
    if ((m_format.channelsPerFrame != 1 && m_format.channelsPerFrame != 2) || ! supported)
    {
        file->Close();
        return kOpenBadFormat;
    }
    if (! file->SetClientFormat())
    {
        file->Close();
        return kOpenFailed;
    }
    // The range covers the entire song at first, with the stop frame exclusive. m_llFileFrames
    // keeps the full length so that ExtractData can widen the range again later.
    m_llTotalFrames = m_llFileFrames = m_llStopFrame = totalFrames;
    m_llStartFrame = 0;

    long long byteCount = 0;
    if (! file->GetBitRate (m_nBitRate) || ! file->GetAudioDataByteCount (byteCount))
    {
        file->Close();
        return kOpenFailed;
    }
    // Bits divided by playing time: 4000000 bytes at 44100 Hz over 11025000 frames (250 seconds)
    // give 128000 bits per second. Multiplying before dividing keeps the precision, zero frames
    // skip the division, and the cap keeps the result within 32 bits.
    m_nAverageBitRate = totalFrames == 0 ? 0
                      : (unsigned int) std::min<long long> (byteCount * (long long) GetSampleRate() * 8 / totalFrames,
                                                            0xFFFFFFFFLL);
    if (m_bReadMetadata)
    {
        SetupMetaData();
        // Checked after the tag sources have had their turn, so the file's time stamp serves only
        // as a last resort.
        if (! m_metadata.IsRecDateAvailable())
            UseFileTimeStampAsRecDate();
    }
    return kOpenOK;
}

// The order of the sources sets their priority: the container dictionary writes first, and the ID3
// and MP4 steps mainly fill what is still empty. A file without an info dictionary returns early
// with cleared metadata, before the other sources are tried.
void CAExtAudioFileRead::SetupMetaData()
{
    m_metadata.Clear();
    CExtAudioFile* file = File();
    if (file == nullptr || ! file->HasInfoDictionary())
        return;
    // With onlyWhenPresent false, a missing key still writes an empty text; with true, the field
    // is left as it was.
    const auto dictionary = [&] (const char* key, MetadataTag::MetadataText field, bool onlyWhenPresent) {
        std::string value;
        const bool present = file->GetInfoValue (key, value) && ! value.empty();
        if (present || ! onlyWhenPresent)
            m_metadata.SetMetadataText (field, present ? value : std::string(), true);
    };
    dictionary ("title", MetadataTag::Title, false);
    dictionary ("artist", MetadataTag::Artist, false);
    dictionary ("album", MetadataTag::Album, false);
    dictionary ("encoder", MetadataTag::EncodingDevice, false);
    dictionary ("genre", MetadataTag::Genre, false);
    dictionary ("composer", MetadataTag::Composer, true);
    dictionary ("date", MetadataTag::Year, true);
    dictionary ("track", MetadataTag::TrackNumber, true);

    std::unique_ptr<CID3v2Read> id3 (CorvalleFileUtil::CreateID3v2ReadObject (m_sPath.c_str(), 0));
    if (id3 != nullptr)
    {
        FillEmptyTextWithID3v2 (id3.get(), true);
        m_metadata.ImportID3v2URLLinkFrames (id3.get());
        // The call with no buffer asks for the size alone. PicturePath then names the song itself
        // as the holder of the picture, and the flag sends later reads back to this same tag.
        if (const unsigned int size = id3->ReadImageFrontCover (nullptr, 0); size > 0)
        {
            m_metadata.SetMetadataTextW (MetadataTag::PicturePath, m_sPath, false);
            m_nPictureSize = size;
            m_bPictureFromID3v2 = true;
        }
    }
    else
    {
        CID3v1FileRead v1;
        if (v1.OpenFile (m_sPath.c_str()) == 0)
            FillEmptyTextWithID3v1 (&v1);
    }

    // A date that is still the blank pattern counts as empty for the fall-backs.
    const auto dateIsBlank = [&] {
        // Spaces and hyphens are removed before the test, so "    -  -  " counts as blank while
        // "2004-05-01" does not.
        std::wstring date = m_metadata.GetMetadataTextW (MetadataTag::RecDate);
        date.erase (std::remove_if (date.begin(), date.end(), [] (wchar_t c) { return c == L' ' || c == L'-'; }), date.end());
        return date.empty();
    };
    if (dateIsBlank())
    {
        // The dictionary's date has already gone into Year; here it also serves as the recording
        // date when the ID3 tags gave none.
        std::string value;
        if (file->GetInfoValue ("date", value) && ! value.empty())
            m_metadata.SetMetadataText (MetadataTag::RecDate, value, true);
    }

    // An empty path here means no ID3v2 cover was recorded, so m_bPictureFromID3v2 is still false
    // and ReadAttachedPicture looks at the container artwork and the MP4 items.
    if (m_metadata.IsEmpty (MetadataTag::PicturePath))
        if (const unsigned int size = ReadAttachedPicture (nullptr, 0); size > 0)
        {
            m_metadata.SetMetadataTextW (MetadataTag::PicturePath, m_sPath, false);
            m_nPictureSize = size;
        }
    if (const unsigned int size = ReadLyrics (nullptr, 0); size > 0)
        m_nLyricsSize = size;
    // Runs last because it fills only the fields that the earlier sources left empty.
    ReadItunesTextMetadata();
}

// Fills only empty fields, except for the recording date, which is overwritten whenever the tag
// supplies one.
void CAExtAudioFileRead::FillEmptyTextWithID3v1 (CID3v1FileRead* reader)
{
    using GetOp = unsigned int (CID3v1::*) (char*, unsigned int) const;
    const auto fill = [&] (GetOp op, MetadataTag::MetadataText field) {
        if (! m_metadata.IsEmpty (field))
            return;
        // An ID3v1 text field has at most 30 bytes, so 32 leaves room for the terminating zero.
        char buffer[32] = {};
        (reader->*op) (buffer, sizeof (buffer));
        m_metadata.SetMetadataText (field, buffer, true);
    };
    fill (&CID3v1::GetAlbum, MetadataTag::Album);
    fill (&CID3v1::GetArtist, MetadataTag::Artist);
    fill (&CID3v1::GetSongTitle, MetadataTag::Title);
    fill (&CID3v1::GetGenre, MetadataTag::Genre);
    fill (&CID3v1::GetAlbumTrack, MetadataTag::TrackNumber);
    // The cleared date pattern is not a date: the tag's year replaces it.
    char date[32] = {};
    reader->GetRecDateFormatted (date, sizeof (date));
    // Only the four year characters are compared: a date starting with "2004" is stored, one
    // starting with four spaces is skipped.
    if (std::strncmp (date, "    ", 4) != 0)
        m_metadata.SetMetadataText (MetadataTag::RecDate, date, true);
}

void CAExtAudioFileRead::ReadItunesTextMetadata()
{
    // Opens the song a second time through its own reader, so the decoder's file and its position
    // are not involved.
    ItunesMP4MetadataRead mp4;
    if (! mp4.OpenFile (m_sPath.c_str()))
        return;
    if (mp4.FoundMetadata())
    {
        using GetOp = void (ItunesMP4MetadataRead::*) (std::string&) const;
        const auto fill = [&] (GetOp op, MetadataTag::MetadataText field) {
            if (! m_metadata.IsEmpty (field))
                return;
            std::string text;
            (mp4.*op) (text);
            // An empty item is not written, so the field still counts as empty for whoever tests
            // it next.
            if (! text.empty())
                m_metadata.SetMetadataText (field, text, true);
        };
        fill (&ItunesMP4MetadataRead::GetTitle, MetadataTag::Title);
        fill (&ItunesMP4MetadataRead::GetAlbum, MetadataTag::Album);
        fill (&ItunesMP4MetadataRead::GetArtist, MetadataTag::Artist);
        fill (&ItunesMP4MetadataRead::GetGenre, MetadataTag::Genre);
        fill (&ItunesMP4MetadataRead::GetComposer, MetadataTag::Composer);
        fill (&ItunesMP4MetadataRead::GetTrkNum, MetadataTag::TrackNumber);
        fill (&ItunesMP4MetadataRead::GetYear, MetadataTag::Year);
        fill (&ItunesMP4MetadataRead::GetDiscNum, MetadataTag::DiscNumber);
    }
    mp4.CloseFile();
}

// The source must be the one that SetupMetaData measured, or m_nPictureSize would not fit the
// bytes delivered. Without an ID3v2 cover, the container artwork wins and the MP4 item list is
// asked only when that returns 0.
unsigned int CAExtAudioFileRead::ReadAttachedPicture (unsigned char* destination, unsigned int capacity)
{
    if (m_bPictureFromID3v2)
        return ReadAttachedPictureID3v2 (destination, capacity);
    const unsigned int size = ReadAttachedPictureExtAudioFile (destination, capacity);
    return size != 0 ? size : ReadAttachedPictureItunesMetadata (destination, capacity);
}

unsigned int CAExtAudioFileRead::ReadAttachedPictureID3v2 (unsigned char* destination, unsigned int capacity)
{
    std::unique_ptr<CID3v2Read> id3 (CorvalleFileUtil::CreateID3v2ReadObject (m_sPath.c_str(), 0));
    return id3 ? id3->ReadImageFrontCover (destination, capacity) : 0;
}

unsigned int CAExtAudioFileRead::ReadAttachedPictureExtAudioFile (unsigned char* destination, unsigned int capacity)
{
    std::vector<unsigned char> bytes;
    // Artwork above the size limit is treated as absent, which lets ReadAttachedPicture go on to
    // the MP4 items.
    if (File() == nullptr || ! File()->GetAlbumArtwork (bytes) || bytes.size() > CImageFileReadBase::kMaxImageSize)
        return 0;
    // Copies all or nothing, yet returns the full size either way. A 50000-byte picture offered a
    // 40000-byte buffer copies nothing and returns 50000, so callers must compare the result with
    // their capacity.
    if (destination != nullptr && capacity >= bytes.size())
        std::memcpy (destination, bytes.data(), bytes.size());
    return (unsigned int) bytes.size();
}

unsigned int CAExtAudioFileRead::ReadAttachedPictureItunesMetadata (unsigned char* destination, unsigned int capacity)
{
    ItunesMP4MetadataRead mp4;
    if (! mp4.OpenFile (m_sPath.c_str()))
        return 0;
    ItunesMP4MetadataRead::Picture picture;
    mp4.GetPicture (picture);
    // The empty test keeps memcpy away from the data pointer of an empty vector, which may be
    // null. The size is returned even when nothing was copied, as for the container artwork.
    if (destination != nullptr && capacity >= picture.bytes.size() && ! picture.bytes.empty())
        std::memcpy (destination, picture.bytes.data(), picture.bytes.size());
    return (unsigned int) picture.bytes.size();
}

// Lyrics in the ID3v2 tag win; the MP4 item list is consulted only when that tag is missing or
// yields nothing.
unsigned int CAExtAudioFileRead::ReadLyrics (wchar_t* destination, unsigned int capacity)
{
    std::unique_ptr<CID3v2Read> id3 (CorvalleFileUtil::CreateID3v2ReadObject (m_sPath.c_str(), 0));
    if (id3 != nullptr)
        if (const unsigned int n = id3->ReadLyrics (destination, capacity); n != 0)
            return n;
    ItunesMP4MetadataRead mp4;
    if (! mp4.OpenFile (m_sPath.c_str()))
        return 0;
    std::string lyrics;
    mp4.GetLyrics (lyrics);
    if (lyrics.empty())
        return 0;
    if (destination != nullptr && capacity > 0)
        CTextUtil::UTF8toWChar (reinterpret_cast<const unsigned char*> (lyrics.data()), (unsigned int) lyrics.size(),
                                destination, capacity);
    // The UTF-8 byte count plus a terminator is an upper bound in wide characters, not an exact
    // count: a single "é" takes two bytes and returns 3, although 2 would do.
    return (unsigned int) lyrics.size() + 1;
}

long long CAExtAudioFileRead::GetCurSamplePosition() const
{
    if (File() == nullptr || ! File()->IsFileOpen())
        return 0;
    // The decoder reports absolute frames: with a range starting at 1000 and the file at 1500, the
    // result is 500. A file position before the range gives 0 instead of a negative number.
    return std::max (0LL, File()->FrameTell() - m_llStartFrame);
}

long long CAExtAudioFileRead::SetCurSamplePosition (long long position)
{
    // A closed file and a failed seek both return 0, the same value as a successful move to the
    // start of the range.
    if (File() == nullptr || ! File()->IsFileOpen() || ! File()->FrameSeek (position + m_llStartFrame))
        return 0;
    return position;
}

// Both arguments are absolute file frames, whatever range was set before. In a 1000-frame song,
// 200 to 500 selects 300 frames, while 200 to 100 selects from 200 to the end, because a stop that
// is not after the start is ignored.
void CAExtAudioFileRead::ExtractData (long long start, long long stop)
{
    m_llStartFrame = std::clamp (start, 0LL, m_llFileFrames);
    m_llStopFrame = (stop < m_llFileFrames && stop > m_llStartFrame) ? stop : m_llFileFrames;
    // Position 0 is relative to the start frame just set, so this must come after the range has
    // changed.
    SetCurSamplePosition (0);
}

// Fills the full request, with silence after the decoded frames, but returns only the decoded
// count. If 1024 frames are requested and 300 are left, 300 are decoded, 724 silent ones follow
// from offset + 300, and the result is 300.
unsigned int CAExtAudioFileRead::ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset)
{
    const unsigned short numChannels = GetNumChannels();
    long long decoded = 0;
    // The clamp matters when the position lies beyond the stop frame; a negative remainder would
    // turn into a huge unsigned count.
    const long long left = std::max (0LL, GetNumSamples() - GetCurSamplePosition());
    const unsigned int toRead = (unsigned int) std::min<long long> (numFrames, left);
    if (File() != nullptr && File()->IsFileOpen())
    {
        decoded = toRead == 0 ? 0 : File()->ReadFrames (channels, toRead, offset);
        // An error counts as no frames and leaves the range unchanged. Zero frames while some were
        // still due means the song ended before its stated length, so the stop frame moves to the
        // current position and later reads find nothing left.
        if (decoded < 0)
            decoded = 0;
        else if (decoded == 0 && toRead > 0)
            m_llStopFrame = m_llStartFrame + GetCurSamplePosition();
    }
    if ((unsigned int) decoded < numFrames)
        CPcmUtil::FillSilence (channels, numFrames - (unsigned int) decoded, numChannels, offset + (unsigned int) decoded);
    return (unsigned int) decoded;
}
