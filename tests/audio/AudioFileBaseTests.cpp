/*
 * Tests the parts beneath the audio readers and writers: chunk search, file access, the write
 * buffer, markers and tag text. The chunk search runs on small hand-made images through a subclass
 * that opens a file without parsing it. The other tests use their class directly and concentrate
 * on the edges, such as positions past the end, missing files, indices outside the list and blank
 * values.
 */
#include "AudioTestUtil.h"
#include "support/TempFolder.h"

#include "audio/file/CBinaryFile64.h"
#include "audio/file/CBinaryFileWriteBuffer.h"
#include "audio/file/CMarker.h"
#include "audio/file/CWavFileRead.h"
#include "audio/file/MetadataTag.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
// A peer over a RIFF byte image, to drive the chunk search directly.
class RiffPeer : public CWavFileRead
{
public:
    using CWavFileRead::FindChunk8;
    using CWavFileRead::FindChunk8WithType;
    // Puts the file straight into m_pFile and skips OpenFile, so an image may consist of bare
    // chunks with no RIFF header in front.
    bool open (const juce::File& file)
    {
        CBinaryFile64Base::Factory factory (false, wide (file).c_str());
        m_pFile = factory.create();
        return m_pFile != nullptr;
    }
};
} // namespace

TEST (ChunkSearch, StepsOverOddChunksAndStopsAtZeroSize)
{
    riffolo::test::TempFolder temp;
    Bytes image;
    // "odd " takes 8 + 3 bytes and a pad byte, 12 in all. "want" follows at 12, "zero" at 24 and
    // "late" at 32. A search that forgot the pad byte would look for the next header at 11.
    append (image, riffChunk ("odd ", Bytes (3, 0xAA)).data(), 12);
    const Bytes wanted = riffChunk ("want", Bytes (4, 1));
    append (image, wanted.data(), wanted.size());
    append (image, riffChunk ("zero", {}).data(), 8);
    append (image, riffChunk ("late", Bytes (2, 2)).data(), 10);
    RiffPeer peer;
    ASSERT_TRUE (peer.open (writeFile (temp / "chunks.bin", image)));

    // The result is the size of the chunk with its header, 8 + 4, and not its position, which
    // happens to be 12 as well. A limit of -1 means none.
    EXPECT_EQ (peer.FindChunk8 ("want", -1), 12);
    EXPECT_EQ (peer.Tell(), 12) << "positioned at the found chunk's header";
    // The search starts at the current position, so it has to be set back before the next one.
    peer.Seek (0, 0);
    EXPECT_EQ (peer.FindChunk8 ("late", -1), 0) << "a zero-size chunk ends the search";
    EXPECT_EQ (peer.Tell(), 0) << "a failed search leaves the position where it began";
    peer.Seek (0, 0);
    // The limit of 12 ends the search just where "want" begins.
    EXPECT_EQ (peer.FindChunk8 ("want", 12), 0) << "the limit bounds the search";
}

TEST (ChunkSearch, FindsInfoListBehindOtherLists)
{
    riffolo::test::TempFolder temp;
    Bytes adtl, info;
    append (adtl, "adtl");
    append (adtl, riffChunk ("labl", Bytes (5, 0)).data(), 14);
    append (info, "INFO");
    append (info, riffChunk ("INAM", { 'x', 0 }).data(), 10);
    Bytes image = riffChunk ("LIST", adtl);
    const Bytes list = riffChunk ("LIST", info);
    append (image, list.data(), list.size());
    RiffPeer peer;
    ASSERT_TRUE (peer.open (writeFile (temp / "lists.bin", image)));
    // Here size and position differ: the INFO list is 22 bytes long and starts at 26, behind the
    // "adtl" list. The type after the header is compared too, otherwise the first "LIST" would
    // match.
    EXPECT_EQ (peer.FindChunk8WithType ("LIST", "INFO", -1), (long long) list.size());
    EXPECT_EQ (peer.Tell(), (long long) (image.size() - list.size()));
}

TEST (BinaryFile, JumpIsClampedToTheFile)
{
    riffolo::test::TempFolder temp;
    CBinaryFile64 file;
    ASSERT_GE (file.Open (wide (writeFile (temp / "ten.bin", Bytes (10, 0))).c_str()), 0);
    // Jump moves relative to the current position and returns the new one: 0 + 25 is held at the
    // size, 10, and 10 - 40 at 0.
    EXPECT_EQ (file.Jump (25), 10);
    EXPECT_EQ (file.Jump (-40), 0);
    EXPECT_EQ (file.GetFileSize(), 10);
    // Room for ten characters of date and eight of time, each with its terminator.
    char date[11], time[9];
    EXPECT_TRUE (file.GetFileTimeStamp (date, time));
    EXPECT_EQ (date[4], '-');
    EXPECT_EQ (time[2], ':');
}

// The path as opened, wide and as UTF-8 bytes alike, letters beyond ASCII included.
TEST (BinaryFile, AnOpenFileGivesItsPathWideAndAsUtf8)
{
    riffolo::test::TempFolder temp;
    // CharPointer_UTF8 is needed because juce expects a plain narrow literal to be ASCII.
    const auto path = writeFile (temp / juce::CharPointer_UTF8 ("r\xc3\xa9sum\xc3\xa9.bin"), Bytes (4, 0));
    CBinaryFile64 file;
    ASSERT_GE (file.Open (wide (path).c_str()), 0);
    EXPECT_EQ (file.GetFilePathW(), wide (path));
    EXPECT_EQ (file.GetFilePath(), path.getFullPathName().toStdString());
}

TEST (BinaryFile, MissingFileFailsToOpen)
{
    CBinaryFile64 file;
    EXPECT_EQ (file.Open (L"/nonexistent/folder/file.wav"), -1);
    EXPECT_TRUE (file.GetFilePathW().empty());
    char date[11], time[9];
    EXPECT_FALSE (file.GetFileTimeStamp (date, time));
    // On failure the date buffer is still filled, with the blank form, so a caller can show it.
    EXPECT_STREQ (date, "    -  -  ");
}

TEST (WriteBuffer, SeekStopsAtEndAndWritesOverwriteThenExtend)
{
    CBinaryFileWriteBuffer buffer;
    buffer.Write ("abcd", 4);
    // Seeking past the end stops at the end, so no gap of undefined bytes can arise.
    EXPECT_EQ (buffer.Seek (100), 4u);
    buffer.Seek (2);
    // Starting at 2, the three bytes replace "cd" and extend the content by one, to 5.
    buffer.Write ("XYZ", 3);
    EXPECT_EQ (buffer.GetBufFilledSize(), 5u);
    EXPECT_EQ (std::string ((const char*) buffer.GetBufferPtr(), 5), "abXYZ");
    buffer.MoveToEnd();
    // Big-endian gives 01 02 at positions 5 and 6, WriteData gives 02 01 at 7 and 8.
    buffer.WriteDataBigEndian (0x0102, 2);
    buffer.WriteData (0x0102, 2);
    EXPECT_EQ (buffer.GetBufferPtr()[5], 1);
    EXPECT_EQ (buffer.GetBufferPtr()[7], 2);
}

TEST (Marker, IndexOfTime)
{
    CMarker markers;
    EXPECT_EQ (markers.TimeToMarkerIndex (1.0), -1);
    markers.SetMarkers ({ 1.0, 2.0, 3.0 });
    // The index is that of the last marker at or before the time. A time ahead of the first marker
    // gives -1, one past the end stays on the last.
    struct { double time; int index; } cases[] = { { 0.5, -1 }, { 1.0, 0 }, { 2.5, 1 }, { 3.0, 2 }, { 9.0, 2 } };
    for (const auto& c : cases)
        EXPECT_EQ (markers.TimeToMarkerIndex (c.time), c.index) << c.time;
    EXPECT_EQ (markers.GetMarkerTimeSecond (-1), 0.0);
    EXPECT_EQ (markers.GetMarkerTimeSecond (3), 0.0);
}

TEST (MetadataTag, ClearedValuesTrimAndDateAvailability)
{
    MetadataTag tag;
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::RecDate), L"    -  -  ");
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::RecTime), L"  :  :  ");
    EXPECT_TRUE (tag.IsRecDateAvailable());
    tag.SetMetadataTextW (MetadataTag::Title, L"Song   ", true);
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::Title), L"Song");
    // Trimming takes trailing spaces alone. The tab at the end stops it, so the space before the
    // tab stays too.
    tag.SetMetadataTextW (MetadataTag::Title, L"Song \t", true);
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::Title), L"Song \t");
    tag.SetMetadataTextW (MetadataTag::Title, L"   ", true);
    EXPECT_TRUE (tag.IsEmpty (MetadataTag::Title));
    tag.SetMetadataText (MetadataTag::Artist, "Caf\xC3\xA9", false);
    EXPECT_EQ (tag.GetMetadataTextW (MetadataTag::Artist), L"Caf\u00E9");

    // Fewer than four characters or a leading minus make the date unavailable. Digits are not
    // required, so "abcd" passes, as does the blank form above.
    struct { const wchar_t* date; bool available; } dates[] = {
        { L"", false }, { L"199", false }, { L"-500", false }, { L"2010-05-03", true }, { L"abcd", true },
    };
    for (const auto& d : dates)
    {
        tag.SetMetadataTextW (MetadataTag::RecDate, d.date, false);
        EXPECT_EQ (tag.IsRecDateAvailable(), d.available) << juce::String (d.date);
    }
}
