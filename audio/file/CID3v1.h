/*
 * Holds a tag's raw fields in fixed arrays, which SetID3v1Tag fills or Reset blanks, and turns
 * them into text bounded by the caller's capacity.
 */
#pragma once

// The fields of a 128-byte ID3v1 (or ID3v1.1) tag. Getters return the bytes written.
class CID3v1
{
public:
    CID3v1() { Reset(); }
    virtual ~CID3v1() = default;

    bool SetID3v1Tag (const unsigned char* tag);
    void Reset();

    unsigned int GetSongTitle (char* dst, unsigned int capacity) const;
    unsigned int GetArtist (char* dst, unsigned int capacity) const;
    unsigned int GetAlbum (char* dst, unsigned int capacity) const;
    unsigned int GetRecDateFormatted (char* dst, unsigned int capacity) const;
    unsigned int GetAlbumTrack (char* dst, unsigned int capacity) const;
    unsigned int GetGenre (char* dst, unsigned int capacity) const;

private:
    // The character fields have no room for a terminator, so they must be read with their fixed
    // lengths.
    char m_acIdent[3];
    char m_acTitle[30];
    char m_acArtist[30];
    char m_acAlbum[30];
    char m_acYear[4];
    char m_acComment[28];
    unsigned char m_nTrack;
    unsigned char m_nGenre;
};
