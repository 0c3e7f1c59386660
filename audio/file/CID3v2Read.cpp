/*
 * Finds frames in an ID3v2 tag and decodes their text, lyrics and pictures. OpenFile reads the tag
 * header and fixes the bounds of the frame area; the Read methods then walk that area with
 * FindFrame and ReadFrameHeader and pass the contents to DecodeText or copy them out. They share
 * one file position, so each step relies on where the previous one left it. Text results are wide
 * characters cut to the caller's capacity, and 0 means nothing was found or decoded.
 */
#include "audio/file/CID3v2Read.h"

#include "audio/file/ID3GenreList.h"
#include "audio/file/ReaderOpenResult.h"
#include "base/CDataUtil.h"
#include "base/CTextUtil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
// FrameID indexes this table directly with a FrameKind, so the entries must stay in the order of
// that enum.
const char* const kFrameIDs22[] = {
    "TAL", "TP2", "TT2", "TP1", "TCM", "TXX", "TSS", "TEN", "TBP", "TT1", "TRK", "TPA", "TCP", "ULT",
    "TSP", "TSA", "TS2", "TST", "TSC", "TCO", "TYE", "TDA", "TIM", "PIC",
};

void zero (wchar_t* dst, unsigned int capacity)
{
    if (dst != nullptr && capacity > 0)
        std::wmemset (dst, 0, capacity);
}

// Builds UTF-16 units from bytes; the byte order is explicit so the host's does not matter.
unsigned int toUnits (const unsigned char* bytes, unsigned int size, bool bigEndian, unsigned short* units)
{
    // An odd trailing byte is dropped: 5 bytes give 2 units. The caller provides room for size / 2
    // units.
    const unsigned int count = size / 2;
    for (unsigned int i = 0; i < count; ++i)
        units[i] = bigEndian ? (unsigned short) ((bytes[2 * i] << 8) | bytes[2 * i + 1])
                             : (unsigned short) (bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return count;
}

} // namespace

// Copies at most capacity - 1 characters and returns their number. Zeroing the buffer first
// supplies the terminator, but also means that text must not point into dst.
unsigned int CID3v2Read::CopyText (const wchar_t* text, wchar_t* dst, unsigned int capacity)
{
    zero (dst, capacity);
    if (dst == nullptr || capacity == 0)
        return 0;
    unsigned int n = 0;
    while (text[n] != 0 && n + 1 < capacity)
    {
        dst[n] = text[n];
        ++n;
    }
    return n;
}

CID3v2Read::CID3v2Read() : CBinaryFile64 (false)
{
    ResetHeader();
}

void CID3v2Read::ResetHeader()
{
    std::memcpy (m_acIdent, "ID3", 3);
    m_nVersion = 0;
    m_nFlags = 0;
    m_nTagSize = 0;
    m_llAreaStart = m_llAreaEnd = 0;
    m_llStartOffset = 0;
    // A negative limit means that only the tag size and the file size bound the frame area.
    m_llLimit = -1;
}

// Joins the low seven bits of four bytes, most significant first, as ID3v2 stores its tag size.
// For example, 00 00 02 01 gives 2 * 128 + 1 = 257.
unsigned int CID3v2Read::DecodeSize4x7bit (const unsigned char* b)
{
    return ((unsigned int) (b[0] & 0x7F) << 21) | ((unsigned int) (b[1] & 0x7F) << 14)
         | ((unsigned int) (b[2] & 0x7F) << 7) | (unsigned int) (b[3] & 0x7F);
}

// startOffset is where the tag begins, for tags embedded in another container, and limit is the
// absolute file position that its frames may not pass. A file without a readable tag header is
// closed again and reported as kOpenFailed.
int CID3v2Read::OpenFile (const wchar_t* path, long long startOffset, long long limit)
{
    CloseFile();
    if (path == nullptr || *path == 0 || Open (path) < 0)
        return kOpenFailed;
    // These are set after CloseFile, whose ResetHeader would wipe them, and before
    // ReadID3v2Header, which uses both.
    m_llStartOffset = std::max (0LL, startOffset);
    m_llLimit = limit;
    if (! ReadID3v2Header())
    {
        CloseFile();
        return kOpenFailed;
    }
    return kOpenOK;
}

void CID3v2Read::CloseFile()
{
    if (IsFileOpen())
        Close();
    ResetHeader();
}

bool CID3v2Read::ReadID3v2Header()
{
    unsigned char header[10] = {};
    Seek (m_llStartOffset, 0);
    if (Read (header, 10) != 10 || std::memcmp (header, "ID3", 3) != 0)
        return false;
    // The major version goes in the high byte and the revision in the low one, so version bytes 3
    // and 0 give 0x0300.
    m_nVersion = (unsigned short) ((header[3] << 8) | header[4]);
    m_nFlags = header[5];
    m_nTagSize = DecodeSize4x7bit (header + 6);
    m_llAreaStart = Tell();
    // The frame area never reaches past the file or the container holding the tag.
    long long end = std::min (m_llAreaStart + (long long) m_nTagSize, GetFileSize());
    if (m_llLimit >= 0)
        end = std::min (end, m_llLimit);
    // A limit lying before the frames yields an empty area instead of a negative one.
    m_llAreaEnd = std::max (m_llAreaStart, end);
    if (! SkipExtendedHeader())
        return false;
    // The frames begin wherever SkipExtendedHeader left the file position, capped so that the
    // start never passes the end.
    m_llAreaStart = std::min (Tell(), m_llAreaEnd);
    return true;
}

const char* CID3v2Read::FrameID (FrameKind kind) const
{
    return kFrameIDs22[kind];
}

// Reads a six-byte header: a three-character ID and a three-byte big-endian size, so 00 01 02
// means 258 bytes. This layout has no flags, hence the zeros. On success the position is at the
// frame's first content byte.
bool CID3v2Read::ReadFrameHeader (FrameHeader& header)
{
    unsigned char bytes[6] = {};
    if (Read (bytes, 6) != 6)
        return false;
    std::memset (header.id, 0, sizeof (header.id));
    std::memcpy (header.id, bytes, 3);
    header.size = (unsigned int) CDataUtil::BigEndian (bytes + 3, 3);
    header.statusFlags = header.formatFlags = 0;
    header.dataStart = Tell();
    // next follows the declared size and is used to step to the following frame; end is cut to the
    // tag area and bounds reads of the contents.
    header.next = header.dataStart + header.size;
    header.end = std::min (header.next, m_llAreaEnd);
    return true;
}

// Searches from the start of the area, or from the current position when rewind is false, which
// lets callers go on to later frames with the same ID. The position must then be at a frame
// boundary.
bool CID3v2Read::FindFrame (const char* id, bool rewind)
{
    if (! IsFileOpen() || IsTagUnreadable())
        return false;
    if (rewind)
        Seek (m_llAreaStart, 0);
    const size_t idLength = (size_t) FrameIDLength();
    while (Tell() < m_llAreaEnd)
    {
        const long long frameStart = Tell();
        FrameHeader header;
        // A zero size ends the search, as happens on reaching zero padding after the last frame.
        if (! ReadFrameHeader (header) || header.size == 0)
            return false;
        if (std::memcmp (header.id, id, idLength) == 0)
        {
            // Goes back to the header so that the caller can read it again with ReadFrameHeader
            // and get the frame's bounds.
            Seek (frameStart, 0);
            return true;
        }
        Seek (header.next, 0);
    }
    return false;
}

// Decodes by the ID3v2 encoding byte: 0 is Latin-1, 1 is UTF-16 with a byte-order mark, 2 is
// big-endian UTF-16 without one, and 3 is UTF-8. Other values give empty text. printableOnly
// affects Latin-1 alone. Returns the length in characters, without the terminator.
unsigned int CID3v2Read::DecodeText (const unsigned char* bytes, unsigned int size, int encoding,
                                     bool printableOnly, wchar_t* dst, unsigned int capacity)
{
    zero (dst, capacity);
    if (dst == nullptr || capacity == 0)
        return 0;
    switch (encoding)
    {
        case 0:
        {
            // The frame's bytes need not end in a zero, so a copy is made to add the terminator.
            std::vector<char> latin1 (bytes, bytes + size);
            latin1.push_back (0);
            CTextUtil::Latin1toWChar (latin1.data(), dst, capacity, printableOnly);
            break;
        }
        case 1:
        case 2:
        {
            bool bigEndian = encoding == 2;
            if (encoding == 1)
            {
                if (size < 2)
                    return 0;
                // FE FF selects big-endian; any other mark is taken as little-endian. The two mark
                // bytes are dropped in both cases.
                bigEndian = bytes[0] == 0xFE && bytes[1] == 0xFF;
                bytes += 2;
                size -= 2;
            }
            std::vector<unsigned short> units (size / 2 + 1, 0);
            const unsigned int count = toUnits (bytes, size, bigEndian, units.data());
            CTextUtil::UTF16toWChar (units.data(), count, dst, capacity);
            break;
        }
        case 3:
            CTextUtil::UTF8toWChar (bytes, size, dst, capacity);
            break;
        default:
            return 0;
    }
    dst[capacity - 1] = 0;
    return (unsigned int) std::wcslen (dst);
}

// Expects the position at the encoding byte and reads no further than frameEnd. Longer text is cut
// to fit the 512-byte buffer.
unsigned int CID3v2Read::ReadTextWithEncoding (wchar_t* dst, unsigned int capacity, long long frameEnd)
{
    unsigned char encoding = 0;
    if (Read (&encoding, 1) != 1)
        return 0;
    long long left = std::max (0LL, frameEnd - Tell());
    unsigned char buffer[512] = {};
    if (encoding == 1)
    {
        // The byte-order mark is read apart from the text's 511 bytes.
        unsigned char mark[2] = {};
        if (left < 2)
            return 0;
        Read (mark, 2);
        left -= 2;
        // The mark's 2 bytes plus 509 make 511, the same total as for the other encodings.
        const unsigned int n = Read (buffer + 2, (unsigned int) std::min (left, 509LL));
        buffer[0] = mark[0];
        buffer[1] = mark[1];
        return DecodeText (buffer, n + 2, 1, true, dst, capacity);
    }
    const unsigned int n = Read (buffer, (unsigned int) std::min (left, 511LL));
    return DecodeText (buffer, n, encoding, true, dst, capacity);
}

// Uses the first frame with this ID only. If its format flags are set, the contents are not plain
// text and the result is empty.
unsigned int CID3v2Read::ReadStandardTextFrame (wchar_t* dst, unsigned int capacity, const char* id)
{
    zero (dst, capacity);
    if (! FindFrame (id, true))
        return 0;
    FrameHeader header;
    if (! ReadFrameHeader (header) || header.formatFlags != 0)
        return 0;
    return ReadTextWithEncoding (dst, capacity, header.end);
}

// Looks through frames that share one ID for the one whose description equals the given text, case
// included. Only Latin-1 frames can match; others are stepped over.
unsigned int CID3v2Read::ReadTextFrameWithDescription (wchar_t* dst, unsigned int capacity, const char* id,
                                                       const char* description)
{
    if (! IsFileOpen())
        return 0;
    Seek (m_llAreaStart, 0);
    for (;;)
    {
        zero (dst, capacity);
        if (! FindFrame (id, false))
            return 0;
        FrameHeader header;
        if (! ReadFrameHeader (header))
            return 0;
        // 0xFF is no valid encoding, so a frame with format flags, whose encoding byte is not
        // read, falls through to the next one.
        unsigned char encoding = 0xFF;
        if (header.formatFlags == 0)
            Read (&encoding, 1);
        if (encoding == 0)
        {
            unsigned char buffer[512] = {};
            const long long left = std::max (0LL, header.end - Tell());
            const unsigned int n = Read (buffer, (unsigned int) std::min (left, 511LL));
            const unsigned int descLength = (unsigned int) strnlen ((const char*) buffer, n);
            char desc[128] = {};
            std::memcpy (desc, buffer, std::min (descLength, 127u));
            wchar_t wideDesc[128] = {};
            CTextUtil::Latin1toWChar (desc, wideDesc, 128, true);
            wchar_t wanted[128] = {};
            CTextUtil::Latin1toWChar (description, wanted, 128, true);
            if (std::wcscmp (wideDesc, wanted) == 0)
            {
                // The value follows the description's zero byte: a 21-character description puts
                // it at offset 22. Without a zero byte, descLength equals n and the value is
                // empty.
                const unsigned int valueStart = std::min (descLength + 1, n);
                return DecodeText (buffer + valueStart, n - valueStart, 0, true, dst, capacity);
            }
        }
        Seek (header.next, 0);
    }
}

// Moves past a terminated string and returns whether its terminator was found before frameEnd.
// Encodings 0 and 3 end in one zero byte.
bool CID3v2Read::SkipDescription (int encoding, long long frameEnd)
{
    if (encoding == 0 || encoding == 3)
    {
        unsigned char c = 1;
        while (Tell() < frameEnd)
            if (Read (&c, 1) != 1 || c == 0)
                break;
        return c == 0;
    }
    if (encoding == 1 || encoding == 2)
    {
        // UTF-16 ends in a zero pair and must be read in whole units, since ordinary letters such
        // as 00 41 contain single zero bytes. Starting from ones makes an empty range count as
        // unterminated.
        unsigned char unit[2] = { 1, 1 };
        while (Tell() + 1 < frameEnd)
            if (Read (unit, 2) != 2 || (unit[0] == 0 && unit[1] == 0))
                break;
        return unit[0] == 0 && unit[1] == 0;
    }
    return false;
}

// Finds the first picture of the given type, or of any type for -1. A null dst returns the size in
// bytes, so a caller can allocate and call again. A buffer that is too small is zeroed and gives 0
// rather than a partial image.
unsigned int CID3v2Read::ReadAttachedPictureFrame (unsigned char* dst, unsigned int capacity, eID3v2PictureType type)
{
    const auto fail = [&] {
        if (dst != nullptr && capacity > 0)
            std::memset (dst, 0, capacity);
        return 0u;
    };
    if (! IsFileOpen())
        return fail();
    const bool v22 = FrameIDLength() == 3;
    Seek (m_llAreaStart, 0);
    while (FindFrame (FrameID (kPicture), false))
    {
        FrameHeader header;
        if (! ReadFrameHeader (header))
            break;
        if (header.formatFlags != 0)
        {
            Seek (header.next, 0);
            continue;
        }
        unsigned char encoding = 0;
        Read (&encoding, 1);
        bool qualifies = false;
        if (v22)
        {
            char format[4] = {};
            unsigned char pictureType = 0;
            Read (format, 3);
            Read (&pictureType, 1);
            qualifies = (std::strcmp (format, "JPG") == 0 || std::strcmp (format, "PNG") == 0)
                     && (type == -1 || pictureType == type);
        }
        else
        {
            // With longer frame IDs the image format is a zero-terminated Latin-1 string instead
            // of three fixed characters, whatever the encoding of the description.
            SkipDescription (0, header.end);
            unsigned char pictureType = 0;
            Read (&pictureType, 1);
            qualifies = type == -1 || pictureType == type;
        }
        if (! qualifies)
        {
            Seek (header.next, 0);
            continue;
        }
        // The image starts right after the description, so without its terminator there is no
        // telling where the data begins.
        if (! SkipDescription (encoding, header.end))
            return fail();
        const long long size = header.end - Tell();
        if (size <= 0 || size > (long long) kMaxBlobSize)
            return fail();
        if (dst == nullptr)
            return (unsigned int) size;
        if (capacity < (unsigned int) size)
            return fail();
        return Read (dst, (unsigned int) size);
    }
    return fail();
}

// Decodes the first lyrics frame without format flags. With a null dst it returns the encoded size
// in bytes, while otherwise it returns the characters written, so the two results can differ.
unsigned int CID3v2Read::ReadUnsynchronisedLyricsFrame (wchar_t* dst, unsigned int capacity)
{
    zero (dst, capacity);
    if (! IsFileOpen())
        return 0;
    Seek (m_llAreaStart, 0);
    while (FindFrame (FrameID (kLyrics), false))
    {
        FrameHeader header;
        if (! ReadFrameHeader (header))
            return 0;
        if (header.formatFlags != 0)
        {
            Seek (header.next, 0);
            continue;
        }
        unsigned char encoding = 0;
        char language[3] = {};
        Read (&encoding, 1);
        // The language code is read just to move the position on to the description.
        Read (language, 3);
        if (encoding > 3 || ! SkipDescription (encoding, header.end))
            return 0;
        const long long size = std::max (0LL, header.end - Tell());
        if (size > (long long) kMaxBlobSize)
            return 0;
        if (dst == nullptr)
            return (unsigned int) size;
        std::vector<unsigned char> bytes ((size_t) size + 2, 0);
        const unsigned int n = Read (bytes.data(), (unsigned int) size);
        return DecodeText (bytes.data(), n, encoding, false, dst, capacity);
    }
    return 0;
}

unsigned int CID3v2Read::ReadText (FrameKind kind, wchar_t* dst, unsigned int capacity)
{
    return ReadStandardTextFrame (dst, capacity, FrameID (kind));
}

unsigned int CID3v2Read::ReadUserText (const char* description, wchar_t* dst, unsigned int capacity)
{
    return ReadTextFrameWithDescription (dst, capacity, FrameID (kUserText), description);
}

// The wrappers below choose a frame kind for ReadText or a description for ReadUserText, which
// tells apart values sharing the user text ID.
unsigned int CID3v2Read::ReadAlbum (wchar_t* d, unsigned int c) { return ReadText (kAlbum, d, c); }
unsigned int CID3v2Read::ReadAlbumArtist (wchar_t* d, unsigned int c) { return ReadText (kAlbumArtist, d, c); }
unsigned int CID3v2Read::ReadTitle (wchar_t* d, unsigned int c) { return ReadText (kTitle, d, c); }
unsigned int CID3v2Read::ReadArtist (wchar_t* d, unsigned int c) { return ReadText (kArtist, d, c); }
unsigned int CID3v2Read::ReadComposer (wchar_t* d, unsigned int c) { return ReadText (kComposer, d, c); }
unsigned int CID3v2Read::ReadGuitarist (wchar_t* d, unsigned int c) { return ReadUserText ("guitarist", d, c); }
unsigned int CID3v2Read::ReadSortGuitarist (wchar_t* d, unsigned int c) { return ReadUserText ("sort guitarist", d, c); }
unsigned int CID3v2Read::ReadBPM (wchar_t* d, unsigned int c) { return ReadText (kBPM, d, c); }
unsigned int CID3v2Read::ReadGrouping (wchar_t* d, unsigned int c) { return ReadText (kGrouping, d, c); }
unsigned int CID3v2Read::ReadTrackNumber (wchar_t* d, unsigned int c) { return ReadText (kTrack, d, c); }
unsigned int CID3v2Read::ReadDiscNumber (wchar_t* d, unsigned int c) { return ReadText (kDisc, d, c); }
unsigned int CID3v2Read::ReadCompilation (wchar_t* d, unsigned int c) { return ReadText (kCompilation, d, c); }
unsigned int CID3v2Read::ReadLyrics (wchar_t* d, unsigned int c) { return ReadUnsynchronisedLyricsFrame (d, c); }
unsigned int CID3v2Read::ReadSortArtist (wchar_t* d, unsigned int c) { return ReadText (kSortArtist, d, c); }
unsigned int CID3v2Read::ReadSortAlbum (wchar_t* d, unsigned int c) { return ReadText (kSortAlbum, d, c); }
unsigned int CID3v2Read::ReadSortAlbumArtist (wchar_t* d, unsigned int c) { return ReadText (kSortAlbumArtist, d, c); }
unsigned int CID3v2Read::ReadSortTitle (wchar_t* d, unsigned int c) { return ReadText (kSortTitle, d, c); }
unsigned int CID3v2Read::ReadSortComposer (wchar_t* d, unsigned int c) { return ReadText (kSortComposer, d, c); }
unsigned int CID3v2Read::ReadRecYear (wchar_t* d, unsigned int c) { return ReadText (kYear, d, c); }
unsigned int CID3v2Read::ReadRecDate (wchar_t* d, unsigned int c) { return ReadText (kDate, d, c); }
unsigned int CID3v2Read::ReadRecTime (wchar_t* d, unsigned int c) { return ReadText (kTime, d, c); }
unsigned int CID3v2Read::ReadTrackReplayGain (wchar_t* d, unsigned int c) { return ReadUserText ("REPLAYGAIN_TRACK_GAIN", d, c); }
unsigned int CID3v2Read::ReadAlbumReplayGain (wchar_t* d, unsigned int c) { return ReadUserText ("REPLAYGAIN_ALBUM_GAIN", d, c); }
unsigned int CID3v2Read::ReadPeakTrackAmplitude (wchar_t* d, unsigned int c) { return ReadUserText ("REPLAYGAIN_TRACK_PEAK", d, c); }
unsigned int CID3v2Read::ReadPeakAlbumAmplitude (wchar_t* d, unsigned int c) { return ReadUserText ("REPLAYGAIN_ALBUM_PEAK", d, c); }

// Prefers the encoding software and falls back to the encoder's name when that is missing or
// empty.
unsigned int CID3v2Read::ReadEncodingDevice (wchar_t* dst, unsigned int capacity)
{
    const unsigned int n = ReadText (kEncodingSoftware, dst, capacity);
    return n != 0 ? n : ReadText (kEncodedBy, dst, capacity);
}

unsigned int CID3v2Read::ReadGenre (wchar_t* dst, unsigned int capacity)
{
    if (ReadText (kGenre, dst, capacity) == 0)
        return 0;
    return TranslateGenreIndex (dst, capacity);
}

// Replaces a genre reference in place: "(17)" or "(17)Rock" becomes the list's name for index 17,
// and "(RX)" and "(CR)" become Remix and Cover. Text must be terminated. Plain names, text
// starting with "((" and indexes past the list stay as they are.
unsigned int CID3v2Read::TranslateGenreIndex (wchar_t* text, unsigned int capacity)
{
    const size_t length = std::wcslen (text);
    if (length <= 2 || text[0] != L'(' || text[1] == L'(')
        return (unsigned int) length;
    // Both words have five letters; a capacity of 4 cuts them to three, leaving room for the
    // terminator.
    const unsigned int n = (capacity >= 1 && capacity <= 5) ? capacity - 1 : 5;
    const auto replace = [&] (const wchar_t* with, unsigned int maxChars) {
        std::wstring value (with);
        value = value.substr (0, maxChars);
        return CopyText (value.c_str(), text, capacity);
    };
    if (text[1] == L'R' && text[2] == L'X')
        return replace (L"Remix", n);
    if (text[1] == L'C' && text[2] == L'R')
        return replace (L"Cover", n);
    const long index = std::wcstol (text + 1, nullptr, 10);
    if (index < 0 || index >= ID3GenreList::kNumID3v1Genres)
        return (unsigned int) length;
    // The name goes through a local buffer because CopyText clears text before copying.
    wchar_t name[32] = {};
    CTextUtil::Latin1toWChar (ID3GenreList::GetName ((int) index), name, 32, true);
    return CopyText (name, text, capacity);
}

// Builds a date of the form YYYY-MM-DD, with blanks where a frame is missing.
unsigned int CID3v2Read::ReadRecDateFormatted (wchar_t* dst, unsigned int capacity)
{
    wchar_t date[11];
    std::wcscpy (date, L"    -  -  ");
    wchar_t year[5] = {};
    if (ReadRecYear (year, 5) != 0)
        std::wmemcpy (date, year, 4);
    wchar_t dayMonth[8] = {};
    if (ReadRecDate (dayMonth, 8) != 0)
    {
        // The frame holds day then month, so "2512" with the year 1999 becomes "1999-12-25".
        date[5] = dayMonth[2];
        date[6] = dayMonth[3];
        date[8] = dayMonth[0];
        date[9] = dayMonth[1];
    }
    return CopyText (date, dst, capacity);
}

// Turns an hour and minute frame such as "1830" into "18:30:00"; the frame has no seconds, so they
// are filled with zeros. Without the frame, only the colons remain between blanks.
unsigned int CID3v2Read::ReadRecTimeFormatted (wchar_t* dst, unsigned int capacity)
{
    wchar_t time[9];
    std::wcscpy (time, L"  :  :  ");
    wchar_t hhmm[8] = {};
    if (ReadRecTime (hhmm, 8) != 0)
    {
        time[0] = hhmm[0];
        time[1] = hhmm[1];
        time[3] = hhmm[2];
        time[4] = hhmm[3];
        time[6] = L'0';
        time[7] = L'0';
    }
    return CopyText (time, dst, capacity);
}
