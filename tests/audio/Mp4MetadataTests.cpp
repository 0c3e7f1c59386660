/*
 * Assembles small MP4 box trees in memory and checks which metadata the reader finds in them. The
 * helpers nest from the inside out: a value goes into a data box, that into a named item, the
 * items into an ilst, and the movie around it supplies the path that leads there. One test reads a
 * sound tree from memory and from a file, the other runs damaged or empty trees through the same
 * calls.
 */
#include "AudioTestUtil.h"
#include "support/TempFolder.h"

#include "audio/file/ItunesMP4MetadataRead.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
// The eight bytes before the value are the type, in the fourth byte, and four zeros; 1 marks text,
// 13 JPEG and 14 PNG.
Bytes data (unsigned char type, const Bytes& value)
{
    Bytes body = { 0, 0, 0, type, 0, 0, 0, 0 };
    append (body, value.data(), value.size());
    return box ("data", body);
}

Bytes text (const char* s)
{
    return Bytes (s, s + std::strlen (s));
}

Bytes movie (const Bytes& ilst)
{
    // The meta box has four bytes of version and flags before its first child, unlike the plain
    // containers around it.
    const Bytes meta = box ("meta", concat ({ Bytes (4, 0), box ("hdlr", Bytes (25, 0)), ilst }));
    return concat ({ box ("ftyp", text ("M4A \0\0\0\0")), box ("moov", concat ({ box ("mvhd", Bytes (100, 0)), box ("udta", meta) })) });
}
} // namespace

TEST (Mp4Metadata, ItemsOfTextTypeAndTheCover)
{
    const Bytes png = fakePng (321);
    // Names such as "\xA9" "ART" are split because a hex escape takes in every hex digit that
    // follows, here the A.
    const Bytes ilst = box ("ilst", concat ({
        box ("\xA9nam", data (1, text ("Title"))), box ("\xA9" "ART", data (1, text ("Artist"))),
        box ("\xA9" "alb", data (1, text ("Album"))), box ("\xA9" "day", data (1, text ("2019"))),
        box ("trkn", data (0, { 0, 0, 0, 3, 0, 9, 0, 0 })), box ("\xA9wrt", data (1, text ("Composer"))),
        box ("covr", data (14, png)), box ("\xA9lyr", data (1, text ("la la"))) }));
    const Bytes file = movie (ilst);
    ItunesMP4MetadataRead reader;
    ASSERT_TRUE (reader.OpenMemory (file.data(), file.size()));
    EXPECT_TRUE (reader.FoundMetadata());
    std::string s;
    reader.GetTitle (s);
    EXPECT_EQ (s, "Title");
    reader.GetArtist (s);
    EXPECT_EQ (s, "Artist");
    reader.GetAlbum (s);
    EXPECT_EQ (s, "Album");
    reader.GetYear (s);
    EXPECT_EQ (s, "2019");
    reader.GetComposer (s);
    EXPECT_EQ (s, "Composer");
    reader.GetLyrics (s);
    EXPECT_EQ (s, "la la");
    // The string still holds the lyrics, so the getter must clear it when the item is not text.
    reader.GetTrkNum (s);
    EXPECT_EQ (s, "") << "a binary track number is not text";
    ItunesMP4MetadataRead::Picture picture;
    reader.GetPicture (picture);
    EXPECT_EQ (picture.dataType, 14u);
    EXPECT_EQ (picture.bytes, png);

    riffolo::test::TempFolder temp;
    ItunesMP4MetadataRead fromFile;
    ASSERT_TRUE (fromFile.OpenFile (wide (writeFile (temp / "m.m4a", file)).c_str()));
    fromFile.GetTitle (s);
    EXPECT_EQ (s, "Title");
    EXPECT_FALSE (fromFile.OpenFile (L"/nonexistent.m4a"));
}

TEST (Mp4Metadata, DamagedAndEmptyTrees)
{
    struct Case { const char* name; Bytes file; bool found; const char* title; };
    Bytes oversized = box ("ilst", concat ({ box ("\xA9nam", data (1, text ("Before"))), box ("\xA9" "ART", data (1, text ("x"))) }));
    // The list header takes 8 bytes and the first item 8 + 8 + 8 + 6 = 30, so byte 38 is the top
    // byte of the second item's size.
    oversized[38] = 0x7F; // the second item claims more than its list holds
    Bytes hugePicture = box ("ilst", box ("covr", data (13, fakeJpeg (64))));
    hugePicture[8 + 8 + 3] = 0x00;
    hugePicture[8 + 8 + 0] = 0x10; // the data box claims 256 MiB
    // The flag reports whether the tree could be walked, not whether it held items: a movie
    // without udta counts as found. A title read before the damage stays available although the
    // flag is false.
    const Case cases[] = {
        { "zero size", Bytes (64, 0), false, "" },
        { "no udta", concat ({ box ("ftyp", text ("isom")), box ("moov", box ("mvhd", Bytes (100, 0))) }), true, "" },
        { "empty udta", concat ({ box ("moov", box ("udta", {})) }), true, "" },
        { "oversized item", movie (oversized), false, "Before" },
        { "oversized picture", movie (hugePicture), false, "" },
        { "not mp4", text ("RIFF....WAVEfmt "), false, "" },
        { "empty picture", movie (box ("ilst", box ("covr", data (13, {})))), true, "" },
    };
    for (const auto& c : cases)
    {
        ItunesMP4MetadataRead reader;
        reader.OpenMemory (c.file.data(), c.file.size());
        EXPECT_EQ (reader.FoundMetadata(), c.found) << c.name;
        std::string title;
        reader.GetTitle (title);
        EXPECT_EQ (title, c.title) << c.name;
        ItunesMP4MetadataRead::Picture picture;
        reader.GetPicture (picture);
        EXPECT_TRUE (picture.bytes.empty()) << c.name;
    }
}
