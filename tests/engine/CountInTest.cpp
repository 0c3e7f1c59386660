#include "testing/engine/ProcessorHarness.h"

#include "effects/extraction/CDWFXMetronomeVst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double kFramesPerBeat = 60.0 * 44100.0 / 90.0; // 90 BPM
constexpr int kStartBeat = 12;
constexpr long long kTolerance = 220; // 5 ms

// A song standing ready: silent until the processor's cue, then a constant level.
struct ReadySong : CRFAudioProcessSource
{
    void StartAt (int offset) noexcept override
    {
        cue = offset;
        ++cues;
    }
    void Process (float** buffers, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const bool playing = started || (cue >= 0 && i >= cue);
            buffers[0][i] = buffers[1][i] = playing ? 0.25f : 0.0f;
        }
        if (cue >= 0)
            started = true;
        if (started && firstFrame < 0)
            firstFrame = pulled + (cue >= 0 ? cue : 0);
        cue = -1;
        pulled += numSamples;
    }
    int cue = -1, cues = 0;
    bool started = false;
    long long pulled = 0, firstFrame = -1;
};

struct CountInRig
{
    CountInRig()
    {
        clicks.assign (64, 12000);
        auto* metronome = dynamic_cast<CDWFXMetronomeVst*> (h.manager->GetVstInstance (CRFEffectManager::kUnitMetronome, 0, 0));
        for (int v = 0; v < CDWFXMetronomeVst::kNumVoices; ++v)
            metronome->SetPCMData (v, clicks.data(), (int) clicks.size());
        h.manager->SetParameter (CRFEffectManager::kUnitMetronome, CDWFXMetronomeVst::kTempo, 90.0, -1, true);
        h.manager->SetParameter (CRFEffectManager::kUnitMetronome, CDWFXMetronomeVst::kStartSwitch, 1.0, -1, true);
        h.processor->setPlayer (&song);
    }

    // Runs `frames` of silent input in blocks of `block`, appending the left output to `out`.
    void run (long long frames, int block, std::vector<int>* beats = nullptr)
    {
        const auto silence = std::vector<float> ((size_t) block, 0.0f);
        for (long long done = 0; done < frames; done += block)
        {
            const auto o = h.run (silence, silence, block);
            out.insert (out.end(), o[0].begin(), o[0].end());
            if (beats != nullptr)
                beats->push_back (clock().GetBeat());
        }
    }

    CRFCountInClock& clock() { return h.manager->GetCountInClock(); }

    // Frames where a click starts: the output rises from near silence.
    std::vector<long long> onsets (long long from) const
    {
        std::vector<long long> at;
        for (size_t i = (size_t) std::max (from, 1LL); i < out.size(); ++i)
            if (std::fabs (out[i]) > 0.05f && std::fabs (out[i - 1]) <= 0.05f)
                at.push_back ((long long) i);
        return at;
    }

    ProcessorHarness h { 44100.0, 256 };
    std::vector<short> clicks;
    ReadySong song;
    std::vector<float> out;
};
} // namespace

TEST (CountInClock, TheClicksTheBeatsAndTheSongStartShareTheCountInClock)
{
    for (const int block : { 256, 237, 1024 })
    {
        SCOPED_TRACE (block);
        CountInRig rig;
        // The metronome has been clicking for a while at its own phase.
        rig.run (50000, block);
        const long long origin = (long long) rig.out.size();
        rig.clock().Start (kFramesPerBeat, kStartBeat);
        std::vector<int> beats;
        rig.run ((long long) (kFramesPerBeat * (kStartBeat + 1.5)), block, &beats);

        // The song starts once, on the start beat's frame.
        EXPECT_EQ (rig.song.cues, 1);
        ASSERT_GE (rig.song.firstFrame, 0);
        const long long songAt = rig.song.firstFrame - origin;
        EXPECT_EQ (songAt, CRFCountInClock::BeatFrame (kFramesPerBeat, kStartBeat));

        // Every click from the count's start lies on the same beat grid, the song on the one after the count.
        std::vector<long long> before;
        for (const long long at : rig.onsets (origin))
            if (at < origin + songAt - kTolerance)
                before.push_back (at - origin);
        ASSERT_EQ ((int) before.size(), kStartBeat);
        for (int k = 0; k < kStartBeat; ++k)
        {
            const long long grid = CRFCountInClock::BeatFrame (kFramesPerBeat, k);
            EXPECT_GE (before[(size_t) k], grid) << k;
            EXPECT_LE (before[(size_t) k], grid + kTolerance) << k;
        }
        // The song's first frame heard with the click of the start beat.
        const auto heard = std::find_if (rig.out.begin() + origin + songAt - kTolerance, rig.out.end(),
                                         [] (float x) { return std::fabs (x) > 0.05f; });
        ASSERT_NE (heard, rig.out.end());
        const long long heardAt = (long long) (heard - rig.out.begin()) - origin;
        EXPECT_LE (std::llabs (heardAt - CRFCountInClock::BeatFrame (kFramesPerBeat, kStartBeat)), kTolerance);
        EXPECT_LE (std::llabs (heardAt - before.front() - CRFCountInClock::BeatFrame (kFramesPerBeat, kStartBeat)), kTolerance);

        // The beat the clock reports after each block is the beat of that block's last frame.
        for (size_t b = 0; b < beats.size(); ++b)
        {
            const long long end = (long long) (b + 1) * block;
            const int beat = beats[b];
            EXPECT_LE (CRFCountInClock::BeatFrame (kFramesPerBeat, beat), end) << b;
            EXPECT_GT (CRFCountInClock::BeatFrame (kFramesPerBeat, beat + 1), end) << b;
        }
    }
}

TEST (CountInClock, AStoppedOrRestartedCountStartsNoSongAtItsOldFrame)
{
    CountInRig rig;
    rig.clock().Start (kFramesPerBeat, kStartBeat);
    rig.run ((long long) (kFramesPerBeat * 3), 256);
    rig.clock().Stop();
    rig.run ((long long) (kFramesPerBeat * 12), 256);
    EXPECT_EQ (rig.song.cues, 0) << "a stopped count starts nothing";
    EXPECT_EQ (rig.clock().GetBeat(), -1);

    // A new count counts from its own first block; stopping the count before it leaves it running.
    const long long origin = rig.song.pulled;
    const int old = rig.clock().Start (kFramesPerBeat, 20);
    const int count = rig.clock().Start (kFramesPerBeat, 2);
    EXPECT_NE (count, old);
    rig.clock().Stop (old);
    rig.run ((long long) (kFramesPerBeat * 3), 256);
    EXPECT_EQ (rig.song.cues, 1);
    EXPECT_EQ (rig.song.firstFrame - origin, CRFCountInClock::BeatFrame (kFramesPerBeat, 2));

    // Start refuses a beat that cannot be counted.
    CRFCountInClock clock;
    EXPECT_EQ (clock.Start (0.0, 4), 0);
    EXPECT_EQ (clock.Start (std::nan (""), 4), 0);
    EXPECT_FALSE (clock.Advance (256).begins);
    EXPECT_EQ (clock.GetBeat(), -1);
}
