/*
 * Plays made-up stick hits into a unit that listens for a count of four and answers with one MIDI
 * note when the count is over. CountRig cuts the input into blocks and notes where each begins;
 * the host callback adds the event's offset to that and stores the note at its absolute sample.
 * The tests compare this position, the number of notes and the parameter values. Collector and
 * block position are globals, so only the rig built last receives notes.
 */
#include "effects/extraction/CountingStart.h"

#include "base/CHVLMath.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Received
{
    long long sample;
    unsigned char bytes[3];
};

// The host callback has no user pointer; the rig running the test collects into this.
std::vector<Received>* g_received = nullptr;
// Start of the block being processed. An event's deltaFrames counts from there, so their sum is
// the same whatever the block size.
long long g_blockStart = 0;

// Keeps the events sent by the unit and answers other opcodes with 0. Calls that arrive while no
// rig is collecting are ignored.
long long Host (AEffect*, int opcode, int, long long, void* ptr, float)
{
    if (opcode == kHostOpcodeProcessEvents && g_received != nullptr && ptr != nullptr)
    {
        const auto* events = static_cast<const AEffectEvents*> (ptr);
        for (int i = 0; i < events->numEvents; ++i)
        {
            const AEffectMidiEvent& e = *events->events[i];
            g_received->push_back ({ g_blockStart + e.deltaFrames, { e.midiData[0], e.midiData[1], e.midiData[2] } });
        }
    }
    return 0;
}

// A stick hit: a short decaying burst that starts at its peak.
void addHit (std::vector<float>& x, std::size_t at, float level = 0.5f)
{
    // The cosine begins at 1, so the sample at `at` rises by exactly level. The burst lasts up to
    // 3000 samples, about 68 ms, is cut at the end of x and adds to what is already there.
    for (std::size_t n = 0; n < 3000 && at + n < x.size(); ++n)
        x[at + n] += level * std::exp (-static_cast<float> (n) / 300.0f)
                     * std::cos (kHVLTwoPi<float> * 800.0f * static_cast<float> (n) / 44100.0f);
}

struct CountRig
{
    std::vector<Received> received;
    CountingStart unit { Host };

    CountRig() { g_received = &received; }
    ~CountRig() { g_received = nullptr; }

    void set (int index, float value) { unit.vendorSpecific (kDWFXSetParameterFromGui, index, &value, -1.0f); }
    float get (int index)
    {
        float value = -1.0f;
        unit.vendorSpecific (kDWFXGetParameterFromGui, index, &value, -1.0f);
        return value;
    }

    // The input is taken by value because the unit wants writable pointers. The last block may be
    // shorter than blockSize. Nothing is reset between calls: the unit keeps its state, `received`
    // keeps growing, and positions start again from 0.
    std::vector<float> run (std::vector<float> input, int blockSize)
    {
        std::vector<float> out (input.size());
        for (std::size_t done = 0; done < input.size();)
        {
            const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize), input.size() - done));
            float* in[1] = { input.data() + done };
            float* o[1] = { out.data() + done };
            g_blockStart = static_cast<long long> (done);
            unit.processReplacing (in, o, n);
            done += static_cast<std::size_t> (n);
        }
        return out;
    }
};

constexpr std::size_t kFirstHit = 5000;
constexpr std::size_t kBeat = 22050; // 120 BPM

std::vector<float> countIn (std::size_t length, std::size_t beat = kBeat, std::size_t first = kFirstHit)
{
    std::vector<float> x (length, 0.0f);
    for (std::size_t k = 0; k < 4; ++k)
        addHit (x, first + k * beat);
    return x;
}
} // namespace

TEST (CountingStart, FourHitsAt120BpmEndTheCountOneBeatLaterLessTheTimingAdjustment)
{
    struct Case { float timingMs; int blockSize; };
    // The last hit is at 71150 and one beat later is 93200. An adjustment of -100 ms moves the end
    // to 88790 and -37 ms to 91568. At -500 ms it falls on the last hit itself, so the note must
    // leave on the very sample that completes the count.
    const Case cases[] = { { 0.0f, 64 }, { -100.0f, 441 }, { -250.0f, 512 }, { -500.0f, 1 }, { -37.0f, 4096 } };

    for (const Case& c : cases)
    {
        CountRig rig;
        rig.set (CountingStart::kTimingAdjustment, c.timingMs);
        rig.run (countIn (8 * kBeat), c.blockSize);

        const long long lastHit = static_cast<long long> (kFirstHit + 3 * kBeat);
        const long long expected = lastHit + static_cast<long long> (kBeat) + std::llround (c.timingMs * 44.1);
        ASSERT_EQ (rig.received.size(), 1u) << "timing " << c.timingMs;
        EXPECT_EQ (rig.received[0].sample, expected) << "timing " << c.timingMs << " block " << c.blockSize;
        // A note-on for the first MIDI channel; the next two bytes are note number and velocity.
        EXPECT_EQ (rig.received[0].bytes[0], 0x90);
        EXPECT_EQ (rig.received[0].bytes[1], 90);
        EXPECT_EQ (rig.received[0].bytes[2], 127);
        EXPECT_TRUE (rig.unit.IsFinished());
    }
}

TEST (CountingStart, WhatIsNoCountDoesNotEndOne)
{
    // Three hits only; hits below Sense; a ringing hit counted once.
    CountRig three;
    std::vector<float> x (8 * kBeat, 0.0f);
    for (std::size_t k = 0; k < 3; ++k)
        addHit (x, kFirstHit + k * kBeat);
    three.run (x, 256);
    EXPECT_TRUE (three.received.empty());
    // Each hit swings past the threshold several times while it rings, so exactly 3 shows that the
    // ringing is not counted.
    EXPECT_EQ (three.unit.GetHitCount(), 3);

    // From here on the callback collects into this rig; the results of `three` have already been
    // checked.
    CountRig soft;
    std::vector<float> quiet (8 * kBeat, 0.0f);
    for (std::size_t k = 0; k < 4; ++k)
        addHit (quiet, kFirstHit + k * kBeat, 0.01f); // -40 dBFS; Sense 0.53 listens down to -32 dBFS
    soft.run (quiet, 256);
    EXPECT_TRUE (soft.received.empty());
    soft.set (CountingStart::kSense, 0.9f); // down to -54 dBFS
    // Starts the unit afresh, so that the second pass over the same signal depends on the new
    // Sense alone.
    soft.unit.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    soft.run (quiet, 256);
    EXPECT_EQ (soft.received.size(), 1u);
}

TEST (CountingStart, ALongPauseStartsTheCountAgain)
{
    CountRig rig;
    std::vector<float> x (10 * 44100, 0.0f);
    addHit (x, 1000);
    addHit (x, 1000 + 3 * 44100); // 3 s later: too slow for a count, so a new first hit
    const std::size_t first = 1000 + 3 * 44100;
    // Had the hit at 1000 still counted, the hit at 173300 would be the fourth. Counting from
    // 133300 instead makes 193300 the fourth, and the end comes one beat of 20000 later, at
    // 213300.
    for (std::size_t k = 1; k < 4; ++k)
        addHit (x, first + k * 20000);
    rig.run (x, 512);
    ASSERT_EQ (rig.received.size(), 1u);
    EXPECT_EQ (rig.received[0].sample, static_cast<long long> (first + 4 * 20000));
}

TEST (CountingStart, OneCountPerArmingAndTheOutputFollowsCountVolume)
{
    CountRig rig;
    rig.set (CountingStart::kCountVolume, 50.0f);
    const auto out = rig.run (countIn (12 * kBeat), 512);
    EXPECT_EQ (rig.received.size(), 1u); // the hits after the end are not counted again
    // The first sample of a hit is its peak of 0.5, which a Count Volume of 50 % halves.
    EXPECT_FLOAT_EQ (out[kFirstHit], 0.25f);
    const std::size_t end = kFirstHit + 4 * kBeat;
    EXPECT_EQ (riffolo::test::peak (out.data() + end, out.size() - end), 0.0);

    // Arms the unit again; a finished unit would let the second count pass. The total of 2 below
    // covers both runs.
    rig.unit.resume();
    rig.run (countIn (8 * kBeat), 512);
    EXPECT_EQ (rig.received.size(), 2u);
}

TEST (CountingStart, ParametersThroughItsCommandChannel)
{
    CountRig rig;
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kSense), 0.53f);
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kCountVolume), 90.0f);
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kTimingAdjustment), 0.0f);

    // As the engine's start-up sends them, on the units' own scales.
    rig.set (CountingStart::kCountVolume, 75.0f);
    rig.set (CountingStart::kTimingAdjustment, -120.0f);
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kCountVolume), 75.0f);
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kTimingAdjustment), -120.0f);

    // Values beyond the range are limited on writing: 0 is the upper end here, so the adjustment
    // can only bring the note forward.
    rig.set (CountingStart::kTimingAdjustment, 300.0f);
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kTimingAdjustment), 0.0f);
    // NaN must not be stored, so Sense still reads 0.53.
    rig.set (CountingStart::kSense, std::nanf (""));
    EXPECT_FLOAT_EQ (rig.get (CountingStart::kSense), 0.53f);

    int count = 0;
    rig.unit.vendorSpecific (kDWFXGetNumParameters, 1, &count, -1.0f);
    EXPECT_EQ (count, 3);
    char text[CDWFXVst::kTextSize] {};
    rig.unit.vendorSpecific (kDWFXGetParameterString, CountingStart::kTimingAdjustment, text, -1.0f);
    EXPECT_STREQ (text, "0ms");
}
