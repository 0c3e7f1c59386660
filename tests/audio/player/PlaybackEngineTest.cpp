/*
 * Plays small generated WAV files through a CAudioFilePlayerPcmOutput and checks the frames,
 * position, state and notifications that result. No audio device is involved: the test thread
 * calls Process itself, through EngineRig::pull, which gathers what comes out. The files mostly
 * hold a ramp computed from the frame number, so the value of an output sample tells which file
 * frame was heard. Where a flag or notification may come later than the last pulled frame, the
 * tests poll for it with waitFor instead of reading it once.
 */
#include "testing/audio/PlayerTestUtil.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/player/CAudioFilePlayerPcmOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

using namespace playertest;

namespace
{
// The counts are atomic so that waitFor can poll them from the test thread whichever thread
// delivers the callback.
struct CountingListener : CAudioFileTransportListener
{
    void OnAudioFileTransportPlaybackFinished (CAudioFileTransport*) override { ++finished; }
    void OnAudioFileTransportReadError (CAudioFileTransport*) override { ++errors; }
    std::atomic<int> finished { 0 }, errors { 0 };
};

// An engine playing one generated file, pulled block by block as its owner would.
struct EngineRig
{
    explicit EngineRig (const juce::File& file, bool continuous = true)
        : reader (RFCreateAudioPlayerInput (file.getFullPathName().toWideCharPointer()))
    {
        // The mode and the listener are in place before the input is handed over, so the engine
        // never holds an input without them.
        engine.SetContinuousPlayback (continuous);
        engine.AddListener (&listener);
        engine.SetPlayerInput (reader.get());
    }

    ~EngineRig()
    {
        // The body runs before any member is destroyed, so the engine lets go of the input and the
        // listener while both still exist. The listener needs this most: declared last, it is
        // destroyed before the engine.
        engine.EjectInputFile();
        engine.RemoveListener (&listener);
    }

    // Pulls until frames have been delivered, the state leaves the sounding states, or nothing
    // arrives for a while. Returns both channels.
    std::vector<std::vector<float>> pull (int frames, int block = 512)
    {
        std::vector<std::vector<float>> out (2);
        std::vector<float> left ((size_t) block), right ((size_t) block);
        float* channels[2] { left.data(), right.data() };
        int idle = 0;

        // Two limits end the loop: enough frames, or 2000 empty calls in a row, which at 1 ms of
        // sleep each is at least 2 s. A call that delivers frames sets the idle count back to 0.
        while ((int) out[0].size() < frames && idle < 2000)
        {
            // The last request is cut to what is missing, so the result never overshoots. For
            // 30000 frames in blocks of 700, 42 full blocks give 29400 and the last call asks for
            // 600.
            const int wanted = std::min (block, frames - (int) out[0].size());
            // Read before Process, because that call can itself end a PlayFrom or PlayTo snippet
            // and change the state.
            const int state = engine.GetState();
            const int n = engine.Process (nullptr, channels, (unsigned int) wanted);

            if (n > 0 || state == CAudioFileTransport::kPlayingFrom || state == CAudioFileTransport::kPlayingTo)
            {
                if (n > 0 || engine.GetState() != state)
                {
                    // A state change can come with no frames; max keeps the range empty then,
                    // where a negative n would put its end before its beginning.
                    out[0].insert (out[0].end(), left.begin(), left.begin() + std::max (n, 0));
                    out[1].insert (out[1].end(), right.begin(), right.begin() + std::max (n, 0));
                    idle = 0;
                }
            }

            // Checked only after the copy, so frames delivered by the same call that stops the
            // engine are kept.
            if (engine.GetState() == CAudioFileTransport::kStopped)
                break;

            if (n <= 0)
            {
                ++idle;
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        }

        return out;
    }

    // Declared before the engine and so destroyed after it: the engine is given only the raw
    // pointer, and the rig owns the input.
    std::unique_ptr<CAudioPlayerInput> reader;
    CAudioFilePlayerPcmOutput engine { 2 };
    CountingListener listener;
};
} // namespace

TEST (PlaybackEngine, DeliversEveryFrameExactlyAndReportsTheEndInContinuousMode)
{
    // Declared before the rig in each test, so the folder outlives the reader that has a file in
    // it open.
    riffolo::test::TempFolder folder;
    const auto file = writeWav (folder / "ramp.wav", 2, 30000, rampCode);
    EngineRig rig (file);
    ASSERT_NE (rig.reader, nullptr);
    rig.engine.Play();

    const auto out = rig.pull (30000, 700);
    ASSERT_EQ (out[0].size(), 30000u);
    for (int i = 0; i < 30000; ++i)
    {
        // The ramp rises by 3 a frame and wraps at 60000, so it repeats every 20000 frames. Within
        // that span a dropped, doubled or shifted frame shows as a wrong value; exact comparison
        // works because a 16-bit value divided by 32768 fits a float.
        ASSERT_EQ (out[0][(size_t) i], rampValue (i, 0)) << i;
        ASSERT_EQ (out[1][(size_t) i], rampValue (i, 1)) << i;
    }

    EXPECT_TRUE (waitFor ([&] { return rig.engine.WantsNextSong(); }));
    EXPECT_EQ (rig.engine.GetState(), CAudioFileTransport::kPlaying); // continuous: neither stops nor notifies
    EXPECT_EQ (rig.listener.finished, 0);
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 30000.0 / kRate, 1e-9);
}

TEST (PlaybackEngine, OutsideContinuousModeTheEngineStopsItselfAndNotifies)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "short.wav", 2, 5000, rampCode), false);
    rig.engine.Play();
    rig.pull (5000);
    // pull may return as soon as frame 5000 has arrived, before the engine has stopped, so the
    // notification is waited for. The state and the return to 0 are checked only after it.
    EXPECT_TRUE (waitFor ([&] { return rig.listener.finished == 1; }));
    EXPECT_EQ (rig.engine.GetState(), CAudioFileTransport::kStopped);
    EXPECT_EQ (rig.engine.GetCurTimeSecond(), 0.0);
}

TEST (PlaybackEngine, AMonoFileIsHeardOnBothChannels)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "mono.wav", 1, 4000, rampCode));
    rig.engine.Play();
    const auto out = rig.pull (4000);
    ASSERT_EQ (out[0].size(), 4000u);
    for (int i = 0; i < 4000; ++i)
    {
        ASSERT_EQ (out[0][(size_t) i], rampValue (i, 0));
        // The right channel is compared with channel 0 of the ramp, as the file has no channel 1.
        ASSERT_EQ (out[1][(size_t) i], rampValue (i, 0));
    }
}

TEST (PlaybackEngine, AFileThatEndsEarlyStopsWithAReadErrorAndPlaysNoGarbage)
{
    riffolo::test::TempFolder folder;
    // Opened with 3 s, the file is then cut to its first second (a reader limits a data chunk
    // that claims more than the file holds when it opens, so the cut comes after the open).
    const auto file = writeWav (folder / "truncated.wav", 2, 3 * kRate, rampCode);
    EngineRig rig (file);
    // The header that writeWav produces takes 44 bytes and a stereo 16-bit frame takes 4, so the
    // file keeps 44 + 44100 * 4 = 176444 bytes, exactly one second of sound.
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), 44 + kRate * 2 * 2), 0);
    rig.engine.Play();
    const auto out = rig.pull (3 * kRate);

    EXPECT_TRUE (waitFor ([&] { return rig.listener.errors == 1; }));
    // After the read error the engine has dropped its input by itself, while rig.reader still owns
    // the object.
    EXPECT_EQ (rig.engine.GetPlayerInput(), nullptr);
    EXPECT_EQ (rig.engine.GetState(), CAudioFileTransport::kStopped);
    // Only an upper bound: how many of the 44100 remaining frames are heard is left open, but
    // those that are must match the ramp.
    EXPECT_LE (out[0].size(), (size_t) kRate);
    for (size_t i = 0; i < out[0].size(); ++i)
        ASSERT_EQ (out[0][i], rampValue ((int) i, 0)) << i;

    // Usable again for a new input.
    auto next = std::unique_ptr<CAudioPlayerInput> (RFCreateAudioPlayerInput (writeWav (folder / "next.wav", 2, 2000, rampCode).getFullPathName().toWideCharPointer()));
    rig.engine.SetPlayerInput (next.get());
    rig.engine.Play();
    EXPECT_EQ (rig.pull (2000)[0].size(), 2000u);
    // next is declared after the rig and is destroyed before it, so the engine must release this
    // input here and not in the rig's destructor.
    rig.engine.EjectInputFile();
}

TEST (PlaybackEngine, ScanningMovesThePositionAndPlayRestartsWhereTheScanIs)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "long.wav", 2, 20 * kRate, [] (int f, int c) { return rampCode (f, c); }));

    EXPECT_TRUE (rig.engine.FastForward());
    EXPECT_EQ (rig.engine.GetCurTimeSecond(), 0.0); // at 0 it seeks to 0, not 2
    rig.engine.Stop();
    rig.engine.SetCurTimeSecond (10.0);
    EXPECT_TRUE (rig.engine.FastForward());
    // Starting a fast forward jumps 2 s ahead at once, from 10 to 12, before any block is pulled.
    // A second call while it runs returns false.
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 12.0, 1e-6);
    EXPECT_FALSE (rig.engine.FastForward());

    EXPECT_TRUE (rig.engine.Rewind());
    // Rewind is accepted straight out of fast forward and starts with a jump of 3 s back, from 12
    // to 9.
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 9.0, 1e-6);
    EXPECT_FALSE (rig.engine.Rewind());

    // Two seconds of rewinding snippets move the position backward six times as fast.
    rig.pull (2 * kRate);
    const double scanned = rig.engine.GetCurTimeSecond();
    EXPECT_LT (scanned, 9.0);
    EXPECT_GE (scanned, 0.0);

    EXPECT_TRUE (rig.engine.Play());
    EXPECT_EQ (rig.engine.GetState(), CAudioFileTransport::kPlaying);
    const auto out = rig.pull (1000);
    // Rounded rather than truncated, since a time that is a hair below a whole frame after the
    // division by the rate would otherwise name the frame before.
    const int first = (int) std::lround (scanned * kRate);
    ASSERT_EQ (out[0].size(), 1000u);
    EXPECT_EQ (out[0][0], rampValue (first, 0));
}

TEST (PlaybackEngine, PlayFromPlaysTwoSecondsOrWhatIsLeftThenReturns)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "five.wav", 2, 5 * kRate, rampCode));

    rig.engine.SetCurTimeSecond (3.8); // 1.2 s left
    ASSERT_TRUE (rig.engine.PlayFrom());
    EXPECT_TRUE (rig.engine.IsPlayingFrom());
    // Asks for 3 s, more than the snippet can give, so pull ends because the engine stops. From
    // 3.8 s to the end of the 5 s file there are 220500 - 167580 = 52920 frames.
    const auto out = rig.pull (3 * kRate);
    EXPECT_EQ (out[0].size(), (size_t) (int) (kRate * 1.2));
    EXPECT_EQ (out[0][0], rampValue ((int) (3.8 * kRate), 0));
    EXPECT_EQ (rig.engine.GetState(), CAudioFileTransport::kStopped);
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 3.8, 1.0 / kRate);
    EXPECT_EQ (rig.listener.finished, 1);
}

TEST (PlaybackEngine, PlayToPlaysUpToThePositionAndPausesThere)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "five.wav", 2, 5 * kRate, rampCode));

    rig.engine.SetCurTimeSecond (1.5);
    ASSERT_TRUE (rig.engine.PlayTo());
    const auto out = rig.pull (3 * kRate);
    // Playback begins at file frame 0 and runs to the set position: 1.5 s is 66150 frames, with
    // one frame of tolerance for rounding.
    EXPECT_NEAR ((double) out[0].size(), 1.5 * kRate, 1.0);
    EXPECT_EQ (out[0][0], rampValue (0, 0));
    EXPECT_EQ (rig.engine.GetState(), CAudioFileTransport::kStopped);
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 1.5, 2.0 / kRate);
    EXPECT_EQ (rig.listener.finished, 1);
}

TEST (PlaybackEngine, JumpToPreviousMarkerDependsOnWhetherItSounds)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "sixty.wav", 2, 60 * kRate, [] (int, int) { return 0; }));
    rig.engine.GetMarkerPtr()->SetMarkers ({ 10.0, 20.0, 30.0, 40.0 }); // marker 2 at 30 s

    const struct { double at; bool sounding; double expected; } cases[] {
        { 30.5, true, 20.0 },  // 0.5 s after a marker while playing: the one before
        { 35.0, true, 30.0 },  // 5 s after: that marker again
        { 30.0, false, 20.0 }, // stopped exactly on it: the one before
        { 32.0, false, 30.0 }, // stopped 2 s after: that marker
        { 5.0, true, 0.0 },    // before the first: the start
    };

    for (const auto& c : cases)
    {
        // Each case starts from a stopped engine, so the playing state of the case before does not
        // decide the jump. No block is pulled, so the position stays where the case put it.
        rig.engine.Stop();
        rig.engine.SetCurTimeSecond (c.at);
        if (c.sounding)
            rig.engine.Play();
        ASSERT_TRUE (rig.engine.JumpToPreviousMarker());
        EXPECT_NEAR (rig.engine.GetCurTimeSecond(), c.expected, 1e-6) << c.at << (c.sounding ? " playing" : " stopped");
    }

    rig.engine.Stop();
    rig.engine.SetCurTimeSecond (12.0);
    EXPECT_TRUE (rig.engine.JumpToNextMarker());
    // Marker indices start at 0: from 12 s the next marker is the one at 20 s, index 1. With four
    // markers the last index is 3, so 4 is refused.
    EXPECT_EQ (rig.engine.GetCurrentMarkerIndex(), 1);
    EXPECT_FALSE (rig.engine.JumpToMarker (4));
}

TEST (PlaybackEngine, AnOutputRateChangeRestartsAtTheStartAndTheSameRateChangesNothing)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "five.wav", 2, 5 * kRate, rampCode));
    rig.engine.SetCurTimeSecond (2.0);
    EXPECT_EQ (rig.engine.SetOutputSampleRate (44100.0f), 44100.0f);
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 2.0, 1e-9);
    EXPECT_EQ (rig.engine.SetOutputSampleRate (48000.0f), 48000.0f);
    EXPECT_EQ (rig.engine.GetCurTimeSecond(), 0.0);

    // 44.1 kHz converted up: about 48000 frames a second come out.
    rig.engine.Play();
    const auto out = rig.pull (48000);
    EXPECT_EQ (out[0].size(), 48000u);
    // The position counts file time, not output frames: 48000 frames at 48 kHz use up 44100 file
    // frames, which is 1 s.
    EXPECT_NEAR (rig.engine.GetCurTimeSecond(), 1.0, 1e-6);
}

// What the owner asks of a loaded engine before and while it rewinds: a percentage seek, whether it
// stands at the start, whether the previous song is wanted, and its output chain.
TEST (PlaybackEngine, StateQueriesOfALoadedEngine)
{
    riffolo::test::TempFolder folder;
    EngineRig rig (writeWav (folder / "four.wav", 2, 4 * kRate, rampCode));
    ASSERT_NE (rig.reader, nullptr);
    auto& engine = rig.engine;

    EXPECT_TRUE (engine.GetContinuousPlayback());
    EXPECT_TRUE (engine.CanEjectCurrentSong());
    EXPECT_FALSE (engine.IsClippedInternally (0));
    EXPECT_TRUE (engine.IsStopped());

    EXPECT_NEAR (engine.SetCurPositionPercent (50.0), 50.0, 1e-9);
    EXPECT_NEAR (engine.GetCurTimeSecond(), 2.0, 1e-9);
    // IsStopped asks for more than silence: it held at position 0 and no longer holds at 2 s,
    // though nothing plays in either case.
    EXPECT_FALSE (engine.IsStopped()) << "paused away from the start";
    EXPECT_FALSE (engine.WantsPreviousSong());

    // Rewinding from near the start in continuous mode asks for the song before.
    engine.SetCurTimeSecond (0.5);
    ASSERT_TRUE (engine.Rewind());
    EXPECT_TRUE (engine.WantsPreviousSong());
    // Stopping withdraws the request for the previous song, so an owner has to read it while the
    // rewind is still on.
    engine.Stop();
    EXPECT_FALSE (engine.WantsPreviousSong());

    CDynamicControlParams* chain = engine.GetDynamicControlParamsPtr();
    ASSERT_NE (chain, nullptr);
    chain->SetInvert (true);
    EXPECT_TRUE (chain->GetInvert());
}

TEST (PlaybackEngine, WithoutAnInputEverythingIsSilentAndRefused)
{
    CAudioFilePlayerPcmOutput engine (2);
    // Filled with 1 so that silence has to be written: Process returns 0 frames here but must
    // still clear the buffers it was given.
    std::vector<float> left (64, 1.0f), right (64, 1.0f);
    float* channels[2] { left.data(), right.data() };
    EXPECT_EQ (engine.Process (nullptr, channels, 64), 0);
    EXPECT_EQ (left[10], 0.0f);
    EXPECT_FALSE (engine.Play());
    EXPECT_FALSE (engine.FastForward());
    EXPECT_FALSE (engine.JumpToMarker (0));
    EXPECT_EQ (engine.GetCurTimeSecond(), 0.0);
    EXPECT_EQ (engine.GetCurPositionPercent(), 0.0);
}
