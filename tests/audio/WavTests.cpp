/*
 * Lays out WAV images byte by byte, writes them to a temporary folder and checks what the readers
 * make of them; then it runs the writers and checks their files both through a reader and at fixed
 * byte offsets. The helpers nest: sample bytes and chunk bodies go through riffChunk, and wavImage
 * joins the results into one RIFF image that a test can still patch, because its positions are
 * known. Return codes are part of the checked contract: 0 is success, 2 a path that cannot be
 * opened, 3 a refused format, 4 a file without the expected structure. A writer has to be closed
 * before its file is read back, since the size fields are compared with the finished length.
 */
#include "AudioTestUtil.h"
#include "PcmWriteChecks.h"
#include "support/TempFolder.h"

#include "audio/file/CAiffFileWrite.h"
#include "audio/file/CBwfFileRead.h"
#include "audio/file/CID3v2_3Create.h"
#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CWavFileRead.h"
#include "audio/file/CWavFileWrite.h"
#include "audio/file/CorvalleFileUtil.h"

#include "base/CDataUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace audiotest;

namespace
{
// A WAV image from a format body, audio bytes and extra chunks placed after "data".
Bytes wavImage (const Bytes& fmt, const Bytes& audio, const std::vector<Bytes>& extra = {}, bool dataFirst = false)
{
    // The form type belongs to the body, so the RIFF size covers it. With a 16-byte format body
    // and the format first, "data" stands at byte 36, its size at 40 and the first sample at 44;
    // later tests patch and read at these offsets.
    Bytes body;
    append (body, "WAVE");
    const Bytes f = riffChunk ("fmt ", fmt);
    const Bytes d = riffChunk ("data", audio);
    if (dataFirst)
    {
        append (body, d.data(), d.size());
        append (body, f.data(), f.size());
    }
    else
    {
        append (body, f.data(), f.size());
        append (body, d.data(), d.size());
    }
    // Extra chunks follow in the order given and are expected to be complete chunks with their own
    // headers, not bare bodies.
    for (const auto& e : extra)
        append (body, e.data(), e.size());
    return riffChunk ("RIFF", body);
}

// Interleaved samples that count up in steps of 3: frame f of channel c holds (f * channels + c) *
// 3, so the right sample of stereo frame 1 is 9. Long signals wrap around at 16 bits through the
// cast, which is harmless because those tests look at positions and not at values.
Bytes pcm16 (int frames, int channels)
{
    Bytes b;
    for (int i = 0; i < frames * channels; ++i)
        le (b, (uint64_t) (uint16_t) (i * 3), 2);
    return b;
}

// A "cue " body is a count followed by 24 bytes for each marker, so four markers make 4 + 4 * 24 =
// 100 bytes. Only the name, numbered from 1, and the last field, the frame offset, vary; the
// position and the two start fields stay 0.
Bytes cueChunk (std::vector<uint32_t> offsets)
{
    Bytes body;
    le (body, offsets.size(), 4);
    uint32_t name = 1;
    for (uint32_t offset : offsets)
    {
        le (body, name++, 4);
        le (body, 0, 4);
        append (body, "data");
        le (body, 0, 4);
        le (body, 0, 4);
        le (body, offset, 4);
    }
    return riffChunk ("cue ", body);
}

// Builds a LIST chunk of type INFO. The optional ID3 bytes become a sub-chunk inside the list,
// behind the texts, which is a different place from a top-level "id3 " chunk; the INFO test
// depends on that difference.
Bytes infoList (std::vector<std::pair<const char*, std::string>> texts, const Bytes& id3 = {})
{
    Bytes body;
    append (body, "INFO");
    for (const auto& [id, text] : texts)
    {
        Bytes t (text.begin(), text.end());
        // The closing zero counts towards the chunk size, so "Album" becomes a 6-byte body.
        t.push_back (0);
        const Bytes c = riffChunk (id, t);
        append (body, c.data(), c.size());
    }
    if (! id3.empty())
    {
        const Bytes c = riffChunk ("id3 ", id3);
        append (body, c.data(), c.size());
    }
    return riffChunk ("LIST", body);
}

// The position of a reader or writer as hours, minutes and seconds.
template <typename Source>
void expectCurTime (const Source& source, int hours, int minutes, float seconds)
{
    // Starting from -1 makes an output that GetCurTime leaves untouched fail, where a start of 0
    // could pass for a real hour or minute.
    int h = -1, m = -1;
    float s = -1.0f;
    source.GetCurTime (&h, &m, &s);
    EXPECT_EQ (h, hours);
    EXPECT_EQ (m, minutes);
    EXPECT_FLOAT_EQ (s, seconds);
}
} // namespace

// Runs format bodies through OpenFile: 16, 24 and 32-bit integer and 32-bit float are taken,
// directly or, for 24-bit PCM, through the extensible form; other depths, channel counts outside
// the range and inconsistent or truncated bodies give 3.
TEST (WavRead, FormatAcceptance)
{
    riffolo::test::TempFolder temp;
    Bytes extensiblePcm24 = fmtBody (0xFFFE, 2, 44100, 24);
    // The extensible tail: its length 22, 24 valid bits, a speaker mask of 3 for left and right,
    // then the 16-byte sub-format whose first byte 1 means PCM.
    const Bytes extension = { 22, 0, 24, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71 };
    append (extensiblePcm24, extension.data(), extension.size());
    Bytes extensibleOther = extensiblePcm24;
    // The plain body is 16 bytes and the sub-format starts 8 bytes into the tail, so index 24 is
    // its first byte. Changing 1 to 2 leaves a well-formed header of another encoding.
    extensibleOther[24] = 2;
    Bytes badAlign = fmtBody (1, 2, 44100, 16);
    // Bytes 12 and 13 hold the block align, which is 2 channels * 2 bytes = 4 here; 3 contradicts
    // the other fields.
    badAlign[12] = 3;

    struct Case { const char* name; Bytes fmt; int result; bool floating; };
    const Case cases[] = {
        { "pcm16", fmtBody (1, 2, 44100, 16), 0, false },
        { "pcm24", fmtBody (1, 1, 48000, 24), 0, false },
        { "pcm32", fmtBody (1, 2, 44100, 32), 0, false },
        { "float32", fmtBody (3, 2, 44100, 32), 0, true },
        { "extensible pcm24", extensiblePcm24, 0, false },
        { "extensible other sub-format", extensibleOther, 3, false },
        { "8 bits", fmtBody (1, 2, 44100, 8), 3, false },
        { "float 24", fmtBody (3, 2, 44100, 24), 3, false },
        { "zero channels", fmtBody (1, 0, 44100, 16), 3, false },
        { "nine channels", fmtBody (1, 9, 44100, 16), 3, false },
        { "block align mismatch", badAlign, 3, false },
        { "short fmt", Bytes (12, 0), 3, false },
    };
    for (const auto& c : cases)
    {
        // 96 bytes is a whole number of frames for the accepted layouts (frame sizes 3, 4, 6 and
        // 8), so a refusal can only come from the format body.
        const juce::File file = writeFile (temp / "f.wav", wavImage (c.fmt, Bytes (96, 0)));
        CWavFileRead reader;
        EXPECT_EQ (reader.OpenFile (wide (file).c_str()), c.result) << c.name;
        if (c.result == 0)
        {
            EXPECT_EQ (reader.IsFloatingPoint(), c.floating) << c.name;
        }
    }

    CWavFileRead reader;
    // The extension says WAV but the content is an AIFF form: the content decides, and the answer
    // is 4 and not the 3 of an unsupported format.
    EXPECT_EQ (reader.OpenFile (wide (writeFile (temp / "aiff.wav", Bytes { 'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F' })).c_str()), 4);
    Bytes noData;
    append (noData, "WAVE");
    const Bytes fmt = riffChunk ("fmt ", fmtBody (1, 2, 44100, 16));
    append (noData, fmt.data(), fmt.size());
    EXPECT_EQ (reader.OpenFile (wide (writeFile (temp / "nodata.wav", riffChunk ("RIFF", noData))).c_str()), 4);
    // A path that cannot be opened has its own code, so callers can tell it from a file that is
    // there but unusable.
    EXPECT_EQ (reader.OpenFile (L"/nonexistent.wav"), 2);
}

// Reads files made by an independent program, so an error shared by this project's writer and
// reader cannot hide. The expected frame count is rate times duration, for example 44100 * 0.1 =
// 4410.
TEST (PcmRead, FilesMadeBySox)
{
    riffolo::test::TempFolder temp;
    struct Case { const char* name; const char* rate; const char* bits; const char* channels; const char* seconds; int frames; };
    const Case cases[] = {
        { "s24.wav", "48000", "24", "2", "1", 48000 }, { "s16x6.wav", "44100", "16", "6", "0.5", 22050 },
        { "f32.wav", "96000", "32", "1", "0.25", 24000 }, { "s16.aiff", "22050", "16", "1", "0.5", 11025 },
        { "s24.aiff", "44100", "24", "2", "0.1", 4410 },
    };
    for (const auto& c : cases)
    {
        const juce::File file = temp / c.name;
        juce::StringArray argv { "sox", "-n", "-r", c.rate, "-b", c.bits, "-c", c.channels };
        // For 32 bits sox writes integers unless told otherwise, so the float case has to ask for
        // its encoding.
        if (juce::String (c.bits) == "32")
            argv.addArray ({ "-e", "floating-point" });
        argv.addArray ({ file.getFullPathName(), "synth", c.seconds, "sine", "440" });
        // GTEST_SKIP returns from the test body, so the first failed run of sox ends the whole
        // test and the remaining cases are not tried.
        if (! run (argv))
            GTEST_SKIP() << "sox is missing";
        // The factory hands over a raw pointer that the caller owns, hence the unique_ptr around
        // it.
        std::unique_ptr<CAudioFileReadBase> reader (CorvalleFileUtil::CreateAudioFileReadObject (wide (file).c_str(), false));
        ASSERT_NE (reader, nullptr) << c.name;
        EXPECT_EQ (reader->GetSampleRate(), (unsigned int) juce::String (c.rate).getIntValue()) << c.name;
        EXPECT_EQ (reader->GetBitsPerSample(), juce::String (c.bits).getIntValue()) << c.name;
        EXPECT_EQ (reader->GetNumChannels(), juce::String (c.channels).getIntValue()) << c.name;
        EXPECT_EQ (reader->GetNumSamples(), c.frames) << c.name;
        std::vector<std::vector<float>> out (reader->GetNumChannels(), std::vector<float> ((size_t) c.frames));
        auto p = pointers (out);
        EXPECT_EQ (reader->ReadAudioData (p.data(), (unsigned int) c.frames, 0), (unsigned int) c.frames);
        float peak = 0;
        for (float v : out[0])
            peak = std::max (peak, std::abs (v));
        // The tone is close to full scale, so the lower bound catches wrong scaling: 24-bit values
        // taken as 32-bit ones without a shift would peak near 1/256.
        EXPECT_GT (peak, 0.5f) << c.name;
        EXPECT_LE (peak, 1.0f) << c.name;
    }
}

// The float reads decode straight from the file's bytes; they must give exactly the integer reads
// scaled by 2^-31, at every depth and channel count, in uneven blocks, with a channel left out.
TEST (WavRead, FloatReadsAreTheIntegerReadsScaled)
{
    // Two readers open the same file: one reads integers in a single call to give the expected
    // values, the other reads floats in uneven blocks.
    riffolo::test::TempFolder temp;
    struct Case { int tag, bits; };
    for (const Case c : { Case { 1, 16 }, Case { 1, 24 }, Case { 1, 32 }, Case { 3, 32 } })
        for (const int channels : { 1, 2, 3 })
        {
            const int frames = 4000, bytesPerSample = c.bits / 8;
            Bytes audio;
            uint32_t seed = 12345;
            for (int i = 0; i < frames * channels; ++i)
            {
                // Unsigned arithmetic wraps modulo 2^32, so this generator is well defined and
                // gives the same samples on each run; a failure can be repeated.
                seed = seed * 1664525u + 1013904223u;
                if (c.tag == 3)
                {
                    // Values up to twice full scale: the integer words clip them.
                    const float value = ((float) (seed >> 8) / 8388608.0f - 1.0f) * 2.0f;
                    // The bit pattern is copied with memcpy because le takes an integer, and a
                    // plain conversion would store the truncated number instead of the float's
                    // bytes.
                    uint32_t bits = 0;
                    std::memcpy (&bits, &value, 4);
                    le (audio, bits, 4);
                }
                else
                    le (audio, seed >> (32 - c.bits), bytesPerSample);
            }
            const juce::String name = "f" + juce::String (c.tag) + "_" + juce::String (c.bits) + "_" + juce::String (channels) + ".wav";
            const juce::File file = writeFile (temp / name, wavImage (fmtBody (c.tag, channels, 44100, c.bits), audio));

            CWavFileRead ints, floats;
            ASSERT_EQ (ints.OpenFile (wide (file).c_str()), 0) << name;
            ASSERT_EQ (floats.OpenFile (wide (file).c_str()), 0) << name;
            // Ten frames more than the file holds, in both buffers, leave room behind the last
            // sample.
            std::vector<std::vector<int>> expected ((size_t) channels, std::vector<int> (frames + 10));
            auto e = pointers (expected);
            ASSERT_EQ (ints.ReadAudioData (e.data(), frames, 0), (unsigned int) frames);

            std::vector<std::vector<float>> got ((size_t) channels, std::vector<float> (frames + 10, -9.0f));
            auto g = pointers (got);
            // With the middle of three channels left out, the decoder still has to step over its
            // bytes, or the third channel would receive the second one's samples.
            if (channels == 3)
                g[1] = nullptr;
            // The block sizes come out as 2, 5, 14, 41, 122, 365, 1094, 281 and so on, with the
            // last one cut to what is left. They are at least 1, so the loop ends, and the odd
            // sizes exercise the ends of any grouped decoding.
            for (int done = 0, block = 1; done < frames; block = block * 3 + 1)
            {
                const int n = std::min (block % 1500 + 1, frames - done);
                // The third argument is the offset into the output arrays; the reader moves its
                // own file position on, so successive calls fill the arrays without a gap.
                ASSERT_EQ (floats.ReadAudioData (g.data(), (unsigned int) n, (unsigned int) done), (unsigned int) n) << name;
                done += n;
            }
            for (int ch = 0; ch < channels; ++ch)
            {
                if (g[(size_t) ch] == nullptr)
                {
                    EXPECT_EQ (got[(size_t) ch][0], -9.0f) << name << ": a channel without an array is skipped";
                    continue;
                }
                // The product is exact in double, since an int fits its mantissa and the factor is
                // a power of two; only the cast to float rounds, and it rounds once. That is why
                // exact equality can be asked for. Float files are held to it too, so samples
                // beyond full scale must come back clipped.
                for (int i = 0; i < frames; ++i)
                    ASSERT_EQ (got[(size_t) ch][(size_t) i], (float) ((double) expected[(size_t) ch][(size_t) i] * 4.656612873077392578125e-10))
                        << name << " channel " << ch << " frame " << i;
            }
        }
}

TEST (WavRead, DataBeforeFmtAndShortDataChunk)
{
    riffolo::test::TempFolder temp;
    CWavFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (writeFile (temp / "first.wav", wavImage (fmtBody (1, 2, 44100, 16), pcm16 (100, 2), {}, true))).c_str()), 0);
    EXPECT_EQ (reader.GetNumSamples(), 100);

    // The data chunk claims 400 frames, or hours, but the file ends after 100: its length is
    // what the file holds.
    for (const Bytes& claimed : { Bytes { 0x40, 0x06, 0, 0 }, Bytes { 0xf0, 0xff, 0xff, 0xff } })
    {
        Bytes image = wavImage (fmtBody (1, 2, 44100, 16), pcm16 (100, 2));
        // Overwrites the size field of the data chunk at byte 40. The first claim is 0x640 = 1600
        // bytes, or 400 stereo 16-bit frames; the second is 0xFFFFFFF0, which would turn negative
        // in a signed 32-bit length.
        std::copy (claimed.begin(), claimed.end(), image.begin() + 40);
        ASSERT_EQ (reader.OpenFile (wide (writeFile (temp / "short.wav", image)).c_str()), 0);
        EXPECT_EQ (reader.GetNumSamples(), 100);
        // The filler 7 shows that the reader itself writes zeros behind the 100 delivered frames,
        // up to the 500 asked for.
        std::vector<std::vector<int>> out (2, std::vector<int> (500, 7));
        auto p = pointers (out);
        EXPECT_EQ (reader.ReadAudioData (p.data(), 500, 0), 100u);
        EXPECT_EQ (out[0][100], 0) << "frames not delivered are silence";
        EXPECT_EQ (out[1][499], 0);
        // A seek beyond the end stops at the end and returns the position reached.
        EXPECT_EQ (reader.SetCurSamplePosition (99999), 100);
    }
}

// Markers are reported relative to the extracted range. After 1000 frames are cut from the front,
// 500 drops out, 1500 becomes 500 and 2999 becomes 1999. The marker at 3000 is gone from the
// start, because the file's last frame is 2999.
TEST (WavRead, CueMarkersFollowTheRange)
{
    riffolo::test::TempFolder temp;
    const juce::File file = writeFile (temp / "cue.wav", wavImage (fmtBody (1, 1, 44100, 16), pcm16 (3000, 1), { cueChunk ({ 500, 1500, 2999, 3000 }) }));
    CWavFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (file).c_str()), 0);
    EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 500, 1500, 2999 }));
    // An end of 0 means up to the end of the file, so 3000 - 1000 = 2000 frames remain.
    reader.ExtractData (1000, 0);
    EXPECT_EQ (reader.GetNumSamples(), 2000);
    EXPECT_EQ (reader.GetAbsStartSample(), 1000);
    EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 500, 1999 }));
    // Positions, their limit and the percentage count within the range and not within the file.
    EXPECT_EQ (reader.SetCurSamplePosition (99999), 2000);
    EXPECT_EQ (reader.GetCurSamplePosition(), 2000);
    EXPECT_DOUBLE_EQ (reader.GetCurPositionPercent(), 100.0);
}

// A file reader is a single track: the track operations answer for the whole file, and it seeks by
// time and by percentage; it reads at once, with nothing processed inside.
TEST (WavRead, AReaderIsOneTrackAndSeeksByTimeAndPercentage)
{
    riffolo::test::TempFolder temp;
    // 70 seconds is chosen to go past a minute, so the minutes field gets tested.
    const juce::File file = writeFile (temp / "long.wav", wavImage (fmtBody (1, 1, 8000, 16), pcm16 (70 * 8000, 1)));
    CWavFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (file).c_str()), 0);

    EXPECT_EQ (reader.GetNumTrack(), 1);
    // Any track index is accepted and answered with 0; likewise the 5 in the calls below is
    // ignored and the whole file is meant.
    EXPECT_EQ (reader.SetCurTrackIndex (3), 0);
    EXPECT_EQ (reader.IncrementCurTrackIndex(), 0);
    EXPECT_EQ (reader.GetCurTrackIndex(), 0);
    EXPECT_FALSE (reader.IsCompressed());
    EXPECT_EQ (reader.GetInternalProcessPercent(), 0.0);
    EXPECT_EQ (reader.GetPlayerMinBufferSizeSecond(), 0.0);
    EXPECT_DOUBLE_EQ (reader.GetTrackTotalTimeSecond (5), 70.0);

    EXPECT_DOUBLE_EQ (reader.SetTrackCurTimeSecond (5, 65.5), 65.5);
    // 65.5 s * 8000 = 524000 frames, which splits into 0 h, 1 min and 5.5 s.
    EXPECT_EQ (reader.GetCurSamplePosition(), 65 * 8000 + 4000);
    expectCurTime (reader, 0, 1, 5.5f);

    EXPECT_DOUBLE_EQ (reader.SetCurPositionPercent (25.0), 25.0);
    EXPECT_EQ (reader.GetCurSamplePosition(), 70 * 8000 / 4);

    reader.ExtractData (1000, 0);
    reader.SetCurSamplePosition (10);
    // The absolute position adds the start of the range: 1000 + 10.
    EXPECT_EQ (reader.GetCurAbsSamplePosition(), 1010);
}

// Texts are merged field by field: the album exists only in the INFO list and is kept, artist and
// date exist only in the tag, and the title is in both.
TEST (WavRead, InfoTextsAndTheId3Chunk)
{
    riffolo::test::TempFolder temp;
    CID3v2_3Create tag;
    tag.SetTitle (L"Tag title");
    tag.SetArtist (L"Tag artist");
    tag.SetRecDateFormatted (L"2001-02-03");
    const Bytes id3 (tag.GetBufferPtr(), tag.GetBufferPtr() + tag.GetBufFilledSize());
    // The hexadecimal escape stops after C9 only because the next letter, t, is not a hex digit; a
    // text going on with a to f would be swallowed into it.
    const Bytes list = infoList ({ { "INAM", "Info \xC9title" }, { "IPRD", "Album" } }, id3);
    const juce::File file = writeFile (temp / "info.wav", wavImage (fmtBody (1, 2, 44100, 16), pcm16 (10, 2), { list }));
    CWavFileRead reader;
    ASSERT_EQ (reader.OpenFile (wide (file).c_str()), 0);
    const MetadataTag& m = *reader.GetMetadataTagPtr();
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Title), L"Tag title") << "a non-printable INFO text gives way to the tag";
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Album), L"Album");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Artist), L"Tag artist");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::RecDate), L"2001-02-03");

    // Without an INFO list the top-level "id3 " chunk is not looked at.
    const juce::File bare = writeFile (temp / "bare.wav", wavImage (fmtBody (1, 2, 44100, 16), pcm16 (10, 2), { riffChunk ("id3 ", id3) }));
    // Reopening the same reader also shows that the title of the previous file does not linger.
    ASSERT_EQ (reader.OpenFile (wide (bare).c_str()), 0);
    EXPECT_TRUE (reader.GetMetadataTagPtr()->IsEmpty (MetadataTag::Title));
}

TEST (BwfRead, BextTextsComeFirstAndPlainWavIsNotBwf)
{
    riffolo::test::TempFolder temp;
    // 602 bytes of fixed fields plus 256 bytes for the coding history behind them. The offsets
    // below are those of the fixed fields: description at 0, originator at 256, date at 320 and
    // time at 330. The date fills its 10 bytes and runs straight into the time, so the reader has
    // to stop at field widths, not at a zero.
    Bytes bext (858, 0);
    std::memcpy (bext.data(), "Bext description", 16);
    std::memcpy (bext.data() + 256, "Originator", 10);
    std::memcpy (bext.data() + 320, "2020-01-02", 10);
    std::memcpy (bext.data() + 330, "03:04:05", 8);
    const Bytes list = infoList ({ { "INAM", "Info title" }, { "IPRD", "Info album" } });
    const juce::File bwf = writeFile (temp / "b.wav", wavImage (fmtBody (1, 2, 44100, 16), pcm16 (10, 2), { riffChunk ("bext", bext), list }));
    std::unique_ptr<CAudioFileReadBase> reader (CorvalleFileUtil::CreateAudioFileReadObject (wide (bwf).c_str(), false));
    ASSERT_NE (reader, nullptr);
    EXPECT_STREQ (reader->GetFormatUniqueID(), "BWF");
    const MetadataTag& m = *reader->GetMetadataTagPtr();
    // Description and INAM compete for the title and the description wins; the album has no
    // counterpart in the bext chunk, so the INFO text stays.
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Title), L"Bext description");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Album), L"Info album");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::RecDate), L"2020-01-02");
    EXPECT_EQ (m.GetMetadataTextW (MetadataTag::RecTime), L"03:04:05");

    // A bext chunk without coding history (as ffmpeg writes it) ends where it says.
    const Bytes shortBext (bext.begin(), bext.begin() + 602);
    const juce::File plain = writeFile (temp / "p.wav", wavImage (fmtBody (1, 2, 44100, 16), pcm16 (10, 2), { riffChunk ("bext", shortBext), list }));
    // reset deletes the previous reader before the new one is used, and takes ownership of the new
    // one.
    reader.reset (CorvalleFileUtil::CreateAudioFileReadObject (wide (plain).c_str(), false));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Title), L"Bext description");
    // A reader that went on past byte 602 would pick up bytes of the LIST chunk behind it as text
    // for this field.
    EXPECT_TRUE (reader->GetMetadataTagPtr()->IsEmpty (MetadataTag::EncodingDevice))
        << juce::String (reader->GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::EncodingDevice).c_str());

    const juce::File wav = writeFile (temp / "w.wav", wavImage (fmtBody (1, 2, 44100, 16), pcm16 (10, 2), { list }));
    reader.reset (CorvalleFileUtil::CreateAudioFileReadObject (wide (wav).c_str(), false));
    ASSERT_NE (reader, nullptr);
    EXPECT_STREQ (reader->GetFormatUniqueID(), "WAV");
    EXPECT_EQ (reader->GetMetadataTagPtr()->GetMetadataTextW (MetadataTag::Title), L"Info title");
}

// Writes integer samples, markers, texts and a cover, then expects the reader to return the same.
// Depth 32 is stored as float, the others as integers.
TEST (WavWrite, RoundTripsEveryDepthWithMarkersInfoAndCover)
{
    riffolo::test::TempFolder temp;
    const Bytes jpeg = fakeJpeg (1001);
    const juce::File cover = writeFile (temp / "cover.jpg", jpeg);
    for (const int bits : { 16, 24, 32 })
    {
        for (const int channels : { 1, 3 })
        {
            const int frames = 5000;
            auto data = pattern (channels, frames, bits);
            if (bits == 32)
                for (auto& c : data)
                    for (auto& s : c)
                        s = (s >> 8) * 256; // float keeps 24 bits of mantissa exactly
            // Copied after the rounding above and before writing: the writer receives non-const
            // pointers, so the copy shows that it leaves the caller's samples alone, and it serves
            // as the expected read-back.
            const auto original = data;
            const juce::File file = temp / ("rt" + juce::String (bits) + "_" + juce::String (channels) + ".wav");
            {
                CWavFileWrite writer;
                ASSERT_EQ (writer.OpenFile (wide (file).c_str(), 48000, (unsigned short) bits, (unsigned short) channels, 0), 0);
                // The first and the last frame are included, as these are the limits a marker may
                // have.
                writer.SetMarkers ({ 0, 1234, 4999 });
                MetadataTag* m = writer.GetMetadataTagPtr();
                m->SetMetadataTextW (MetadataTag::Title, L"Title", false);
                m->SetMetadataTextW (MetadataTag::Artist, L"Art\u00EFst", false);
                m->SetMetadataTextW (MetadataTag::RecDate, L"2024-06-07", false);
                m->SetMetadataTextW (MetadataTag::PicturePath, wide (cover), false);
                auto p = pointers (data);
                EXPECT_EQ (writer.WriteAudioData (p.data(), 3000), 3000u);
                // The second block starts 3000 frames into each channel; splitting the write shows
                // that the file position and the count carry over between calls.
                std::vector<int*> rest;
                for (auto* q : p)
                    rest.push_back (q + 3000);
                EXPECT_EQ (writer.WriteAudioData (rest.data(), 2000), 2000u);
                EXPECT_EQ (writer.GetCurSamplePosition(), 5000);
                EXPECT_EQ (writer.CloseFile(), 0);
            }
            EXPECT_EQ (data, original) << "integer input is left as it was";
            const Bytes bytes = readFile (file);
            // The RIFF size leaves out its own 8-byte header, so it must be the file length minus
            // 8 once the tags are written.
            EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + 4, 4), bytes.size() - 8);

            CWavFileRead reader;
            ASSERT_EQ (reader.OpenFile (wide (file).c_str()), 0) << bits;
            EXPECT_EQ (reader.GetSampleRate(), 48000u);
            EXPECT_EQ (reader.GetNumChannels(), channels);
            EXPECT_EQ (reader.IsFloatingPoint(), bits == 32);
            ASSERT_EQ (reader.GetNumSamples(), frames);
            std::vector<std::vector<int>> back ((size_t) channels, std::vector<int> (frames));
            auto q = pointers (back);
            EXPECT_EQ (reader.ReadAudioData (q.data(), frames, 0), (unsigned int) frames);
            EXPECT_EQ (back, original) << bits << " bits, " << channels << " channels";
            EXPECT_EQ (reader.GetMarkers(), (CAudioPlayerInput::MarkerList { 0, 1234, 4999 }));
            const MetadataTag& m = *reader.GetMetadataTagPtr();
            EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Title), L"Title");
            EXPECT_EQ (m.GetMetadataTextW (MetadataTag::Artist), L"Art\u00EFst") << "non-ASCII reaches the tag";
            EXPECT_EQ (m.GetMetadataTextW (MetadataTag::RecDate), L"2024-06-07");
            // The picture now lives inside the audio file, so the path read back is that of the
            // WAV and not that of the original cover.
            EXPECT_EQ (m.GetMetadataTextW (MetadataTag::PicturePath), wide (file));
            ASSERT_EQ (reader.GetAttachedPictureSize(), jpeg.size());
            std::unique_ptr<CImageFileReadBase> image (CorvalleFileUtil::CreateImageFileReadObject (wide (file).c_str()));
            ASSERT_NE (image, nullptr);
            ASSERT_EQ (image->LoadImage(), jpeg.size());
            EXPECT_EQ (Bytes (image->GetImagePtr(), image->GetImagePtr() + jpeg.size()), jpeg);
        }
    }
}

// A writer's position reads as hours, minutes and seconds; it writes without gaps and has no separate
// mono channels.
TEST (WavWrite, ThePositionReadsAsATimeAndTheWriterIsGapless)
{
    riffolo::test::TempFolder temp;
    CWavFileWrite writer;
    // 61 blocks of 8000 and one of 2000 make 490000 frames, or 61.25 s at 8000 Hz: one minute and
    // 1.25 s.
    ASSERT_EQ (writer.OpenFile (wide (temp / "time.wav").c_str(), 8000, 16, 1, 0), 0);
    std::vector<float> block (8000, 0.25f);
    float* channels[1] { block.data() };
    for (int second = 0; second < 61; ++second)
        ASSERT_EQ (writer.WriteAudioData (channels, 8000), 8000u);
    ASSERT_EQ (writer.WriteAudioData (channels, 2000), 2000u);

    expectCurTime (writer, 0, 1, 1.25f);
    EXPECT_TRUE (writer.CanDoGapless());
    EXPECT_EQ (writer.SetMultipleMonoChIndex (0, 1), -1);
    EXPECT_EQ (writer.CloseFile(), 0);
}

// In the integer file 1.5 must saturate at 32767; wrapped to 16 bits, 1.5 * 32768 = 49152 would
// come out as -16384.
TEST (WavWrite, FloatFileKeepsValuesAboveFullScaleIntegerFileClips)
{
    riffolo::test::TempFolder temp;
    for (const int bits : { 16, 32 })
    {
        const juce::File file = temp / ("f" + juce::String (bits) + ".wav");
        CWavFileWrite writer;
        ASSERT_EQ (writer.OpenFile (wide (file).c_str(), 44100, (unsigned short) bits, 1, 0), 0);
        std::vector<float> samples = { 1.5f, -0.25f };
        float* p[1] = { samples.data() };
        writer.WriteAudioData (p, 2);
        writer.CloseFile();
        const Bytes bytes = readFile (file);
        if (bits == 32)
        {
            float value = 0;
            // Sample data starts at byte 44 in both depths, so the float file also uses the short
            // 16-byte format body.
            std::memcpy (&value, bytes.data() + 44, 4);
            EXPECT_EQ (value, 1.5f);
        }
        else
        {
            EXPECT_EQ ((int16_t) CDataUtil::LittleEndian (bytes.data() + 44, 2), 32767);
        }
    }
}

// Pins byte positions. Without frames the LIST header follows directly at 44, its first text chunk
// at 56, and the 12-byte date body from 64 ends at 76, where "id3 " starts.
TEST (WavWrite, LayoutOfEmptyAndSmallFiles)
{
    riffolo::test::TempFolder temp;
    const juce::File empty = temp / "empty.wav";
    {
        CWavFileWrite writer;
        ASSERT_EQ (writePattern (writer, empty, 16, 2, 0), 0);
    }
    Bytes bytes = readFile (empty);
    ASSERT_GT (bytes.size(), 56u);
    EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + 40, 4), 0u);
    EXPECT_EQ (std::string ((const char*) bytes.data() + 44, 4), "LIST");
    EXPECT_EQ (std::string ((const char*) bytes.data() + 56, 4), "ICRD");
    EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + 60, 4), 12u);
    EXPECT_EQ (std::string ((const char*) bytes.data() + 76, 4), "id3 ");

    const juce::File small = temp / "small.wav";
    {
        CWavFileWrite writer;
        // More markers than the writer stores, with the same position throughout: equal markers
        // are not merged, and only the count is limited.
        const std::vector<unsigned long long> many (1500, 1);
        ASSERT_EQ (writePattern (writer, small, 16, 2, 3, MetadataTag::Title, L"Songs", [&] { writer.SetMarkers (many); }), 0);
    }
    bytes = readFile (small);
    // 3 frames * 2 channels * 2 bytes = 12, so the next chunk begins at 44 + 12 = 56.
    EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + 40, 4), 12u);
    EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + 4, 4), bytes.size() - 8);
    EXPECT_EQ (std::string ((const char*) bytes.data() + 56, 4), "cue ");
    // 24580 = 4 + 1024 * 24, so 1024 of the 1500 markers were written.
    EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + 60, 4), 24580u);
    // The LIST chunk follows the cue chunk's header and body. Its own header and the word "INFO"
    // take 12 bytes before the first text, whose size is "Songs" plus a zero, 6.
    const size_t list = 56 + 8 + 24580;
    EXPECT_EQ (std::string ((const char*) bytes.data() + list + 12, 4), "INAM");
    EXPECT_EQ (CDataUtil::LittleEndian (bytes.data() + list + 16, 4), 6u);

    CWavFileWrite writer;
    EXPECT_EQ (writer.OpenFile (wide ((temp / "missing").getChildFile ("x.wav")).c_str(), 44100, 16, 2, 0), 2);
}

// 3 mono frames of 3 bytes are 9 bytes and end at offset 53; the pad byte moves the next chunk to
// 54, where a reader stepping in even sizes looks for it.
TEST (WavWrite, OddAudioIsPaddedSoTheTagIsFound)
{
    riffolo::test::TempFolder temp;
    expectTagBehindOddAudio<CWavFileWrite, CWavFileRead> (temp / "odd.wav", 3, MetadataTag::Album, L"\u00C4lbum");
}

TEST (PcmWrite, FullDiskIsReportedAndNothingMoreIsTaken)
{
    // This Linux device can be opened but fails writes for lack of space, so OpenFile is expected
    // to succeed.
    if (! juce::File ("/dev/full").exists())
        GTEST_SKIP() << "no /dev/full";
    CWavFileWrite wav;
    CAiffFileWrite aiff;
    // The casts give both pointers the same type, without which the braced list could not be
    // deduced.
    for (CAudioFileWriteBase* writer : { static_cast<CAudioFileWriteBase*> (&wav), static_cast<CAudioFileWriteBase*> (&aiff) })
    {
        ASSERT_EQ (writer->OpenFile (L"/dev/full", 44100, 16, 2, 0), 0);
        auto data = pattern (2, 10000, 16);
        auto p = pointers (data);
        EXPECT_EQ (writer->WriteAudioData (p.data(), 10000), 0u);
        EXPECT_TRUE (writer->HasWriteError());
        EXPECT_EQ (writer->GetCurSamplePosition(), 0) << "nothing reached the disk";
        // The error sticks: even a small block that might fit in a buffer is refused, and
        // CloseFile reports the failure again.
        EXPECT_EQ (writer->WriteAudioData (p.data(), 10), 0u);
        EXPECT_NE (writer->CloseFile(), 0);
    }
}
