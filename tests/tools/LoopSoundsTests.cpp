/*
 * Checks the synthesised drum loops and riffs in three ways: against the stored WAV files, against
 * the XML templates that list them, and by measuring the sound itself. For the measurements the
 * 16-bit output becomes doubles and goes through helpers for loudness over time, energy above 5
 * kHz and pitch period, which count on 44100 samples per second. The generator's tables and its
 * synthesis functions share one index, and the templates must list the loops in that same order.
 */
#include "GeneratedSounds.h"
#include "tools/loops/LoopSounds.h"

#include "base/CHVLXml.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
using toolstest::resourceFolder;
using toolstest::toSamples;

// RMS of consecutive 10 ms windows.
std::vector<double> envelope (const std::vector<double>& x)
{
    std::vector<double> out;
    // A window is 441 samples, 10 ms at 44100 Hz. An incomplete last window is left out, so 1000
    // samples give two values and fewer than 441 give none.
    for (size_t start = 0; start + 441 <= x.size(); start += 441)
    {
        double sum = 0.0;
        for (size_t i = start; i < start + 441; ++i)
            sum += x[i] * x[i];
        out.push_back (std::sqrt (sum / 441));
    }
    return out;
}

// Share of the signal's energy that a one-pole high-pass at 5 kHz lets through.
double highShare (const std::vector<double>& x)
{
    // z follows the input as a one-pole low-pass, and v - z is what it leaves over, the high part.
    // The coefficient comes to about 0.49. Silence gives 0 / 0, a NaN, which fails the comparisons
    // in the tests in either direction.
    const double a = std::exp (-2.0 * M_PI * 5000.0 / 44100.0);
    double z = 0.0, high = 0.0, all = 0.0;
    for (double v : x)
    {
        z = v * (1 - a) + z * a;
        high += (v - z) * (v - z);
        all += v * v;
    }
    return high / all;
}

// The lag in [minLag, maxLag] where the normalised autocorrelation peaks.
int periodOf (const std::vector<double>& x, size_t from, size_t length, int minLag, int maxLag)
{
    int best = minLag;
    double bestValue = -1.0;
    // Compares the window with a copy of itself shifted by each lag, so maxLag more samples must
    // follow the window: from 2000, length 2048 and maxLag 700 read up to index 4747.
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (size_t i = from; i < from + length; ++i)
        {
            ab += x[i] * x[i + (size_t) lag];
            aa += x[i] * x[i];
            bb += x[i + (size_t) lag] * x[i + (size_t) lag];
        }
        // Dividing by both energies keeps a lag from winning just because the shifted stretch is
        // louder. The small term makes silence give 0 instead of dividing by zero.
        const double value = ab / std::sqrt (aa * bb + 1e-12);
        // Strictly greater, so the shortest of equally good lags is kept.
        if (value > bestValue)
            bestValue = value, best = lag;
    }
    return best;
}
} // namespace

TEST (LoopSounds, CommittedFilesAreTheGeneratorsOutput)
{
    const auto check = [] (const LoopSounds::Loop& loop, const std::vector<int16_t>& samples) {
        SCOPED_TRACE (loop.file);
        juce::MemoryBlock stored;
        ASSERT_TRUE (resourceFolder().getChildFile (juce::String (loop.file) + ".wav").loadFileAsData (stored));
        const std::string expected = LoopSounds::ToWave (samples);
        // The reads below run over the stored bytes by the expected length, so the sizes must
        // agree first. A failed ASSERT leaves only the lambda, and the remaining loops are still
        // checked.
        ASSERT_EQ (stored.getSize(), expected.size());
        // The 44 bytes before the samples get no tolerance.
        EXPECT_EQ (std::memcmp (stored.getData(), expected.data(), 44), 0);
        // Samples may differ by a rounding step between compilers' floating point.
        int most = 0;
        for (size_t i = 44; i + 1 < expected.size(); i += 2)
        {
            // The cast restores the sign: the bytes FF FF are -1, one step away from 0, where
            // unsigned they would be 65535.
            const auto a = (int16_t) juce::ByteOrder::littleEndianShort (static_cast<const char*> (stored.getData()) + i);
            const auto b = (int16_t) juce::ByteOrder::littleEndianShort (expected.data() + i);
            most = std::max (most, std::abs (a - b));
        }
        EXPECT_LE (most, 1);
    };
    for (size_t i = 0; i < LoopSounds::DrumPatterns().size(); ++i)
        check (LoopSounds::DrumPatterns()[i], LoopSounds::SynthesiseDrums (i));
    for (size_t i = 0; i < LoopSounds::Riffs().size(); ++i)
        check (LoopSounds::Riffs()[i], LoopSounds::SynthesiseRiff (i));
}

TEST (LoopSounds, TemplatesNameTheLoopsWithTheirTemposAndLengths)
{
    const auto drums = CHVLXml::ParseFile (resourceFolder().getChildFile ("DrumPatternsTemplate.xml"));
    ASSERT_NE (drums, nullptr);
    int n = 0;
    for (auto* item : drums->getChildByName ("Patterns")->getChildIterator())
    {
        const auto& loop = LoopSounds::DrumPatterns()[(size_t) n++];
        EXPECT_EQ (item->getStringAttribute ("Name"), loop.name);
        EXPECT_EQ (item->getIntAttribute ("BPM"), loop.bpm);
        EXPECT_EQ (item->getIntAttribute ("EndOffset"), LoopSounds::LengthFrames (loop));
        // Only the part after the folder is compared, so "a/Beat" in the table matches
        // "b/Beat.wav" in the template.
        EXPECT_EQ (juce::String (loop.file).fromLastOccurrenceOf ("/", false, false) + ".wav",
                   item->getStringAttribute ("Path").fromFirstOccurrenceOf ("/", false, false));
    }
    EXPECT_GE (n, 8);

    const auto riffs = CHVLXml::ParseFile (resourceFolder().getChildFile ("Audition_Template.xml"));
    ASSERT_NE (riffs, nullptr);
    n = 0;
    for (auto* riff : riffs->getChildByName ("Audition")->getChildByName ("Riffs")->getChildIterator())
    {
        const auto& loop = LoopSounds::Riffs()[(size_t) n++];
        EXPECT_EQ (riff->getStringAttribute ("FileName"), loop.file);
        EXPECT_EQ (riff->getIntAttribute ("EndOffset"), LoopSounds::LengthFrames (loop));
    }
    // Matching entries are not enough: a riff missing at the end of the template shows up only in
    // the count.
    EXPECT_EQ (n, (int) LoopSounds::Riffs().size());
}

TEST (LoopSounds, DrumsHitAndRiffsArePitchedStrings)
{
    for (size_t i = 0; i < LoopSounds::DrumPatterns().size(); ++i)
    {
        SCOPED_TRACE (LoopSounds::DrumPatterns()[i].name);
        const auto x = toSamples<double> (LoopSounds::SynthesiseDrums (i));
        auto e = envelope (x);
        std::vector<double> sorted = e;
        // Puts the median in the middle without sorting the rest. It works on a copy because it
        // reorders the values.
        std::nth_element (sorted.begin(), sorted.begin() + (long) sorted.size() / 2, sorted.end());
        // Hits stand out of what lies between them, and cymbals and snares reach far above where
        // tones would (a pattern of beeps has next to nothing above 5 kHz).
        EXPECT_GT (*std::max_element (e.begin(), e.end()) / sorted[sorted.size() / 2], 1.3);
        EXPECT_GT (highShare (x), 0.001);
    }

    // The power-chord riff starts on a low E (82.4 Hz) and the lead line on E4 (329.6 Hz).
    const auto power = toSamples<double> (LoopSounds::SynthesiseRiff (0));
    // 82.4 Hz is a lag of about 535 samples. The range 400 to 700 leaves out the double period
    // near 1070, which would correlate as well, and the tolerance accepts lags 523 to 548.
    EXPECT_NEAR (44100.0 / periodOf (power, 2000, 2048, 400, 700), 82.4, 2.0);
    const auto lead = toSamples<double> (LoopSounds::SynthesiseRiff (5));
    // 329.6 Hz is a lag of about 134. Whole lags are coarse here, 133 giving 331.6 Hz and 134
    // giving 329.1 Hz, so the tolerance is wider and accepts 132 to 135.
    EXPECT_NEAR (44100.0 / periodOf (lead, 4000, 2048, 100, 180), 329.6, 5.0);
    EXPECT_LT (highShare (power), 0.2);
}
