/*
 * Renders the metronome unit's output block by block and checks at which sample each click begins
 * and which voice sounds. MetronomeRig loads voices of distinct constant levels, run collects mono
 * output, and clicks turns that output into onset and voice pairs that the tests compare with
 * computed positions. A rig keeps its stream going across run calls, so a test can change a
 * parameter between two calls and watch the effect. Voice buffers stay owned by the test and are
 * read in place by the unit.
 */
#include "effects/extraction/CDWFXMetronomeVst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Has to stay shorter than the closest click spacing, or the zeros that separate clicks vanish.
// The tightest case here, four clicks to a beat of 22050 samples, leaves about 5512.
constexpr int kClickLength = 200;

// Eight voices of constant level, voice v at 1000 (v + 1), so a click names its voice.
struct MetronomeRig
{
    CDWFXMetronomeVst unit { nullptr };
    std::vector<std::vector<short>> voices;

    MetronomeRig()
    {
        for (int v = 0; v < CDWFXMetronomeVst::kNumVoices; ++v)
        {
            voices.emplace_back (kClickLength, static_cast<short> (1000 * (v + 1)));
            // The unit keeps this pointer. Later emplace_back calls may move the inner vectors,
            // but a moved vector keeps its heap storage, so the address stays good.
            unit.SetPCMData (v, voices.back().data(), kClickLength);
        }
        // Relies on the level parameters having consecutive indices. With levels at 10 a voice
        // comes out at its own amplitude, which clicks needs to name it.
        for (int p = CDWFXMetronomeVst::kAccentLevel; p <= CDWFXMetronomeVst::kRhythm4thLevel; ++p)
            set (p, 10.0f);
    }

    void set (int index, float value) { unit.vendorSpecific (kDWFXSetParameterFromGui, index, &value, -1.0f); }

    std::vector<float> run (std::size_t length, int blockSize = 512)
    {
        std::vector<float> out (length);
        for (std::size_t done = 0; done < length;)
        {
            // The last block may be shorter: a minute, 2646000 samples, is 5167 blocks of 512 and
            // one of 496.
            const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize), length - done));
            float* channels[1] = { out.data() + done };
            unit.processReplacing (nullptr, channels, n);
            done += static_cast<std::size_t> (n);
        }
        return out;
    }
};

struct Click
{
    std::size_t at;
    int voice;
};

std::vector<Click> clicks (const std::vector<float>& out)
{
    std::vector<Click> found;
    // A click starts where a nonzero sample follows a zero or opens the output, so clicks that
    // touch would count as one. The level gives the voice: 2000 / 32768 scales back to 2, less 1
    // is voice 1. lround absorbs the float error.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] != 0.0f && (i == 0 || out[i - 1] == 0.0f))
            found.push_back ({ i, static_cast<int> (std::lround (out[i] * 32768.0f / 1000.0f)) - 1 });
    return found;
}
} // namespace

TEST (Metronome, ClicksLandOnTheirSampleForAMinuteWithTheAccentOnBeatOne)
{
    MetronomeRig rig;
    rig.set (CDWFXMetronomeVst::kTempo, 97.3f);
    rig.set (CDWFXMetronomeVst::kBeat, 4.0f);
    rig.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
    const auto found = clicks (rig.run (60 * 44100));

    // Widens the float 97.3f rather than using the double 97.3, so the expectation starts from the
    // value the unit received. A beat is about 27194.24 samples, and a minute holds 98 clicks,
    // counting the one at 0.
    const double samplesPerBeat = 60.0 * 44100.0 / static_cast<double> (97.3f);
    ASSERT_EQ (found.size(), static_cast<std::size_t> (std::ceil (60 * 44100 / samplesPerBeat)));
    for (std::size_t k = 0; k < found.size(); ++k)
    {
        // Each position comes from k times the exact beat, so accumulated rounding shows up. Beats
        // of a rounded 27195 samples would be 73 samples late by beat 97.
        ASSERT_EQ (found[k].at, static_cast<std::size_t> (std::ceil (static_cast<double> (k) * samplesPerBeat))) << "beat " << k;
        EXPECT_EQ (found[k].voice, k % 4 == 0 ? 0 : 1) << "beat " << k;
    }
}

TEST (Metronome, RhythmsSplitTheBeatAndTakeTheirOwnVoices)
{
    // Fractions are click positions within one beat, in beats.
    struct Case { int rhythm; std::vector<double> fractions; };
    const Case cases[] = {
        { 0, { 0.0 } },
        { 1, { 0.0, 0.5 } },
        { 2, { 0.0, 1.0 / 3.0, 2.0 / 3.0 } },
        { 3, { 0.0, 2.0 / 3.0 } },
        { 4, { 0.0, 0.25, 0.5, 0.75 } },
        { 5, { 0.0, 0.5, 0.75 } },
    };
    // Voices go by a click's place in the beat, not by its time: the second click of rhythm 3, at
    // 2/3, takes voice 3. None is 0, so the accent stays distinguishable.
    const int rhythmVoice[4] = { 1, 3, 5, 7 };

    for (const Case& c : cases)
    {
        MetronomeRig rig;
        rig.set (CDWFXMetronomeVst::kTempo, 120.0f);
        rig.set (CDWFXMetronomeVst::kBeat, 3.0f);
        rig.set (CDWFXMetronomeVst::kRhythm, static_cast<float> (c.rhythm));
        for (int j = 0; j < 4; ++j)
            rig.set (CDWFXMetronomeVst::kRhythm1stInst + j, static_cast<float> (rhythmVoice[j]));
        rig.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
        // A beat is exactly 50 blocks of 441, so beats begin on block edges, while a third (7350)
        // or a quarter (5512.5, heard at 5513) falls inside a block.
        const auto found = clicks (rig.run (6 * 22050, 441));

        ASSERT_EQ (found.size(), 6 * c.fractions.size()) << "rhythm " << c.rhythm;
        std::size_t k = 0;
        for (int beat = 0; beat < 6; ++beat)
            for (std::size_t j = 0; j < c.fractions.size(); ++j, ++k)
            {
                EXPECT_EQ (found[k].at, static_cast<std::size_t> (std::ceil ((beat + c.fractions[j]) * 22050.0)))
                    << "rhythm " << c.rhythm << " beat " << beat << " click " << j;
                // Six beats make two bars of three, so the accent is due on the first click of
                // beats 0 and 3 and replaces the rhythm voice there.
                EXPECT_EQ (found[k].voice, beat % 3 == 0 && j == 0 ? 0 : rhythmVoice[j])
                    << "rhythm " << c.rhythm << " beat " << beat << " click " << j;
            }
    }
}

TEST (Metronome, ATempoChangeCountsOnFromTheClickAlreadyDue)
{
    MetronomeRig rig;
    rig.set (CDWFXMetronomeVst::kTempo, 120.0f);
    rig.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
    auto out = rig.run (50000, 500); // clicks at 0, 22050, 44100; the next is due at 66150
    rig.set (CDWFXMetronomeVst::kTempo, 60.0f);
    const auto after = rig.run (200000, 500);
    // Joined into one stream so that positions count from the start. The click at 66150 keeps its
    // place, and from there the spacing is 44100, the beat at tempo 60.
    out.insert (out.end(), after.begin(), after.end());

    std::vector<std::size_t> at;
    for (const Click& c : clicks (out))
        at.push_back (c.at);
    const std::vector<std::size_t> expected { 0, 22050, 44100, 66150, 110250, 154350, 198450, 242550 };
    EXPECT_EQ (at, expected);
}

TEST (Metronome, WithoutBeatsThereIsNoAccent)
{
    MetronomeRig rig;
    rig.set (CDWFXMetronomeVst::kBeat, 0.0f);
    rig.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
    // Tempo and rhythm voice are left at their defaults, which the expectations take as 22050
    // samples a beat and voice 1.
    const auto found = clicks (rig.run (5 * 22050));
    ASSERT_EQ (found.size(), 5u);
    for (const Click& c : found)
        EXPECT_EQ (c.voice, 1);
}

TEST (Metronome, StartSwitchStartsOnTheNextBlockAndStopLetsTheClickRingOut)
{
    MetronomeRig rig;
    // Replaces the accent with 5000 samples, so after the 1000 rendered below exactly 4000 remain
    // to ring out.
    std::vector<short> longClick (5000, 8000);
    rig.unit.SetPCMData (0, longClick.data(), static_cast<int> (longClick.size()));

    const auto idle = rig.run (44100);
    EXPECT_TRUE (clicks (idle).empty());

    rig.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
    const auto started = rig.run (1000, 100);
    ASSERT_FALSE (clicks (started).empty());
    EXPECT_EQ (clicks (started)[0].at, 0u);

    rig.set (CDWFXMetronomeVst::kStartSwitch, 0.0f);
    const auto stopped = rig.run (44100, 100);
    for (std::size_t i = 0; i < 4000; ++i)
        ASSERT_NE (stopped[i], 0.0f) << "the accent still sounds at " << i;
    // At the default tempo two more beats would fall in this stretch, so silence shows that the
    // switch holds back new clicks.
    for (std::size_t i = 4000; i < stopped.size(); ++i)
        ASSERT_EQ (stopped[i], 0.0f) << "no new click at " << i;
}

TEST (Metronome, VoicesArePlayedFromTheCallersSamples)
{
    MetronomeRig rig;
    // The count equals the old size, so assign refills the same storage and the unit's pointer
    // stays valid.
    rig.voices[0].assign (kClickLength, 16384); // after SetPCMData: the unit holds no copy
    rig.set (CDWFXMetronomeVst::kOutputLevel, 5.0f);
    rig.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
    const auto out = rig.run (100);
    // Half of full scale times output level 5 of 10 gives 0.25.
    EXPECT_FLOAT_EQ (out[0], 16384.0f / 32768.0f * 0.5f);

    // A voice without samples stays silent; an unknown voice is ignored.
    MetronomeRig quiet;
    quiet.unit.SetPCMData (0, nullptr, 100);
    quiet.unit.SetPCMData (9, quiet.voices[0].data(), kClickLength);
    quiet.set (CDWFXMetronomeVst::kStartSwitch, 1.0f);
    // Only the accent on beat one falls within 1000 samples, and its voice has just lost its data.
    EXPECT_TRUE (clicks (quiet.run (1000)).empty());
}

TEST (Metronome, ParametersAsTheViewsReadThem)
{
    CDWFXMetronomeVst unit (nullptr);
    int count = 0;
    unit.vendorSpecific (kDWFXGetNumParameters, 1, &count, -1.0f);
    EXPECT_EQ (count, 15);
    EXPECT_EQ (unit.getVendorVersion(), 0);

    // The last tempo, 900, is out of range and reads back as the limit, 400.
    struct Case { int index; float value; const char* text; };
    const Case cases[] = {
        { CDWFXMetronomeVst::kTempo, 120.0f, "120.0" }, { CDWFXMetronomeVst::kTempo, 97.3f, "97.30" },
        { CDWFXMetronomeVst::kRhythm, 4.0f, "1/16" },   { CDWFXMetronomeVst::kOutputLevel, 7.5f, "7.5" },
        { CDWFXMetronomeVst::kStartSwitch, 1.0f, "ON" }, { CDWFXMetronomeVst::kAccentInst, 6.0f, "Hi-Hat Accent" },
        { CDWFXMetronomeVst::kTempo, 900.0f, "400.0" },
    };
    for (const Case& c : cases)
    {
        // The message takes an untyped, non-const pointer. The cases are const, so the unit may
        // only read through it.
        unit.vendorSpecific (kDWFXSetParameterFromGui, c.index, const_cast<float*> (&c.value), -1.0f);
        char text[CDWFXVst::kTextSize] {};
        unit.vendorSpecific (kDWFXGetParameterString, c.index, text, -1.0f);
        EXPECT_EQ (std::string (text), c.text);
    }
}
