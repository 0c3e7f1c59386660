// Recording speed: frames per second through Push and the writer thread, per format, and the
// conversion of a capture as a real-time factor (seconds of audio per second).
#include "audio/converter/CRFAudioFileConverter.h"
#include "audio/recorder/CRFAudioRecorder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// With kSeconds this makes 882000 frames per channel: 107 full chunks of kChunk and a last one of
// 5456, as long as Push takes each chunk whole.
constexpr int kRate = 44100;
constexpr int kSeconds = 20;
constexpr int kChunk = 8192;
// The benchmark arguments index these two arrays, so the ranges registered at the end of the file
// must change with them.
const char* const kFormats[] { "PCM", "WAVE", "AIFF", "AAC", "MP3" };
const char* const kTargets[] { "WAVE", "AIFF", "AAC", "MP3" };

struct Audio
{
    std::vector<float> left, right;
    juce::TemporaryFile folder { "riffolo-bench" };
    juce::File capture;

    Audio() : left ((size_t) kRate * kSeconds), right ((size_t) kRate * kSeconds)
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = 0.4f * (float) std::sin (2.0 * M_PI * 196.0 * (double) i / kRate);
            right[i] = 0.4f * (float) std::sin (2.0 * M_PI * 247.0 * (double) i / kRate);
        }
        folder.getFile().createDirectory();
        capture = folder.getFile().getChildFile ("capture.pcm");
        // Comes last because Record reads the filled channels and writes into the new folder;
        // BM_Conversion takes this recording as its input.
        Record ("PCM", capture);
    }

    ~Audio() { folder.getFile().deleteRecursively(); }

    // Pushes everything the way the CD importer does: chunks, waiting for room.
    bool Record (const char* format, const juce::File& file) const
    {
        auto recorder = RFCreateAudioRecorder (format, file.getFullPathName(), kRate, 2, 360.0);
        if (recorder == nullptr)
            return false;
        recorder->Start();
        for (size_t position = 0; position < left.size();)
        {
            const int n = (int) std::min<size_t> (kChunk, left.size() - position);
            // Waiting until the whole chunk fits puts the writer's pace into the measured time,
            // not just the cost of handing over samples.
            while (recorder->GetFreeFrames() < n)
                juce::Thread::yield();
            const float* chunk[2] { left.data() + position, right.data() + position };
            // Advances by what Push returns, so frames it did not take are offered again on the
            // next pass.
            position += (size_t) recorder->Push (chunk, n);
        }
        recorder->Stop();
        return ! recorder->HasWriteError();
    }
};

const Audio& audio()
{
    // Built at the first call, which both benchmarks make before their timed loop, so filling the
    // samples and recording the capture stay out of the measurement.
    static const Audio instance;
    return instance;
}

void Report (benchmark::State& state)
{
    const double frames = (double) kRate * kSeconds * (double) state.iterations();
    state.counters["frames/s"] = benchmark::Counter (frames, benchmark::Counter::kIsRate);
    // kIsRate divides by the elapsed time. One iteration stands for 20 seconds of audio, so 0.1 s
    // per iteration shows as 200.
    state.counters["realtime"] = benchmark::Counter (frames / kRate, benchmark::Counter::kIsRate);
}

void BM_Recorder (benchmark::State& state)
{
    const char* format = kFormats[state.range (0)];
    state.SetLabel (format);
    const juce::File file = audio().folder.getFile().getChildFile (juce::String ("take-") + format);
    for (auto _ : state)
        if (! audio().Record (format, file))
            state.SkipWithError ("the recorder failed");
    Report (state);
}

void BM_Conversion (benchmark::State& state)
{
    const char* format = kTargets[state.range (0)];
    state.SetLabel (format);
    const juce::File file = audio().folder.getFile().getChildFile (juce::String ("converted-") + format);
    for (auto _ : state)
    {
        auto converter = RFCreateAudioFileConverter (format, audio().capture.getFullPathName(), file.getFullPathName(), nullptr, nullptr, false);
        if (converter == nullptr || ! converter->RunThread (7) || ! converter->CloseOutput())
            state.SkipWithError ("the conversion failed");
    }
    Report (state);
}
} // namespace

// Measured in wall time, because the CPU time of the benchmark's own thread would miss the work of
// the writer thread.
BENCHMARK (BM_Recorder)->DenseRange (0, 4)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_Conversion)->DenseRange (0, 3)->Unit (benchmark::kMillisecond)->UseRealTime();
