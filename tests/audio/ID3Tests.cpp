/*
 * Builds ID3 tags byte by byte and checks what the readers and the 2.3 builder make of them. Most
 * reading tests go through one fixture, which writes the tag into a temporary file at a chosen
 * offset, gets a reader from CreateID3v2ReadObject and owns it; the Read methods then fill buffers
 * that the test supplies. The builder tests compare raw bytes or feed the builder's buffer back
 * through that fixture, so writer and reader check each other. The ID3v1 test at the end starts
 * from a hand-filled 128-byte block instead.
 */
#include "AudioTestUtil.h"
#include "support/TempFolder.h"

#include "audio/file/CID3v1FileRead.h"
#include "audio/file/CID3v2_3Create.h"
#include "audio/file/CID3v2_4Read.h"
#include "audio/file/CorvalleFileUtil.h"
#include "audio/file/MetadataTag.h"

#include <gtest/gtest.h>

#include <memory>

using namespace audiotest;

namespace
{
// The folder is declared before the reader, so the reader is destroyed first and its file's folder
// outlives it. Keep this order when adding members.
struct TagFile
{
    riffolo::test::TempFolder temp;
    std::unique_ptr<CID3v2Read> reader;

    // Puts offset filler bytes in front of the tag and hands the same offset to the factory: with
    // 7, the tag starts at byte 7. The text appended behind the tag stands in for audio, so the
    // tag does not end with the file.
    explicit TagFile (const Bytes& tag, long long offset = 0)
    {
        Bytes image (offset, 0x55);
        append (image, tag.data(), tag.size());
        append (image, "trailing audio bytes");
        const juce::File file = writeFile (temp / "tag.bin", image);
        reader.reset (CorvalleFileUtil::CreateID3v2ReadObject (wide (file).c_str(), offset));
    }

    // Dereferences the reader, so it is only for tags the factory accepts. The buffer starts
    // uninitialised: an absent title comes back as "" only because ReadTitle terminates the buffer
    // even when it finds nothing.
    std::wstring title()
    {
        wchar_t buffer[1024];
        reader->ReadTitle (buffer, 1024);
        return buffer;
    }
};

// Frame identifiers have three characters in 2.2 and four from 2.3 on.
const char* titleID (int version) { return version == 2 ? "TT2" : "TIT2"; }
} // namespace

TEST (ID3v2Read, TextFramesInEveryEncodingAndVersion)
{
    const std::u32string hello = U"Hello";
    // The last two characters lie outside Latin-1, so this text is paired only with the other
    // encodings; encoding 0 gets the plain one.
    const std::u32string accented = U"Caf\u00E9 \u65E5\u672C";
    struct Case { int version; int encoding; std::u32string text; };
    const Case cases[] = {
        { 2, 0, hello }, { 2, 1, hello }, { 2, 1, accented },
        { 3, 0, hello }, { 3, 1, hello }, { 3, 11, hello }, { 3, 2, hello }, { 3, 1, accented },
        { 4, 0, hello }, { 4, 1, accented }, { 4, 2, accented }, { 4, 3, accented }, { 4, 11, accented },
    };
    for (const auto& c : cases)
    {
        // The offset of 7 makes each case also check that the reader counts positions from the
        // start of the tag and not of the file.
        TagFile file (id3Tag (c.version, { id3Frame (c.version, titleID (c.version), textData (c.encoding, c.text)) }), 7);
        ASSERT_NE (file.reader, nullptr);
        // Copies one code point into one wchar_t, which holds because every character used here
        // lies in the Basic Multilingual Plane.
        const std::wstring expected (c.text.begin(), c.text.end());
        EXPECT_EQ (file.title(), expected) << "version " << c.version << " encoding " << c.encoding;
    }
}

TEST (ID3v2Read, ReaderClassFollowsTheVersion)
{
    const Bytes frame = id3Frame (3, "TIT2", textData (0, U"x"));
    TagFile v22 (id3Tag (2, { id3Frame (2, "TT2", textData (0, U"x")) }));
    EXPECT_EQ (dynamic_cast<CID3v2_3Read*> (v22.reader.get()), nullptr);
    TagFile v23 (id3Tag (3, { frame }));
    // This cast alone does not prove a plain 2.3 reader: the reader of a 2.4 tag passes it too, as
    // the lyrics test below relies on. The next check rules out the 2.4 class.
    EXPECT_NE (dynamic_cast<CID3v2_3Read*> (v23.reader.get()), nullptr);
    EXPECT_EQ (dynamic_cast<CID3v2_4Read*> (v23.reader.get()), nullptr);

    // 2.3 with revision 1 goes to the 2.4 reader, which reads syncsafe frame sizes.
    Bytes revised = id3Tag (3, { id3Frame (4, "TIT2", textData (0, U"Syncsafe")) });
    // Byte 4 is the revision, behind the three letters "ID3" and the major version in byte 3.
    revised[4] = 1;
    TagFile v231 (revised);
    EXPECT_NE (dynamic_cast<CID3v2_4Read*> (v231.reader.get()), nullptr);
    EXPECT_EQ (v231.title(), L"Syncsafe");

    riffolo::test::TempFolder temp;
    const juce::File none = writeFile (temp / "none.bin", Bytes (64, 0));
    // Null is the answer both for a file without an ID3 mark and for an empty path, so callers
    // must test the pointer before using it.
    EXPECT_EQ (CorvalleFileUtil::CreateID3v2ReadObject (wide (none).c_str(), 0), nullptr);
    EXPECT_EQ (CorvalleFileUtil::CreateID3v2ReadObject (L"", 0), nullptr);
}

TEST (ID3v2Read, LongTextIsCutTo511Bytes)
{
    // 600 characters exceed the limit in both encodings. Latin-1 takes one byte each, so 511
    // remain; UTF-16 spends two of the 511 bytes on the byte order mark, and the odd byte of the
    // other 509 is dropped. The 1024 places in title() are enough that the cut is the reader's
    // own.
    const std::u32string longText (600, U'a');
    TagFile latin (id3Tag (3, { id3Frame (3, "TIT2", textData (0, longText)) }));
    EXPECT_EQ (latin.title().size(), 511u);
    TagFile utf16 (id3Tag (3, { id3Frame (3, "TIT2", textData (1, longText)) }));
    EXPECT_EQ (utf16.title().size(), 254u) << "509 bytes after the mark: 254 whole units";
}

TEST (ID3v2Read, GenreTranslation)
{
    // Only a complete reference is translated: "(1" lacks its closing bracket, "((17)" begins with
    // a doubled one and 200 has no name, so all three come back as stored. A bracketed word such
    // as "(Rock)" yields Blues, which is genre number 0, not the word itself.
    struct { const char32_t* stored; const wchar_t* read; } cases[] = {
        { U"(17)", L"Rock" }, { U"(17)Rock", L"Rock" }, { U"((17)", L"((17)" }, { U"(RX)", L"Remix" },
        { U"(CR)", L"Cover" }, { U"(200)", L"(200)" }, { U"(Rock)", L"Blues" }, { U"Rock", L"Rock" }, { U"(1", L"(1" },
        { U"(125)", L"Dance Hall" },
    };
    for (const auto& c : cases)
    {
        TagFile file (id3Tag (3, { id3Frame (3, "TCON", textData (0, c.stored)) }));
        wchar_t genre[64];
        file.reader->ReadGenre (genre, 64);
        EXPECT_STREQ (genre, c.read) << juce::String (juce::CharPointer_UTF32 ((const juce::juce_wchar*) c.stored));
    }
}

TEST (ID3v2Read, FormattedDateAndTime)
{
    struct Case { int version; std::vector<std::pair<const char*, std::u32string>> frames; const wchar_t* date; const wchar_t* time; };
    // TDAT holds day then month, so "0305" becomes 05-03 and "3112" becomes 12-31. TIME has no
    // seconds and gets ":00". Missing parts are filled with blanks so that the separators keep
    // their places, but a year that is not four characters long, such as "99", is passed on alone.
    const Case cases[] = {
        { 3, { { "TYER", U"2010" }, { "TDAT", U"0305" }, { "TIME", U"1412" } }, L"2010-05-03", L"14:12:00" },
        { 3, { { "TYER", U"2010" } }, L"2010-  -  ", L"  :  :  " },
        { 3, { { "TYER", U"99" } }, L"99", L"  :  :  " },
        { 3, {}, L"    -  -  ", L"  :  :  " },
        { 3, { { "TDRC", U"2011" } }, L"2011-  -  ", L"  :  :  " },
        { 4, { { "TDRC", U"2010-05-03T14:12:30" } }, L"2010-05-03", L"14:12:30" },
        { 4, { { "TDRC", U"2010" } }, L"2010-  -  ", L"  :  :  " },
        { 2, { { "TYE", U"1999" }, { "TDA", U"3112" }, { "TIM", U"0930" } }, L"1999-12-31", L"09:30:00" },
    };
    for (const auto& c : cases)
    {
        std::vector<Bytes> frames;
        for (const auto& [id, text] : c.frames)
            frames.push_back (id3Frame (c.version, id, textData (0, text)));
        // The album frame gives the case without date frames something to hold, so its tag is not
        // empty.
        frames.push_back (id3Frame (c.version, c.version == 2 ? "TAL" : "TALB", textData (0, U"pad")));
        TagFile file (id3Tag (c.version, frames));
        wchar_t date[32], time[32];
        // The count is nonzero even when the date is nothing but blanks and dashes, so it does not
        // tell whether a date was stored.
        EXPECT_NE (file.reader->ReadRecDateFormatted (date, 32), 0u);
        file.reader->ReadRecTimeFormatted (time, 32);
        EXPECT_STREQ (date, c.date);
        EXPECT_STREQ (time, c.time);
    }
}

TEST (ID3v2Read, UserTextUrlLyricsAndFlaggedFrames)
{
    // A TXXX frame is an encoding byte, a description, a zero and the value. The album gain is
    // stored ahead of the track gain, so a reader that took the first TXXX without comparing
    // descriptions would return "-3 dB" for the track.
    Bytes txxxOther, txxxGain, uslt, wpub;
    txxxOther.push_back (0);
    append (txxxOther, "REPLAYGAIN_ALBUM_GAIN");
    txxxOther.push_back (0);
    append (txxxOther, "-3 dB");
    txxxGain.push_back (0);
    append (txxxGain, "REPLAYGAIN_TRACK_GAIN");
    txxxGain.push_back (0);
    append (txxxGain, "-6.5 dB");
    // Lyrics carry a three-letter language and a zero-terminated description before the text;
    // neither may show up in the result.
    uslt.push_back (0);
    append (uslt, "eng");
    append (uslt, "desc");
    uslt.push_back (0);
    append (uslt, "line one\nline two");
    // A link frame has no encoding byte: its text starts at once.
    append (wpub, "https://example.org/");
    TagFile file (id3Tag (4, {
        id3Frame (4, "TIT2", textData (0, U"hidden"), 0x01), // data-length indicator: never decoded
        id3Frame (4, "TXXX", txxxOther), id3Frame (4, "TXXX", txxxGain), id3Frame (4, "USLT", uslt),
        id3Frame (4, "WPUB", wpub), id3Frame (4, "TPE1", textData (0, U"After")) }));
    wchar_t text[256];
    EXPECT_EQ (file.reader->ReadTitle (text, 256), 0u);
    file.reader->ReadArtist (text, 256);
    EXPECT_STREQ (text, L"After") << "frames behind a flagged one are still found";
    file.reader->ReadTrackReplayGain (text, 256);
    EXPECT_STREQ (text, L"-6.5 dB");
    file.reader->ReadAlbumReplayGain (text, 256);
    EXPECT_STREQ (text, L"-3 dB");
    // Two TXXX frames are present, but neither has the peak's description, so the result is 0.
    EXPECT_EQ (file.reader->ReadPeakTrackAmplitude (text, 256), 0u);
    // With no buffer the call returns the length needed, without a terminator: 8 + 1 + 8 = 17
    // characters.
    EXPECT_EQ (file.reader->ReadLyrics (nullptr, 0), 17u);
    file.reader->ReadLyrics (text, 256);
    EXPECT_STREQ (text, L"line one\nline two");
    auto* v23 = dynamic_cast<CID3v2_3Read*> (file.reader.get());
    ASSERT_NE (v23, nullptr);
    v23->ReadPublisherOfficialWebsite (text, 256);
    EXPECT_STREQ (text, L"https://example.org/");
}

TEST (ID3v2Read, CompressedFrameIsSteppedOverByItsSize)
{
    // In 2.3 the decompressed-size field counts in the frame size: stepping by the size
    // alone lands on the next frame.
    Bytes compressed = { 0, 0, 0, 40 };
    append (compressed, "zlib data that is never decoded");
    // Flag 0x80 marks the first frame as compressed, so it gives no title. A reader that added the
    // four bytes of the size field to the frame size would land inside TPE1 and miss the artist.
    TagFile file (id3Tag (3, { id3Frame (3, "TIT2", compressed, 0x80), id3Frame (3, "TPE1", textData (0, U"Next")) }));
    wchar_t text[64];
    EXPECT_EQ (file.reader->ReadTitle (text, 64), 0u);
    file.reader->ReadArtist (text, 64);
    EXPECT_STREQ (text, L"Next");
}

TEST (ID3v2Read, UnsynchronisedTagYieldsNothing)
{
    // Header flag 0x80 means the whole tag is unsynchronised. The factory still returns a reader,
    // but it finds no frames, so the date shows only its blank pattern.
    TagFile file (id3Tag (3, { id3Frame (3, "TIT2", textData (0, U"x")) }, 0x80));
    ASSERT_NE (file.reader, nullptr);
    EXPECT_EQ (file.title(), L"");
    wchar_t date[16];
    file.reader->ReadRecDateFormatted (date, 16);
    EXPECT_STREQ (date, L"    -  -  ");
}

TEST (ID3v2Read, ExtendedHeaderIsSkipped)
{
    Bytes tag3 = id3Tag (3, { id3Frame (3, "TIT2", textData (0, U"Three")) }, 0x40);
    // In 2.3 the extended header's size leaves out its own four bytes, so a 6 means ten bytes in
    // all. In 2.4 it counts them, so the 6 further down covers the whole six bytes.
    const Bytes ext3 = { 0, 0, 0, 6, 0, 0, 0, 0, 0, 0 };
    tag3.insert (tag3.begin() + 10, ext3.begin(), ext3.end());
    // Byte 9 is the lowest syncsafe byte of the tag size. Adding to it directly works only while
    // the sum stays below 128; a longer tag would need a carry into byte 8.
    tag3[9] = (unsigned char) (tag3[9] + ext3.size());
    EXPECT_EQ (TagFile (tag3).title(), L"Three");

    Bytes tag4 = id3Tag (4, { id3Frame (4, "TIT2", textData (0, U"Four")) }, 0x40);
    const Bytes ext4 = { 0, 0, 0, 6, 1, 0 };
    tag4.insert (tag4.begin() + 10, ext4.begin(), ext4.end());
    tag4[9] = (unsigned char) (tag4[9] + ext4.size());
    EXPECT_EQ (TagFile (tag4).title(), L"Four");
}

TEST (ID3v2Read, PicturesOfVersions22And23)
{
    const Bytes jpeg = fakeJpeg (300);
    // The picture frame is an encoding byte, the MIME type with its zero, picture type 3 for the
    // front cover, an empty description and then the image bytes.
    Bytes apic = { 0 };
    append (apic, "image/jpeg");
    apic.push_back (0);
    apic.push_back (3);
    apic.push_back (0);
    append (apic, jpeg.data(), jpeg.size());
    Bytes flagged = apic;
    TagFile v23 (id3Tag (3, { id3Frame (3, "APIC", flagged, 0x40), id3Frame (3, "APIC", apic) }));
    EXPECT_EQ (v23.reader->ReadImageFrontCover (nullptr, 0), 300u);
    std::vector<unsigned char> buffer (300);
    EXPECT_EQ (v23.reader->ReadImageFrontCover (buffer.data(), 300), 300u);
    EXPECT_EQ (buffer, jpeg);
    // One byte less than the 300 needed returns 0 and no partial picture. The 0xEE filling makes
    // the zeroing visible.
    std::vector<unsigned char> small (299, 0xEE);
    EXPECT_EQ (v23.reader->ReadImageFrontCover (small.data(), 299), 0u);
    EXPECT_EQ (small, std::vector<unsigned char> (299, 0)) << "a too small buffer is zeroed";

    // Version 2.2 stores a three-letter format with no terminator in place of the MIME type; type
    // and description follow as in APIC.
    Bytes pic = { 0 };
    append (pic, "PNG");
    pic.push_back (3);
    pic.push_back (0);
    const Bytes png = fakePng (40);
    append (pic, png.data(), png.size());
    Bytes gif = { 0 };
    append (gif, "GIF");
    gif.push_back (3);
    gif.push_back (0);
    append (gif, "GIF89a");
    TagFile v22 (id3Tag (2, { id3Frame (2, "PIC", gif), id3Frame (2, "PIC", pic) }));
    EXPECT_EQ (v22.reader->ReadImageFrontCover (nullptr, 0), 40u) << "a GIF picture is passed over";
}

TEST (ID3v2Read, SizesClaimedBeyondTheFileAreClamped)
{
    // A frame that claims 16 MiB inside a tag that claims 200 MiB, in a short file.
    Bytes apic = { 0 };
    append (apic, "image/png");
    apic.push_back (0);
    apic.push_back (3);
    apic.push_back (0);
    const Bytes png = fakePng (64);
    append (apic, png.data(), png.size());
    Bytes frame;
    append (frame, "APIC");
    be (frame, 16u << 20, 4);
    frame.push_back (0);
    frame.push_back (0);
    append (frame, apic.data(), apic.size());
    Bytes tag;
    append (tag, "ID3");
    tag.push_back (3);
    tag.push_back (0);
    tag.push_back (0);
    syncsafe (tag, 200u << 20);
    append (tag, frame.data(), frame.size());
    // TagFile would not do here: its trailing text would lie inside the claimed sizes and count as
    // picture bytes, giving more than 64.
    riffolo::test::TempFolder temp;
    const juce::File file = writeFile (temp / "big.bin", tag);
    std::unique_ptr<CID3v2Read> reader (CorvalleFileUtil::CreateID3v2ReadObject (wide (file).c_str(), 0));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->ReadImageFrontCover (nullptr, 0), 64u) << "only the bytes really in the file";
}

TEST (ID3v2Import, FillsTheRecordAndLeavesUntouchedFields)
{
    // There is no artist frame, so the value set beforehand must survive the import. TCOM is
    // present, yet Composer is expected to stay empty: the text import does not fill that field.
    TagFile v24 (id3Tag (4, { id3Frame (4, "TIT2", textData (3, U"T")), id3Frame (4, "TPUB", textData (0, U"Pub")),
                              id3Frame (4, "TSRC", textData (0, U"ISRC1")), id3Frame (4, "TCOM", textData (0, U"C")) }));
    MetadataTag tag;
    tag.SetMetadataTextW (MetadataTag::Artist, L"kept", false);
    tag.ImportID3v2TextFrames (v24.reader.get());
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::Title), L"T");
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::Artist), L"kept");
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::Publisher), L"Pub");
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::ISRC), L"ISRC1");
    EXPECT_TRUE (tag.IsEmpty (MetadataTag::Composer));

    TagFile v22 (id3Tag (2, { id3Frame (2, "TT2", textData (0, U"two")) }));
    MetadataTag old;
    old.ImportID3v2TextFrames (v22.reader.get());
    // A 2.2 reader is not a CID3v2_3Read, which declares the link method used above, so the link
    // import has to accept a reader without it.
    old.ImportID3v2URLLinkFrames (v22.reader.get());
    EXPECT_EQ (old.GetMetadataTextW (MetadataTag::Title), L"two");
    EXPECT_TRUE (old.IsEmpty (MetadataTag::Publisher));
}

TEST (ID3v2_3Create, FrameBytes)
{
    CID3v2_3Create empty;
    // The ten header bytes are already in the buffer while the filled size is 0, so the size, not
    // the buffer, tells whether there is anything to write.
    EXPECT_EQ (empty.GetBufFilledSize(), 0u);
    const Bytes header = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ (Bytes (empty.GetBufferPtr(), empty.GetBufferPtr() + 10), header);

    CID3v2_3Create tag;
    // The setter returns the size of the frames: 10 header bytes, the encoding byte, five letters
    // and a terminator make 17. The filled size adds the tag header and comes to 27.
    EXPECT_EQ (tag.SetTitle (L"Hello"), 17u);
    const Bytes expected = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 17, 'T', 'I', 'T', '2', 0, 0, 0, 7, 0, 0, 0,
                             'H', 'e', 'l', 'l', 'o', 0 };
    ASSERT_EQ (tag.GetBufFilledSize(), expected.size());
    EXPECT_EQ (Bytes (tag.GetBufferPtr(), tag.GetBufferPtr() + expected.size()), expected);

    CID3v2_3Create utf;
    utf.SetTitle (L"\u00E9\n");
    // Skips the tag header and the frame header, ten bytes each. The accented letter turns the
    // text into little-endian UTF-16 with a byte order mark, where "Hello" above stays at one byte
    // per letter.
    const Bytes data (utf.GetBufferPtr() + 20, utf.GetBufferPtr() + utf.GetBufFilledSize());
    EXPECT_EQ (data, (Bytes { 1, 0xFF, 0xFE, 0xE9, 0, '\n', 0, 0, 0 }));

    CID3v2_3Create gain;
    gain.SetTrackReplayGain (L"-6.5 dB");
    // From the frame's start, byte 8 is the first flag byte. The description begins at 11, behind
    // the header and the encoding byte; its 21 letters and a zero put the value at 33.
    const unsigned char* p = gain.GetBufferPtr() + 10;
    EXPECT_EQ (std::string ((const char*) p, 4), "TXXX");
    EXPECT_EQ (p[8], 0x40);
    EXPECT_EQ (std::string ((const char*) p + 11, 21), "REPLAYGAIN_TRACK_GAIN");
    EXPECT_EQ (std::string ((const char*) p + 33, 7), "-6.5 dB");

    // A refused frame returns 0 and leaves the tag empty, whether for a non-ASCII letter in a link
    // or for an image that is a GIF.
    CID3v2_3Create refused;
    EXPECT_EQ (refused.SetPublisherOfficialWebsite (L"http://\u00E9.org"), 0u);
    const unsigned char gifBytes[] = "GIF89a-not-a-cover";
    EXPECT_EQ (refused.SetImageFrontCover (gifBytes, sizeof (gifBytes)), 0u);
    EXPECT_EQ (refused.GetBufFilledSize(), 0u);

    CID3v2_3Create big;
    // The frame takes 10 + 1 + 300 + 1 = 312 bytes, more than one syncsafe byte can hold. At seven
    // bits a byte the size is 0, 0, 2, 56, and no byte may have its top bit set.
    big.SetAlbum (std::wstring (300, L'x').c_str());
    for (int i = 6; i < 10; ++i)
        EXPECT_LT (big.GetBufferPtr()[i], 0x80);
}

TEST (ID3v2_3Create, ExportOfACleanedRecordRoundTrips)
{
    MetadataTag record;
    record.SetMetadataTextW (MetadataTag::Title, L"T\u00EFtle", false);
    record.SetMetadataTextW (MetadataTag::Genre, L"Rock", false);
    record.SetMetadataTextW (MetadataTag::PublisherOfficialWebsite, L"http://pub.example", false);
    CID3v2_3Create builder;
    record.ExportID3v2TextFrames (&builder);
    record.ExportID3v2URLLinkFrames (&builder);
    const Bytes bytes (builder.GetBufferPtr(), builder.GetBufferPtr() + builder.GetBufFilledSize());
    std::vector<std::string> ids;
    // Steps from frame to frame, starting behind the tag header. Frame sizes in 2.3 are plain
    // big-endian numbers and leave out the ten-byte frame header, which is therefore added.
    for (size_t pos = 10; pos + 10 <= bytes.size();)
    {
        ids.emplace_back ((const char*) &bytes[pos], 4);
        pos += 10 + ((size_t) bytes[pos + 4] << 24 | (size_t) bytes[pos + 5] << 16 | (size_t) bytes[pos + 6] << 8 | bytes[pos + 7]);
    }
    // The date and time frames appear although the record was given none. The link comes last
    // because its export was called second.
    EXPECT_EQ (ids, (std::vector<std::string> { "TIT2", "TCON", "TYER", "TDAT", "TIME", "WPUB" }));

    TagFile file (bytes);
    MetadataTag back;
    back.ImportID3v2TextFrames (file.reader.get());
    back.ImportID3v2URLLinkFrames (file.reader.get());
    EXPECT_EQ (back.GetMetadataTextW (MetadataTag::Title), L"T\u00EFtle");
    EXPECT_EQ (back.GetMetadataTextW (MetadataTag::Genre), L"Rock");
    EXPECT_EQ (back.GetMetadataTextW (MetadataTag::PublisherOfficialWebsite), L"http://pub.example");
}

TEST (ID3v2_3Create, DateAndTimeFrames)
{
    CID3v2_3Create full;
    full.SetRecDateFormatted (L"2010-05-03");
    full.SetRecTimeFormatted (L"14:12:30");
    TagFile file (Bytes (full.GetBufferPtr(), full.GetBufferPtr() + full.GetBufFilledSize()));
    wchar_t text[32];
    // The date is split into a year frame and a day-month frame, hence "0305"; the seconds of the
    // time are not stored.
    file.reader->ReadRecDate (text, 32);
    EXPECT_STREQ (text, L"0305");
    file.reader->ReadRecTime (text, 32);
    EXPECT_STREQ (text, L"1412");
    CID3v2_3Create yearOnly;
    // A date without a day still writes a frame, but no day-month frame, so the nonzero result
    // does not mean the full date was stored.
    EXPECT_GT (yearOnly.SetRecDateFormatted (L"2010-05"), 0u);
    TagFile year (Bytes (yearOnly.GetBufferPtr(), yearOnly.GetBufferPtr() + yearOnly.GetBufFilledSize()));
    EXPECT_EQ (year.reader->ReadRecDate (text, 32), 0u);
}

TEST (ID3v1, FieldsAndFileRules)
{
    riffolo::test::TempFolder temp;
    // The fixed layout puts the title at 3, the artist at 33, the year at 93, the track at 126 and
    // the genre at 127. The title fills all 30 places and so has no terminator of its own.
    Bytes tag (128, 0);
    std::memcpy (tag.data(), "TAG", 3);
    std::memcpy (tag.data() + 3, "A title of exactly thirty chrs", 30);
    std::memcpy (tag.data() + 33, "Artist   ", 9);
    std::memcpy (tag.data() + 93, "1999", 4);
    tag[126] = 7;
    tag[127] = 17;
    Bytes file (500, 0);
    append (file, tag.data(), tag.size());
    CID3v1FileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (writeFile (temp / "v1.mp3", file)).c_str()), 0);
    char text[32];
    using Field = unsigned int (CID3v1::*) (char*, unsigned int) const;
    // The capacity counts the terminator, so 10 leaves nine letters. Trailing blanks are trimmed,
    // which also shortens the date pattern compared with the ID3v2 one.
    const struct { Field read; unsigned int capacity; const char* expected; } fieldCases[] = {
        { &CID3v1::GetSongTitle, 32, "A title of exactly thirty chrs" },
        { &CID3v1::GetSongTitle, 10, "A title o" },
        { &CID3v1::GetArtist, 32, "Artist" },
        { &CID3v1::GetRecDateFormatted, 32, "1999-  -" },
        { &CID3v1::GetAlbumTrack, 32, "7" },
        { &CID3v1::GetGenre, 32, "Rock" },
    };
    for (const auto& c : fieldCases)
    {
        (reader.*c.read) (text, c.capacity);
        EXPECT_STREQ (text, c.expected);
    }

    CID3v1 fields;
    // Track 0 means no track, genre 200 has no name, and a year of two digits is replaced by
    // blanks, unlike in the 2.3 reader, which passes "99" on.
    tag[126] = 0;
    tag[127] = 200;
    std::memcpy (tag.data() + 93, "99  ", 4);
    ASSERT_TRUE (fields.SetID3v1Tag (tag.data()));
    EXPECT_EQ (fields.GetAlbumTrack (text, 32), 0u);
    EXPECT_EQ (fields.GetGenre (text, 32), 0u);
    fields.GetRecDateFormatted (text, 32);
    EXPECT_STREQ (text, "    -  -");

    // 127 bytes are one short of a whole tag. The code differs from that of a missing file, and
    // the reader is reused after its earlier success.
    EXPECT_EQ (reader.OpenFile (wide (writeFile (temp / "short.mp3", Bytes (127, 'T'))).c_str()), 4);
    EXPECT_EQ (reader.OpenFile (L"/nonexistent.mp3"), 2);
}
