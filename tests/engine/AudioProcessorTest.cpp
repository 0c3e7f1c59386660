/*
 * Feeds synthetic signals through the audio processor and measures what comes out. The harness
 * sets up a processor for a device rate and buffer size and passes the signal in blocks; the
 * engine works at 44.1 kHz, so at other rates the signal goes through two converters. Recorders
 * attached as taps show whether a block was processed, because their counts rise with it. The last
 * test edits the recorder list on one thread while another runs blocks.
 */
#include "testing/engine/ProcessorHarness.h"

#include "support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
namespace sig = riffolo::test;

// Residual of the best-fitting sine at `hz` over whole periods, relative to the sine (dB).
double residualDb (const float* y, size_t n, double hz, double rate)
{
    // Projects the signal on a sine and a cosine, so the phase is fitted too and latency does not
    // matter. The factor 2 / n gives the amplitudes only when n spans whole periods, as 4800
    // samples of 1000 Hz at 48 kHz do with 100.
    double a = 0.0, b = 0.0;
    const double w = 2.0 * M_PI * hz / rate;
    for (size_t i = 0; i < n; ++i)
    {
        a += y[i] * std::sin (w * (double) i);
        b += y[i] * std::cos (w * (double) i);
    }
    a *= 2.0 / (double) n;
    b *= 2.0 / (double) n;
    double err = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double d = y[i] - a * std::sin (w * (double) i) - b * std::cos (w * (double) i);
        err += d * d;
    }
    // The RMS of a sine is its amplitude divided by the square root of 2, so this compares RMS
    // with RMS.
    return sig::toDecibels (std::sqrt (err / (double) n) / (std::hypot (a, b) / std::sqrt (2.0)));
}

// Keeps a count and the last block's values for each tap. The peaks of both channels are summed,
// so zero means both were silent. Two channels are read whatever numChannels says, so the
// processor has to pass at least two.
struct CountingRecorder : CRFAudioProcessRecorder
{
    void masterOutputRecording (const float** buffers, int numChannels, int numSamples) override
    {
        ++master;
        channels = numChannels;
        samples = numSamples;
        lastMaster = sig::peak (buffers[0], (size_t) numSamples) + sig::peak (buffers[1], (size_t) numSamples);
    }
    void guitarEffectRecording (const float** buffers, int numChannels, int numSamples) override
    {
        ++guitar;
        guitarChannels = numChannels;
        lastGuitar = sig::peak (buffers[0], (size_t) numSamples) + sig::peak (buffers[1], (size_t) numSamples);
    }
    int master = 0, guitar = 0, channels = 0, guitarChannels = 0, samples = 0;
    double lastMaster = 0.0, lastGuitar = 0.0;
};

struct ToneSource : CRFAudioProcessSource
{
    void Process (float** buffers, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
            buffers[0][i] = buffers[1][i] = 0.25f * (float) std::sin (0.05 * (double) phase++);
    }
    // Runs on from block to block, so the tone has no jump at block borders.
    long phase = 0;
};

std::vector<float> silence (size_t n) { return std::vector<float> (n, 0.0f); }

size_t peakIndex (const std::vector<float>& x)
{
    size_t best = 0;
    // Compares magnitudes, so a negative peak counts; the first of equal peaks wins, and an empty
    // vector gives 0.
    for (size_t i = 1; i < x.size(); ++i)
        if (std::fabs (x[i]) > std::fabs (x[best]))
            best = i;
    return best;
}
} // namespace

TEST (AudioProcessor, CapacitiesAndPhasesFollowTheDevice)
{
    // The engine capacity is the device capacity converted to 44.1 kHz, rounded down, plus one:
    // 512 * 44100 / 48000 = 470.4 gives 471, and an exact 512 gives 513. The phases are 16 up to
    // 48 kHz, 8 at 88.2 and 96 kHz and 4 just above, which is why 96001 stands next to 96000.
    struct { double rate; int buffer; unsigned engine; int phases; } cases[] {
        { 44100.0, 256, 513, 16 }, { 48000.0, 256, 471, 16 }, { 96000.0, 256, 236, 8 },
        { 96001.0, 256, 236, 4 }, { 88200.0, 441, 442, 8 }, { 32000.0, 128, 353, 16 },
    };
    for (const auto& c : cases)
    {
        ProcessorHarness h (c.rate, c.buffer);
        EXPECT_EQ (h.processor->GetDeviceBlockCapacity(), (unsigned) (2 * c.buffer));
        EXPECT_EQ (h.processor->GetEngineBlockCapacity(), c.engine) << c.rate;
        EXPECT_EQ (h.processor->GetInputPhases(), c.phases) << c.rate;
    }
}

// The identity chain: an impulse comes out once, delayed by the two converters' group delays plus
// the 8-sample ring cushion (nothing at 44.1 kHz).
TEST (AudioProcessor, ImpulseLatencyMatchesTheStages)
{
    struct { double rate; int phases; } cases[] { { 44100.0, 16 }, { 48000.0, 16 }, { 96000.0, 8 } };
    for (const auto& c : cases)
    {
        ProcessorHarness h (c.rate, 256);
        const auto x = sig::impulse ((size_t) c.rate / 4, 1000, 0.5f);
        const auto y = h.run (x, silence (x.size()), 256);

        const double groupDelay = 191.5; // taps (384 - 1) / 2 at the oversampled rate
        // The first converter's delay is in device samples; the second's is in engine samples and
        // so scaled by rate / 44100. At 48 kHz this is about 11.97 + 13.03 + 8 = 33, at 96 kHz
        // about 23.94 + 26.05 + 8 = 58.
        const double expected = c.rate == 44100.0
                                    ? 0.0
                                    : groupDelay / c.phases + groupDelay / 16.0 * c.rate / 44100.0 + 8.0;
        EXPECT_NEAR ((double) peakIndex (y[0]) - 1000.0, expected, 1.0) << c.rate;
        EXPECT_EQ (peakIndex (y[0]), peakIndex (y[1]));
        // Nothing before the impulse arrives, and it decays away.
        EXPECT_LT (sig::peak (y[0].data(), 900), 1e-7);
        EXPECT_LT (sig::peak (y[0].data() + 2000, y[0].size() - 2000), 1e-3 * sig::peak (y[0].data(), y[0].size())) << c.rate;
    }
}

// Device rates other than 44.1 kHz: the round trip keeps the pass band flat against the direct path
// and a long sine comes out without a glitch.
TEST (AudioProcessor, RoundTripThroughTheConvertersIsCleanAndFlat)
{
    // The 44.1 kHz path needs no conversion, so dividing by its level cancels the gain of the rest
    // of the chain. The first 4410 samples are left out to skip the start.
    const auto reference = [] (double hz)
    {
        ProcessorHarness direct (44100.0, 256);
        const auto x = sig::sine (hz, 44100, 0.25);
        const auto y = direct.run (x, silence (x.size()), 256);
        return sig::amplitudeAt (y[0].data() + 4410, y[0].size() - 4410, hz);
    };
    const double ref1k = reference (1000.0);
    const double ref12k = reference (12000.0);

    for (double rate : { 48000.0, 96000.0 })
    {
        ProcessorHarness h (rate, 256);
        const auto x = sig::sine (1000.0, (size_t) rate * 5, 0.25, rate);
        const auto y = h.run (x, silence (x.size()), 256);
        EXPECT_NEAR (sig::toDecibels (sig::amplitudeAt (y[0].data() + 4800, y[0].size() - 4800, 1000.0, rate) / ref1k),
                     0.0, 0.05) << rate;

        // Every tenth of a second over five seconds fits a pure sine: no dropped or repeated samples.
        const size_t window = (size_t) rate / 10;
        // Windows of 4800 or 9600 samples hold 100 whole periods of 1 kHz, as residualDb needs.
        // The first window is skipped because the output starts late and has to settle.
        for (size_t pos = window; pos + window <= y[0].size(); pos += window)
            ASSERT_LT (residualDb (y[0].data() + pos, window, 1000.0, rate), -75.0) << rate << " at " << pos;

        h.processor->Suspend();
        h.configure (rate, 256);
        const auto x12 = sig::sine (12000.0, (size_t) rate, 0.25, rate);
        const auto y12 = h.run (x12, silence (x12.size()), 256);
        EXPECT_NEAR (sig::toDecibels (sig::amplitudeAt (y12[0].data() + 4800, y12[0].size() - 4800, 12000.0, rate) / ref12k),
                     0.0, 0.05) << rate;
    }
}

TEST (AudioProcessor, BlockSizesThatAreNotPowersOfTwoGiveTheSameOutput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto x = sig::whiteNoise ((size_t) rate / 2, 0.3f, 3);
        std::vector<std::vector<float>> reference;
        for (int block : { 256, 96, 441, 1000 })
        {
            ProcessorHarness h (rate, block);
            const auto y = h.run (x, silence (x.size()), block);
            if (reference.empty())
            {
                reference = y;
                // Two silent outputs would match perfectly, so the reference must carry signal.
                EXPECT_GT (sig::rms (y[0]), 0.01);
                continue;
            }
            for (size_t i = 0; i < x.size(); ++i)
                ASSERT_NEAR (y[0][i], reference[0][i], 1e-6) << rate << " block " << block << " at " << i;
        }
    }
}

TEST (AudioProcessor, DisablingProcessesOneMoreBlockThenOutputsZeros)
{
    // Each run below is a single block of 128 samples, so the recorder count tells whether that
    // block was processed.
    ProcessorHarness h (44100.0, 128);
    CountingRecorder recorder;
    h.processor->setRecorder (&recorder);
    const auto x = sig::sine (440.0, 128, 0.5);

    h.run (x, x, 128);
    EXPECT_EQ (recorder.master, 1);

    h.processor->m_bProcessEnabled = false;
    // The flag is already off, yet this block still goes through; the change shows from the next
    // one.
    auto y = h.run (x, x, 128);
    EXPECT_EQ (recorder.master, 2);
    EXPECT_GT (sig::peak (y[0].data(), 128), 0.01);

    y = h.run (x, x, 128);
    EXPECT_EQ (recorder.master, 2);
    EXPECT_EQ (sig::peak (y[0].data(), 128), 0.0);
    EXPECT_EQ (sig::peak (y[1].data(), 128), 0.0);

    h.processor->m_bProcessEnabled = true;
    y = h.run (x, x, 128);
    EXPECT_EQ (recorder.master, 3);
    EXPECT_GT (sig::peak (y[0].data(), 128), 0.01);
}

TEST (AudioProcessor, SilenceLetsTheTapsSeeTheMixAndStopsProcessing)
{
    ProcessorHarness h (48000.0, 128);
    CountingRecorder recorder;
    h.processor->setRecorder (&recorder);
    const auto x = sig::sine (440.0, 4096, 0.5, 48000.0);
    h.run (x, x, 128);

    h.processor->m_bSilence = true;
    const int before = recorder.master;
    auto y = h.run (std::vector<float> (x.begin(), x.begin() + 128), std::vector<float> (128, 0.0f), 128);
    EXPECT_EQ (recorder.master, before + 1);
    // The tap still hears the mix while the device output falls silent; the cleared flag then
    // stops the blocks after this one.
    EXPECT_GT (recorder.lastMaster, 0.01);
    EXPECT_FALSE (h.processor->m_bProcessEnabled.load());
    // The ring still holds a few samples converted before the silence.
    EXPECT_LT (sig::peak (y[0].data() + 40, 88), 1e-6);

    y = h.run (x, x, 128);
    EXPECT_EQ (recorder.master, before + 1);
    EXPECT_EQ (sig::peak (y[0].data(), y[0].size()), 0.0);
}

TEST (AudioProcessor, TapsGetTwoChannelsWhateverTheDevice)
{
    for (int numIn : { 0, 1, 2, 4 })
    {
        ProcessorHarness h (44100.0, 64);
        CountingRecorder master, callback;
        h.processor->setRecorder (&master);
        h.processor->addRecorderCallback (&callback);
        h.processor->addRecorderCallback (&callback);

        std::vector<float> in (64, 0.5f);
        std::vector<std::vector<float>> chans (4, in);
        std::vector<std::vector<float>> outs (4, std::vector<float> (64, 7.0f));
        // All four pointers are valid in each round; only numIn tells the processor how many
        // inputs count.
        const float* i[4] { chans[0].data(), chans[1].data(), chans[2].data(), chans[3].data() };
        float* o[4] { outs[0].data(), outs[1].data(), outs[2].data(), outs[3].data() };
        h.processor->OnIOCallback (i, numIn, o, 4, 64);

        EXPECT_EQ (master.channels, 2);
        EXPECT_EQ (master.samples, 64);
        EXPECT_EQ (callback.master, 2) << "a pointer added twice is called twice";
        EXPECT_EQ (callback.guitar, 2);
        EXPECT_EQ (callback.guitarChannels, 2);
        // Without inputs the guitar tap is still called, but with silence.
        EXPECT_EQ (callback.lastGuitar > 0.0, numIn > 0) << numIn;
        EXPECT_EQ (outs[2][0], 7.0f) << "further device channels are not written";

        // Takes out one of the two entries, so the next block adds a single call: 2 + 1 = 3.
        h.processor->removeRecorderCallback (&callback);
        h.processor->removeRecorderCallback (&master); // not in the list: nothing changes
        h.processor->OnIOCallback (i, numIn, o, 4, 64);
        EXPECT_EQ (callback.master, 3);
    }
}

TEST (AudioProcessor, SongPlaysWithoutInputsAndMonoOutputGetsTheLeftChannel)
{
    ProcessorHarness h (44100.0, 128);
    ToneSource song;
    h.processor->setPlayer (&song);

    std::vector<float> left (128, 7.0f);
    float* o[1] { left.data() };
    h.processor->OnIOCallback (nullptr, 0, o, 1, 128);
    EXPECT_GT (sig::peak (left.data(), 128), 0.01);
    // The preset 7 would pass the peak check by itself, so the end of the block is compared too.
    EXPECT_NE (left[127], 7.0f);
}

TEST (AudioProcessor, ABlockLargerThanTheCapacityIsProcessedInParts)
{
    const auto x = sig::sine (1000.0, 48000, 0.25, 48000.0);
    const auto runWith = [&x] (int buffer)
    {
        ProcessorHarness h (48000.0, buffer);
        // Each call brings 2048 samples. With a buffer of 2048 the capacity is 4096 and the call
        // fits whole; with 64 it is 128, so the call takes 16 parts.
        return h.run (x, silence (x.size()), 2048);
    };
    const auto expected = runWith (2048);
    const auto y = runWith (64); // capacity 128
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (y[0][i], expected[0][i], 1e-6) << i;
}

// Recorders come and go on the message thread while blocks run: a removed recorder is never called.
TEST (AudioProcessor, RecorderListEditsAreSafeAgainstRunningBlocks)
{
    ProcessorHarness h (44100.0, 64);

    // Static because the member function of a local class cannot use the test's automatic
    // variables.
    static std::atomic<int> violations { 0 };
    struct Guarded : CRFAudioProcessRecorder
    {
        void masterOutputRecording (const float**, int, int) override
        {
            if (! alive.load())
                ++violations;
        }
        std::atomic<bool> alive { true };
    };

    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        std::vector<float> buf (64, 0.1f);
        const float* in[2] { buf.data(), buf.data() };
        std::vector<float> l (64), r (64);
        float* out[2] { l.data(), r.data() };
        while (! stop.load())
            h.processor->OnIOCallback (in, 2, out, 2, 64);
    });

    std::vector<std::unique_ptr<Guarded>> pool;
    for (int i = 0; i < 2000; ++i)
    {
        pool.push_back (std::make_unique<Guarded>());
        h.processor->addRecorderCallback (pool.back().get());
        // Removal trails behind: at size 4 index 0 goes, at size 5 index 1, so up to four
        // recorders are registered while blocks run.
        if (pool.size() > 3)
        {
            auto& victim = pool[pool.size() - 4];
            h.processor->removeRecorderCallback (victim.get());
            // Cleared only after the removal has returned, so a call from then on counts as a
            // violation. The pool keeps removed objects allocated, which lets such a call be
            // counted instead of reading freed memory.
            victim->alive = false;
        }
    }
    // The thread uses locals by reference and must end before they do; joining first also makes
    // the count final.
    stop = true;
    audio.join();
    EXPECT_EQ (violations.load(), 0);
}
