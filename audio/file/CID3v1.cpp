/*
 * Splits a raw ID3v1 tag into fixed-width fields and formats them as text. SetID3v1Tag or Reset
 * sets the fields; the getters only read them and hand text to CTextUtil::CopyText with the
 * caller's capacity. Date, track and genre are built from their stored form on request.
 */
#include "audio/file/CID3v1.h"

#include "audio/file/ID3GenreList.h"
#include "base/CTextUtil.h"

#include <cstdio>
#include <cstring>

// The caller must supply 128 readable bytes, since only the marker is checked. A null pointer or
// wrong marker clears the fields, so values from an earlier tag do not linger.
bool CID3v1::SetID3v1Tag (const unsigned char* tag)
{
    if (tag == nullptr || std::memcmp (tag, "TAG", 3) != 0)
    {
        Reset();
        return false;
    }
    std::memcpy (m_acIdent, tag, 3);
    std::memcpy (m_acTitle, tag + 3, 30);
    std::memcpy (m_acArtist, tag + 33, 30);
    std::memcpy (m_acAlbum, tag + 63, 30);
    std::memcpy (m_acYear, tag + 93, 4);
    std::memcpy (m_acComment, tag + 97, 28);
    m_nTrack = tag[126];
    m_nGenre = tag[127];
    return true;
}

void CID3v1::Reset()
{
    std::memset (m_acIdent, 0, sizeof (m_acIdent));
    std::memset (m_acTitle, 0, sizeof (m_acTitle));
    std::memset (m_acArtist, 0, sizeof (m_acArtist));
    std::memset (m_acAlbum, 0, sizeof (m_acAlbum));
    std::memset (m_acYear, 0, sizeof (m_acYear));
    std::memset (m_acComment, 0, sizeof (m_acComment));
    m_nTrack = 0;
    m_nGenre = 0;
}

unsigned int CID3v1::GetSongTitle (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acTitle, 30, true, true, 0);
}

unsigned int CID3v1::GetArtist (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acArtist, 30, true, true, 0);
}

unsigned int CID3v1::GetAlbum (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acAlbum, 30, true, true, 0);
}

unsigned int CID3v1::GetRecDateFormatted (char* dst, unsigned int capacity) const
{
    char year[5] = {};
    const unsigned int length = CTextUtil::CopyText (year, 5, m_acYear, 4, true, true, 0);
    char date[11] = {};
    // A four-character year such as 1999 gives "1999-  -  "; a shorter one leaves the year blank,
    // so the text has 10 characters either way.
    if (length == 4)
        std::snprintf (date, sizeof (date), "%s-  -  ", year);
    else
        std::snprintf (date, sizeof (date), "%s", "    -  -  ");
    return CTextUtil::CopyText (dst, capacity, date, 10, true, true, 0);
}

unsigned int CID3v1::GetAlbumTrack (char* dst, unsigned int capacity) const
{
    char text[4] = {};
    // Track 0 gives empty text; the largest, 255, fills the four bytes with its terminator.
    if (m_nTrack != 0)
        std::snprintf (text, sizeof (text), "%u", (unsigned int) m_nTrack);
    return CTextUtil::CopyText (dst, capacity, text, (unsigned int) std::strlen (text), false, true, 0);
}

unsigned int CID3v1::GetGenre (char* dst, unsigned int capacity) const
{
    if (dst != nullptr && capacity > 0)
        std::memset (dst, 0, capacity);
    // An index past the genre list has no name; dst is already zeroed, so the caller gets empty
    // text.
    if (m_nGenre >= ID3GenreList::kNumID3v1Genres)
        return 0;
    const char* name = ID3GenreList::GetName (m_nGenre);
    return CTextUtil::CopyText (dst, capacity, name, (unsigned int) std::strlen (name), false, true, 0);
}
