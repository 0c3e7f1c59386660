// Decode throughput of the library's readers as a real-time factor (seconds of audio per
// second), beside JUCE's own AudioFormatReader for the same files where JUCE reads them.
#include "testing/audio/EncodeUtil.h"

#include "audio/file/CAExtAudioFileRead.h"
#include "audio/file/CAiffFileRead.h"
#include "audio/file/CAiffFileWrite.h"
#include "audio/file/CWavFileRead.h"
#include "audio/file/CWavFileWrite.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace
{
constexpr int kRate = 44100;
constexpr int kSeconds = 20;
// Both kinds of reader are asked for blocks of this size, so that their figures can be compared.
constexpr int kBlock = 4096;

// The song files, made once in a private temporary folder.
struct Songs
{
    juce::TemporaryFile folder { "riffolo-bench" };
    juce::File wav, wav24, aiff, mp3, aac;
    bool mp3Made = false, aacMade = false;

    // The order matters: lame reads song.wav, so that file has to be written and closed before the
    // MP3 is made.
    Songs()
    {
        folder.getFile().createDirectory();
        wav = folder.getFile().getChildFile ("song.wav");
        wav24 = folder.getFile().getChildFile ("song24.wav");
        aiff = folder.getFile().getChildFile ("song.aif");
        mp3 = folder.getFile().getChildFile ("song.mp3");
        aac = folder.getFile().getChildFile ("song.m4a");
        const auto audio = audiotest::tones (2, kRate * kSeconds, kRate);
        write<CWavFileWrite> (wav, audio);
        write<CWavFileWrite> (wav24, audio, 24);
        write<CAiffFileWrite> (aiff, audio);
        juce::ChildProcess lame;
        // True only if lame could be started, ended within 120 seconds and returned 0. Otherwise
        // the MP3 benchmarks are skipped and the others still run.
        mp3Made = lame.start (juce::StringArray { "lame", "--quiet", "-b", "192", wav.getFullPathName(), mp3.getFullPathName() })
               && lame.waitForProcessToFinish (120000) && lame.getExitCode() == 0;
        aacMade = audiotest::encodeM4A (aac, "aac", kRate, audio);
    }

    // The folder still holds the songs, so it has to be removed together with its contents.
    ~Songs() { folder.getFile().deleteRecursively(); }

    // The samples are taken by value because the pointers given to the writer are to non-const
    // floats, while the constructor uses the same audio for several files. Two channels are
    // written, so audio must hold at least two.
    template <typename Writer>
    static void write (const juce::File& file, std::vector<std::vector<float>> audio, unsigned short bits = 16)
    {
        Writer writer;
        writer.OpenFile (file.getFullPathName().toWideCharPointer(), kRate, bits, 2, 0);
        float* p[2] = { audio[0].data(), audio[1].data() };
        writer.WriteAudioData (p, (unsigned int) audio[0].size());
        writer.CloseFile();
    }

    // The songs are made on the first call and shared by the benchmarks from then on. The callers
    // evaluate this before their timed loop starts, so making and encoding the files is not
    // measured.
    static Songs& get()
    {
        static Songs songs;
        return songs;
    }
};

// Turns the frames into seconds of audio, which kIsRate divides by the measured time: 882000
// frames are 20 s, and decoding them in 10 ms gives 2000.
void reportRealTime (benchmark::State& state, long long frames)
{
    state.counters["realtime_x"] = benchmark::Counter ((double) frames / kRate, benchmark::Counter::kIsRate);
}

// Each iteration opens the file anew and decodes it to the end, so the cost of opening is part of
// the figure, as it is in juceReader.
template <typename Reader>
void ours (benchmark::State& state, const juce::File& file)
{
    std::vector<float> left (kBlock), right (kBlock);
    float* p[2] = { left.data(), right.data() };
    long long frames = 0;
    for (auto _ : state)
    {
        Reader reader;
        // OpenFile returns 0 on success. After an error the function returns at once, so no
        // real-time factor is reported.
        if (reader.OpenFile (file.getFullPathName().toWideCharPointer()) != 0)
        {
            state.SkipWithError ("cannot open");
            return;
        }
        // A read of 0 frames ends the file; a short last block is counted with its real length.
        while (const unsigned int n = reader.ReadAudioData (p, kBlock, 0))
            frames += n;
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTime (state, frames);
}

void juceReader (benchmark::State& state, juce::AudioFormat& format, const juce::File& file)
{
    juce::AudioBuffer<float> buffer (2, kBlock);
    long long frames = 0;
    for (auto _ : state)
    {
        // The stream's ownership passes to the reader, and the final true has JUCE delete the
        // stream if no reader can be made.
        std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (file.createInputStream().release(), true));
        if (reader == nullptr)
        {
            state.SkipWithError ("JUCE cannot open");
            return;
        }
        // JUCE reads by position, so the loop itself cuts the last block to what is left. For
        // 882000 frames that is 215 full blocks and one of 1360.
        for (juce::int64 pos = 0; pos < reader->lengthInSamples; pos += kBlock)
        {
            const int n = (int) std::min<juce::int64> (kBlock, reader->lengthInSamples - pos);
            reader->read (&buffer, 0, n, pos, true, true);
            frames += n;
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealTime (state, frames);
}

void BM_Wav_Ours (benchmark::State& s) { ours<CWavFileRead> (s, Songs::get().wav); }
void BM_Wav_Juce (benchmark::State& s) { juce::WavAudioFormat f; juceReader (s, f, Songs::get().wav); }
void BM_Wav24_Ours (benchmark::State& s) { ours<CWavFileRead> (s, Songs::get().wav24); }
void BM_Wav24_Juce (benchmark::State& s) { juce::WavAudioFormat f; juceReader (s, f, Songs::get().wav24); }
void BM_Aiff_Ours (benchmark::State& s) { ours<CAiffFileRead> (s, Songs::get().aiff); }
void BM_Aiff_Juce (benchmark::State& s) { juce::AiffAudioFormat f; juceReader (s, f, Songs::get().aiff); }
void BM_Mp3_Ours (benchmark::State& s)
{
    // Without the encoder there is no file to decode, so the benchmark is marked as skipped with
    // the reason.
    if (! Songs::get().mp3Made)
        return s.SkipWithError ("lame is missing");
    ours<CAExtAudioFileRead> (s, Songs::get().mp3);
}
void BM_Mp3_Juce (benchmark::State& s)
{
    if (! Songs::get().mp3Made)
        return s.SkipWithError ("lame is missing");
    juce::MP3AudioFormat f;
    juceReader (s, f, Songs::get().mp3);
}
// JUCE has no AAC reader on Linux: the library's reader stands alone here.
void BM_Aac_Ours (benchmark::State& s)
{
    if (! Songs::get().aacMade)
        return s.SkipWithError ("no AAC encoder");
    ours<CAExtAudioFileRead> (s, Songs::get().aac);
}
} // namespace

// The unit only affects how the time per iteration, one whole file, is printed; realtime_x does
// not depend on it.
BENCHMARK (BM_Wav_Ours)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Wav_Juce)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Wav24_Ours)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Wav24_Juce)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Aiff_Ours)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Aiff_Juce)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Mp3_Ours)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Mp3_Juce)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Aac_Ours)->Unit (benchmark::kMillisecond);
