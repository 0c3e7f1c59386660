/*
 * Checks reading and writing of AIFF files and of their little-endian "sowt" variant. Reader tests
 * build complete files in memory, with chosen form type, format fields and sample offset, write
 * them to a temporary folder and open them with both readers. Writer tests go the other way: they
 * write samples and tags, check header fields at fixed byte positions, then read the file back and
 * compare samples, text and picture. The 80-bit sample rate conversion, which the file builder
 * also uses, has a test of its own.
 */
#include "AudioTestUtil.h"
#include "PcmWriteChecks.h"
#include "support/TempFolder.h"

#include "audio/file/CAiffFileRead.h"
#include "audio/file/CAiffFileWrite.h"
#include "audio/file/CID3v2_3Create.h"
#include "base/CDataUtil.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
// Builds a FORM image with COMM first, then SSND, then the extra chunks as given. The frame count
// is written as passed and not compared with the audio size, so callers must keep the two in step.
// A compression type lengthens COMM from 18 to 24 bytes.
Bytes aiffImage (const char* formType, int channels, int frames, int bits, unsigned int rate, const Bytes& audio,
                 const char* compression = nullptr, unsigned int ssndOffset = 0, const std::vector<Bytes>& extra = {})
{
    Bytes comm;
    be (comm, (uint64_t) channels, 2);
    be (comm, (uint64_t) frames, 4);
    be (comm, (uint64_t) bits, 2);
    unsigned char rateBytes[10];
    CAiffFormat::EncodeExtended (rate, rateBytes);
    append (comm, rateBytes, 10);
    if (compression != nullptr)
    {
        append (comm, compression, 4);
        // An empty compression name: a length byte of zero, then a pad byte that keeps the chunk
        // even.
        comm.push_back (0);
        comm.push_back (0);
    }
    Bytes ssnd;
    be (ssnd, ssndOffset, 4);
    be (ssnd, 0, 4);
    // The filler is not zero, so a reader that ignored the offset would return wrong samples
    // instead of silence.
    ssnd.insert (ssnd.end(), ssndOffset, 0xEE);
    append (ssnd, audio.data(), audio.size());
    Bytes body;
    append (body, formType, 4);
    const Bytes c = iffChunk ("COMM", comm);
    const Bytes s = iffChunk ("SSND", ssnd);
    append (body, c.data(), c.size());
    append (body, s.data(), s.size());
    for (const auto& e : extra)
        append (body, e.data(), e.size());
    return iffChunk ("FORM", body);
}
} // namespace

TEST (AiffFormat, ExtendedRateEncodesAnyIntegerRate)
{
    unsigned char bytes[10];
    CAiffFormat::EncodeExtended (44100, bytes);
    // The exponent is biased by 16383. 44100 lies between 2^15 and 2^16, so it becomes 16383 + 15
    // = 0x400E, and the mantissa starts with 44100 itself, 0xAC44, as its top bit is already set.
    EXPECT_EQ (CDataUtil::BigEndian (bytes, 4), 0x400EAC44u);
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ (bytes[i], 0);
    for (const unsigned int rate : { 8000u, 11025u, 22050u, 44100u, 48000u, 96000u, 192000u, 384000u, 12345u })
    {
        CAiffFormat::EncodeExtended (rate, bytes);
        EXPECT_EQ (CAiffFormat::DecodeExtended (bytes), rate);
    }
    // Zero has no leading one bit to shift to the top of the mantissa, so it is a case apart from
    // the rates above.
    CAiffFormat::EncodeExtended (0, bytes);
    EXPECT_EQ (CAiffFormat::DecodeExtended (bytes), 0u);
}

TEST (AiffRead, FormatAcceptance)
{
    riffolo::test::TempFolder temp;
    // The last two fields are the results expected from OpenFile of the two readers: 0 for opened,
    // 3 for the right form type with a format the reader does not take, 4 for a file of another
    // kind. A plain AIFF is thus 4 for the sowt reader, whatever its bit depth.
    struct Case { const char* name; const char* form; int channels; int bits; const char* compression; int aiff; int sowt; };
    const Case cases[] = {
        { "16-bit stereo", "AIFF", 2, 16, nullptr, 0, 4 },
        { "24-bit stereo", "AIFF", 2, 24, nullptr, 0, 4 },
        { "8-bit", "AIFF", 2, 8, nullptr, 3, 4 },
        { "32-bit", "AIFF", 2, 32, nullptr, 3, 4 },
        { "six channels", "AIFF", 6, 16, nullptr, 3, 4 },
        { "sowt", "AIFC", 2, 16, "sowt", 4, 0 },
        { "NONE", "AIFC", 2, 16, "NONE", 4, 3 },
    };
    for (const auto& c : cases)
    {
        // 96 bytes are enough for 4 frames in each case; the largest, six channels of 16 bits,
        // needs 48.
        const juce::File file = writeFile (temp / "a.aif", aiffImage (c.form, c.channels, 4, c.bits, 22050, Bytes (96, 0), c.compression));
        CAiffFileRead aiff;
        CAifcSowtFileRead sowt;
        EXPECT_EQ (aiff.OpenFile (wide (file).c_str()), c.aiff) << c.name;
        EXPECT_EQ (sowt.OpenFile (wide (file).c_str()), c.sowt) << c.name;
        if (c.aiff == 0)
        {
            EXPECT_EQ (aiff.GetSampleRate(), 22050u);
        }
    }

    // Files too short for a header are not AIFF at all, for a fresh reader and a used one.
    const juce::File good = writeFile (temp / "good.aif", aiffImage ("AIFF", 2, 4, 16, 22050, Bytes (96, 0), nullptr));
    // The longest of these has 10 bytes and breaks off inside the form type, which ends at byte
    // 12.
    for (const auto& bytes : { Bytes(), Bytes { 'F', 'O', 'R', 'M' }, Bytes { 'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I' } })
    {
        const juce::File shortFile = bytes.empty() ? temp / "empty.aif" : writeFile (temp / "short.aif", bytes);
        // appendData writes nothing when given no bytes, so writeFile would leave no file here.
        // Creating it keeps this a test of an empty file and not of a missing one.
        if (bytes.empty())
        {
            ASSERT_TRUE (shortFile.create().wasOk());
        }
        CAiffFileRead fresh, used;
        CAifcSowtFileRead sowt;
        // Opening a good file first gives the reader state that could leak: nothing kept from it
        // may make the short file pass.
        ASSERT_EQ (used.OpenFile (wide (good).c_str()), 0);
        used.CloseFile();
        EXPECT_EQ (fresh.OpenFile (wide (shortFile).c_str()), 4) << bytes.size() << " bytes";
        EXPECT_EQ (used.OpenFile (wide (shortFile).c_str()), 4) << bytes.size() << " bytes";
        EXPECT_EQ (sowt.OpenFile (wide (shortFile).c_str()), 4) << bytes.size() << " bytes";
    }
}

TEST (AiffRead, SamplesStartAfterTheSsndOffsetInBothByteOrders)
{
    riffolo::test::TempFolder temp;
    Bytes big, little;
    for (int i = 0; i < 8; ++i)
    {
        // Eight samples from -3000 to 4000 make four stereo frames. Sample 0 is the left of frame
        // 0, sample 7 the right of frame 3.
        be (big, (uint64_t) (uint16_t) (1000 * i - 3000), 2);
        le (little, (uint64_t) (uint16_t) (1000 * i - 3000), 2);
    }
    const juce::File aiffFile = writeFile (temp / "o.aif", aiffImage ("AIFF", 2, 4, 16, 44100, big, nullptr, 6));
    const juce::File sowtFile = writeFile (temp / "s.aif", aiffImage ("AIFC", 2, 4, 16, 44100, little, "sowt"));
    CAiffFileRead aiff;
    CAifcSowtFileRead sowt;
    ASSERT_EQ (aiff.OpenFile (wide (aiffFile).c_str()), 0);
    ASSERT_EQ (sowt.OpenFile (wide (sowtFile).c_str()), 0);
    // Both readers go through the base class pointer, so one set of checks covers both byte
    // orders.
    for (CAiffFileRead* reader : { &aiff, static_cast<CAiffFileRead*> (&sowt) })
    {
        // Asks for six frames where the file has four. The buffers start at 9, so the zero
        // expected in frame 5 shows that the reader clears the rest, and the short read does not
        // count as an error.
        std::vector<std::vector<int>> out (2, std::vector<int> (6, 9));
        auto p = pointers (out);
        EXPECT_EQ (reader->ReadAudioData (p.data(), 6, 0), 4u);
        // 16-bit samples arrive in the upper half of the 32-bit word, hence the factor 65536.
        EXPECT_EQ (out[0][0], -3000 * 65536);
        EXPECT_EQ (out[1][3], 4000 * 65536);
        EXPECT_EQ (out[0][5], 0);
        EXPECT_FALSE (reader->AudioDataReadErrorOccured());
    }
}

TEST (AiffWrite, RoundTripWithId3ChunkAndAnyRate)
{
    riffolo::test::TempFolder temp;
    const Bytes png = fakePng (777);
    const juce::File cover = writeFile (temp / "cover.png", png);
    for (const int bits : { 16, 24 })
    {
        const juce::File file = temp / ("rt" + juce::String (bits) + ".aif");
        auto data = pattern (2, 2000, bits);
        // The writer gets mutable pointers into data, so the later comparison uses a copy taken
        // beforehand.
        const auto original = data;
        {
            CAiffFileWrite writer;
            ASSERT_EQ (writer.OpenFile (wide (file).c_str(), 22050, (unsigned short) bits, 2, 0), 0);
            writer.GetMetadataTagPtr()->SetMetadataTextW (MetadataTag::Title, L"Aiff title", false);
            writer.GetMetadataTagPtr()->SetMetadataTextW (MetadataTag::PicturePath, wide (cover), false);
            auto p = pointers (data);
            writer.WriteAudioData (p.data(), 2000);
            EXPECT_EQ (writer.GetCurSamplePosition(), 2000);
            EXPECT_EQ (writer.CloseFile(), 0);
        }
        const Bytes bytes = readFile (file);
        // The FORM size leaves out its own 8-byte header.
        EXPECT_EQ (CDataUtil::BigEndian (bytes.data() + 4, 4), bytes.size() - 8);
        // Byte 22 is the frame count: 12 bytes of FORM header, 8 of COMM header and 2 for the
        // channels.
        EXPECT_EQ (CDataUtil::BigEndian (bytes.data() + 22, 4), 2000u);
        // COMM ends at 38, so the SSND size stands at 42. It counts the samples and 8 bytes of
        // offset and block size: 8008 for 16 bits, 12008 for 24.
        EXPECT_EQ (CDataUtil::BigEndian (bytes.data() + 42, 4), 2000u * 2 * bits / 8 + 8);

        CAiffFileRead reader;
        ASSERT_EQ (reader.OpenFile (wide (file).c_str()), 0);
        EXPECT_EQ (reader.GetSampleRate(), 22050u);
        ASSERT_EQ (reader.GetNumSamples(), 2000);
        std::vector<std::vector<int>> back (2, std::vector<int> (2000));
        auto q = pointers (back);
        reader.ReadAudioData (q.data(), 2000, 0);
        EXPECT_EQ (back, original);
        EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Title), L"Aiff title");
        // The picture now sits inside the audio file, so the reader names that file as the
        // picture's path and not the cover that was embedded.
        EXPECT_EQ (reader.GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::PicturePath), wide (file));
        ASSERT_EQ (reader.GetAttachedPictureSize(), png.size());
        std::vector<unsigned char> picture (png.size());
        EXPECT_EQ (reader.ReadAttachedPicture (picture.data(), (unsigned int) picture.size()), png.size());
        EXPECT_EQ (picture, png);
    }
}

TEST (AiffWrite, EmptyWriterAndOddSampleData)
{
    riffolo::test::TempFolder temp;
    const juce::File empty = temp / "empty.aif";
    {
        CAiffFileWrite writer;
        ASSERT_EQ (writePattern (writer, empty, 16, 2, 0), 0);
    }
    const Bytes bytes = readFile (empty);
    EXPECT_EQ (CDataUtil::BigEndian (bytes.data() + 22, 4), 0u);
    // Without samples SSND still has its 8 bytes of offset and block size. The next chunk
    // therefore starts at 46 + 8 = 54, and it is the tag, written although no text was set.
    EXPECT_EQ (CDataUtil::BigEndian (bytes.data() + 42, 4), 8u);
    EXPECT_EQ (std::string ((const char*) bytes.data() + 54, 4), "ID3 ");

    // 24-bit mono with an odd frame count: the tag behind the samples is still found.
    ASSERT_NO_FATAL_FAILURE ((expectTagBehindOddAudio<CAiffFileWrite, CAiffFileRead> (temp / "odd.aif", 5, MetadataTag::Artist, L"Odd")));

    CAiffFileWrite writer;
    // The folder does not exist, so the file cannot be created and OpenFile reports 2.
    EXPECT_EQ (writer.OpenFile (wide ((temp / "missing").getChildFile ("x.aif")).c_str(), 44100, 16, 2, 0), 2);
}
