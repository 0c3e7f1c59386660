// A tempo, pitch or part-extraction change while a song plays: heard within 50 ms of output, without
// a click or a gap. The player is pulled block by block, offline, so the figures are in frames.
#include "testing/audio/PlayerTestUtil.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "testing/engine/ProcessorHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace playertest;

namespace
{
constexpr double kPi = juce::MathConstants<double>::pi;

// Upward zero crossings (fractional frames) and the frequency of each period that ends there.
struct Crossings
{
    std::vector<double> at, hz;
};

Crossings crossingsOf (const std::vector<float>& x, size_t from, size_t to)
{
    Crossings c;
    double last = -1.0;
    for (size_t i = from + 1; i < to; ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double t = (double) (i - 1) + x[i - 1] / (double) (x[i - 1] - x[i]);
            if (last >= 0.0)
            {
                c.at.push_back (t);
                c.hz.push_back (kRate / (t - last));
            }
            last = t;
        }
    return c;
}

double rmsOf (const std::vector<float>& x, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) count);
}

double largestStep (const std::vector<float>& x, size_t from, size_t to)
{
    double step = 0.0;
    for (size_t i = from + 1; i < to; ++i)
        step = std::max (step, (double) std::abs (x[i] - x[i - 1]));
    return step;
}

size_t longestQuietRun (const std::vector<float>& x, size_t from, size_t to)
{
    size_t run = 0, longest = 0;
    for (size_t i = from; i < to; ++i)
    {
        run = std::abs (x[i]) < 1e-3f ? run + 1 : 0;
        longest = std::max (longest, run);
    }
    return longest;
}

// The first output frame after `change` from which the tone is at the new frequency for good.
size_t pitchShowsAt (const std::vector<float>& x, size_t change, double threshold)
{
    const auto c = crossingsOf (x, change - 2048, x.size());
    for (size_t i = 0; i < c.at.size(); ++i)
    {
        bool steady = true;
        for (size_t j = i; j < c.at.size() && j < i + 40 && steady; ++j)
            steady = c.hz[j] > threshold;
        if (steady)
            return (size_t) std::ceil (c.at[i]);
    }
    return x.size();
}

// A chirp heard faster sweeps faster: the first 10 ms window after `change` whose sweep rate (a line
// fitted to the crossings' frequencies) is above the threshold, and stays so; the window's end.
size_t sweepShowsAt (const std::vector<float>& x, size_t change, double threshold)
{
    const auto c = crossingsOf (x, change - 4096, x.size());
    const double window = kRate / 100.0;
    const auto slopeFrom = [&] (size_t i) {
        double n = 0, st = 0, sf = 0, stt = 0, stf = 0;
        for (size_t j = i; j < c.at.size() && c.at[j] < c.at[i] + window; ++j)
        {
            const double t = c.at[j] / kRate;
            n += 1; st += t; sf += c.hz[j]; stt += t * t; stf += t * c.hz[j];
        }
        return (n * stf - st * sf) / (n * stt - st * st);
    };
    for (size_t i = 0; i + 1 < c.at.size(); ++i)
    {
        bool steady = true;
        for (size_t j = i; j < c.at.size() && c.at[j] < c.at[i] + 4 * window && steady; j += 4)
            steady = slopeFrom (j) > threshold;
        if (steady && c.at[i] + 4 * window < (double) x.size())
            return (size_t) std::ceil (c.at[i] + window);
    }
    return x.size();
}

// The first 2.5 ms window after `change` whose level is past the middle (in dB) of the levels before
// and after, and stays so; the window's end.
size_t levelShowsAt (const std::vector<float>& x, size_t change, double before, double after)
{
    const size_t window = kRate / 400;
    const double middle = std::sqrt (before * after);
    const auto past = [&] (size_t at) { return after < before ? rmsOf (x, at, window) < middle : rmsOf (x, at, window) > middle; };
    for (size_t at = change - 2048; at + 20 * window < x.size(); at += window / 4)
    {
        bool steady = true;
        for (size_t k = 0; k < 20 && steady; ++k)
            steady = past (at + k * window);
        if (steady)
            return at + window;
    }
    return x.size();
}

struct Change
{
    const char* name;
    std::function<int (int, int)> song;
    std::function<void (CRFAudioPlayerManager&, ProcessorHarness&)> apply;
};
} // namespace

TEST (SongPlayerChanges, TempoPitchAndPartExtractionAreHeardWithin50msWithoutAClickOrAGap)
{
    ProcessorHarness harness (44100.0, 256); // the effect manager with its part-extraction unit
    riffolo::test::TempFolder folder;
    auto& player = *CRFAudioPlayerManager::CreateInstance();
    player.setTempoChangeEnabled (true);
    player.setPitchChangeEnabled (true);

    // A steady tone in the middle, and a sweep from 300 Hz up by 400 Hz a second.
    const auto middleTone = [] (int f, int) { return tone (440.0, f, 0.4); };
    const auto sweep = [] (int f, int) {
        const double t = (double) f / kRate;
        return (int) std::lround (0.4 * 32767.0 * std::sin (2.0 * kPi * (300.0 * t + 200.0 * t * t)));
    };
    // The centre cut out by part extraction; a quieter tone on the left stays.
    const auto twoTones = [] (int f, int c) { return tone (1000.0, f, 0.3) + (c == 0 ? tone (1500.0, f, 0.1) : 0); };
    auto* unit = harness.manager->GetVstInstance (4, -1, -1);
    ASSERT_NE (unit, nullptr);
    auto* canceler = dynamic_cast<CGuitarCanceler*> (unit);
    ASSERT_NE (canceler, nullptr);
    // Reduce what lies in the middle, from 430 Hz to 8.6 kHz.
    const std::pair<int, float> settings[] { { CGuitarCanceler::kOnOff, 1.0f }, { CGuitarCanceler::kReductionExtraction, 0.0f },
                                             { CGuitarCanceler::kBeamWidth, 0.4f }, { CGuitarCanceler::kBeamGain, 1.0f },
                                             { CGuitarCanceler::kBandMin, 80.0f }, { CGuitarCanceler::kBandMax, 1600.0f } };
    for (const auto& [index, value] : settings)
        canceler->SetParameterFromGui (index, value);

    const Change changes[] {
        { "pitch up a major third", middleTone, [] (CRFAudioPlayerManager& p, ProcessorHarness&) { p.SetPitchRatio (1.25); } },
        { "tempo 150 %", sweep, [] (CRFAudioPlayerManager& p, ProcessorHarness&) { p.SetTempoRatio (1.5); } },
        { "part extraction on", twoTones, [] (CRFAudioPlayerManager&, ProcessorHarness& h) { h.manager->DisablePSRBypass (true); } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        harness.manager->EnablePSRBypass (true);
        player.SetPitchRatio (1.0);
        player.SetTempoRatio (1.0);
        auto song = std::make_shared<FileSong>();
        song->path = writeWav (folder / (juce::String (change.name) + ".wav"), 2, 6 * kRate, change.song).getFullPathName();
        ASSERT_TRUE (player.SetSong (song, true));
        ASSERT_TRUE (waitFor ([&] { return ! player.IsLoading() && ! player.IsBusy(); }));

        std::vector<float> out;
        std::vector<float> left (256), right (256);
        float* channels[2] { left.data(), right.data() };
        size_t at = 0;

        while (out.size() < (size_t) (3 * kRate))
        {
            if (at == 0 && out.size() >= (size_t) kRate)
            {
                at = out.size();
                change.apply (player, harness);
            }
            waitFor ([&] { return ! player.IsBusy() && (player.IsReaderAtEnd() || player.GetBufferedFrames() >= 4096 + 512); });
            player.Process (channels, 256);
            out.insert (out.end(), left.begin(), left.end());
        }

        size_t shows = out.size();
        if (change.name[0] == 'p' && change.name[1] == 'i')
            shows = pitchShowsAt (out, at, 440.0 * 1.125);
        else if (change.name[0] == 't')
            shows = sweepShowsAt (out, at, 400.0 * 1.25);
        else
            shows = levelShowsAt (out, at, rmsOf (out, at - kRate / 2, kRate / 2), rmsOf (out, at + kRate / 2, kRate / 2));

        const long long latency = (long long) shows - (long long) at;
        std::cout << change.name << ": heard " << latency << " frames (" << latency * 1000.0 / kRate << " ms) after the change\n";
        EXPECT_GE (latency, 0);
        EXPECT_LE (latency, kRate / 20);

        // No click: no step between two samples larger than the tone's own, before or after.
        const double steady = std::max (largestStep (out, at - 4410, at), largestStep (out, at + 4410, at + 8820));
        EXPECT_LE (largestStep (out, at, at + 4410), 1.25 * steady);
        // No gap.
        EXPECT_LT (longestQuietRun (out, at - 4410, at + kRate), 8u);
        player.Stop();
    }

    harness.manager->EnablePSRBypass (true);
    CRFAudioPlayerManager::DestroyInstance();
}
