/*
 * Looks up frames of an ID3v2 tag in an open file and turns their content into wide text or
 * picture bytes. A lookup names its frame by FrameKind or by literal identifier; FindFrame locates
 * it, ReadFrameHeader measures it and the decoding helpers convert the bytes. What differs between
 * tag versions sits in small protected virtual functions, so the later readers replace those and
 * inherit the rest. The file position and the frame area bounds are shared by these steps, so one
 * lookup has to finish before the next starts on the same object.
 */
#pragma once

#include "audio/file/CBinaryFile64.h"

// Picture type asked of ReadAttachedPictureFrame; -1 stands for any type.
using eID3v2PictureType = int;

// Reader of an ID3v2.2 tag and base of the 2.3 and 2.4 readers. Each lookup walks the
// frame list from the start, so one opened reader answers any number of questions.
// Text operations return the characters written (0: no such frame), always terminated.
class CID3v2Read : public CBinaryFile64
{
public:
    // Pictures and lyrics larger than this read as absent.
    static constexpr unsigned int kMaxBlobSize = 32u * 1024u * 1024u;

    CID3v2Read();
    ~CID3v2Read() override = default;

    // limit, when not negative, is the end of the container that holds the tag.
    int OpenFile (const wchar_t* path, long long startOffset, long long limit = -1);
    void CloseFile();
    unsigned short GetID3v2Version() const { return m_nVersion; }

    virtual unsigned int ReadAlbum (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadAlbumArtist (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadTitle (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadArtist (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadComposer (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadGuitarist (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadSortGuitarist (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadEncodingDevice (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadBPM (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadGrouping (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadTrackNumber (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadDiscNumber (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadCompilation (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadLyrics (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadSortArtist (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadSortAlbum (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadSortAlbumArtist (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadSortTitle (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadSortComposer (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadGenre (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadRecYear (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadRecDate (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadRecTime (wchar_t* dst, unsigned int capacity);
    // The 2.4 reader overrides this and the time counterpart below, because it cuts both out of a
    // single timestamp frame. Its results have the shapes "yyyy-MM-dd" and "HH:mm:ss", with spaces
    // for parts the tag lacks.
    virtual unsigned int ReadRecDateFormatted (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadRecTimeFormatted (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadTrackReplayGain (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadAlbumReplayGain (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadPeakTrackAmplitude (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadPeakAlbumAmplitude (wchar_t* dst, unsigned int capacity);
    virtual bool ReadID3v2Header();
    // Takes the identifier as text, so a derived reader can ask for frames that have no FrameKind,
    // as the 2.3 reader does for "TPUB" and "TSRC". A result of 0 lets the caller try another
    // identifier.
    virtual unsigned int ReadStandardTextFrame (wchar_t* dst, unsigned int capacity, const char* id);
    virtual unsigned int ReadTextFrameWithDescription (wchar_t* dst, unsigned int capacity, const char* id,
                                                       const char* description);
    virtual unsigned int ReadAttachedPictureFrame (unsigned char* dst, unsigned int capacity, eID3v2PictureType type);
    virtual unsigned int ReadUnsynchronisedLyricsFrame (wchar_t* dst, unsigned int capacity);
    // On success the file position is at the header of the frame found, so the caller's next step
    // is ReadFrameHeader.
    virtual bool FindFrame (const char* id, bool rewind);

    // With a null destination: the picture's size in bytes.
    unsigned int ReadImageFrontCover (unsigned char* dst, unsigned int capacity)
    {
        // Passes -1, so a picture is accepted whatever type it is labelled with.
        return ReadAttachedPictureFrame (dst, capacity, -1);
    }

    // Joins four bytes of seven bits each, highest first: 0, 0, 2, 44 gives 2 * 128 + 44 = 300.
    static unsigned int DecodeSize4x7bit (const unsigned char* bytes);

protected:
    // The values index the identifier table of a reader, so the order here and the order in such a
    // table must change together. kNumFrameKinds stays last to remain the count.
    enum FrameKind
    {
        kAlbum, kAlbumArtist, kTitle, kArtist, kComposer, kUserText, kEncodingSoftware, kEncodedBy, kBPM,
        kGrouping, kTrack, kDisc, kCompilation, kLyrics, kSortArtist, kSortAlbum, kSortAlbumArtist,
        kSortTitle, kSortComposer, kGenre, kYear, kDate, kTime, kPicture, kNumFrameKinds
    };

    // Filled by ReadFrameHeader. Use next to step to the following frame and end to limit reads of
    // this one: they differ when the stated size runs past the frame area.
    struct FrameHeader
    {
        // Room for four characters and a terminator, so the identifier can be handled as a string.
        char id[5] = {};
        unsigned int size = 0;
        unsigned char statusFlags = 0;
        unsigned char formatFlags = 0;
        long long dataStart = 0;
        long long next = 0; // the following frame
        long long end = 0;  // end of readable data, inside the frame area
    };

    // The only link between a FrameKind and the characters stored in the file; a reader with other
    // identifiers overrides it together with FrameIDLength.
    virtual const char* FrameID (FrameKind kind) const;
    virtual int FrameIDLength() const { return 3; }
    virtual bool ReadFrameHeader (FrameHeader& header);
    // Either of the two top flag bits rules the tag out here. The 2.3 reader narrows the test to
    // 0x80, since there 0x40 announces an extended header that can be skipped.
    virtual bool IsTagUnreadable() const { return (m_nFlags & 0xC0) != 0; }
    virtual bool SkipExtendedHeader() { return true; }

    unsigned int ReadText (FrameKind kind, wchar_t* dst, unsigned int capacity);
    unsigned int ReadUserText (const char* description, wchar_t* dst, unsigned int capacity);
    unsigned int ReadTextWithEncoding (wchar_t* dst, unsigned int capacity, long long frameEnd);
    unsigned int TranslateGenreIndex (wchar_t* text, unsigned int capacity);
    // Copies a terminated text into dst, zeroed first, cut to capacity - 1 characters.
    static unsigned int CopyText (const wchar_t* text, wchar_t* dst, unsigned int capacity);
    bool SkipDescription (int encoding, long long frameEnd);
    // An encoding of 0 means one byte per character; URL frames, which carry no encoding byte, are
    // decoded with that value.
    unsigned int DecodeText (const unsigned char* bytes, unsigned int size, int encoding, bool printableOnly,
                             wchar_t* dst, unsigned int capacity);
    void ResetHeader();

    char m_acIdent[3];
    unsigned short m_nVersion = 0;
    unsigned char m_nFlags = 0;
    unsigned int m_nTagSize = 0;
    long long m_llAreaStart = 0;
    // Header reading and skipping clamp to this position, so a wrong size in the file cannot lead
    // reads beyond the tag.
    long long m_llAreaEnd = 0;
    long long m_llStartOffset = 0;
    // Negative means that no enclosing container limits the tag.
    long long m_llLimit = -1;
};
