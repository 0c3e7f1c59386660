// Counts heap allocations made on the calling thread while armed: what the audio callback calls
// of the recorder and the loop players must make none.
#include "audio/file/CWavFileWrite.h"
#include "audio/loop/CRFAuditionManager.h"
#include "audio/loop/DrumPlayer.h"
#include "audio/recorder/CRFAudioRecorder.h"

#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using riffolo::test::AllocationCounter;

// Pushes 512000 frames without a pause, far more than the ring takes at once, so Push may also
// meet a ring with little or no room. Only the calling thread is counted; the writer thread is
// free to allocate.
TEST (RealTime, PushIntoAnArmedRecorderAllocatesNothing)
{
    riffolo::test::TempFolder folder;
    for (const char* format : { "PCM", "WAVE", "AAC" })
    {
        auto recorder = RFCreateAudioRecorder (format, (folder / (juce::String ("take-") + format)).getFullPathName(), 44100.0, 2, 360.0);
        ASSERT_NE (recorder, nullptr);
        recorder->Start();
        // The sample buffers are allocated before counting starts, so they do not spoil the
        // result.
        std::vector<float> l (256, 0.25f), r (256, -0.25f);
        const float* block[2] { l.data(), r.data() };
        long accepted = 0;
        AllocationCounter::reset();
        {
            // Counting is tied to this scope and ends before the expectations below, which may
            // allocate themselves.
            AllocationCounter::Armed armed;
            for (int i = 0; i < 2000; ++i)
                accepted += recorder->Push (block, 256);
        }
        EXPECT_EQ (AllocationCounter::count(), 0) << format;
        // Guards against an empty pass: a Push that refused everything would also allocate
        // nothing.
        EXPECT_GT (accepted, 0);
    }
}

TEST (RealTime, LoopPlayersProcessWithoutAllocating)
{
    riffolo::test::TempFolder folder;
    {
        // Against a 32-bit full scale, 1 << 28 is 0.125, just above the 0.1 that the last check
        // asks to hear.
        std::vector<int> left (44100, 1 << 28), right (44100, -(1 << 28));
        int* channels[2] { left.data(), right.data() };
        CWavFileWrite writer;
        ASSERT_EQ (writer.OpenFile ((folder / "Beat.wav").getFullPathName().toWideCharPointer(), 44100, 16, 2, 0), 0);
        writer.WriteAudioData (channels, 44100);
        writer.CloseFile();
    }
    // Pads the number to 32 hex digits. The same text serves as SelectedID and as the item's ID,
    // which ties the selection to this pattern.
    const juce::String id = juce::String::toHexString (1).paddedLeft ('0', 32);
    (folder / "Drums.xml").replaceWithText ("<D><Settings SelectedID=\"" + id + "\"/><Patterns><Item ID=\"" + id
                                            + "\" Name=\"Beat\" BPM=\"120\" Path=\"x/Beat.wav\"/></Patterns></D>");
    DrumPlayer drums (folder / "Drums.xml", folder.get());
    ASSERT_TRUE (drums.HasFile());
    drums.play();
    (folder / "Audition.xml").replaceWithText ("<A><Audition><Settings/><Riffs/></Audition></A>");
    CRFAuditionManager audition (folder / "Audition.xml");
    ASSERT_TRUE (audition.SetSong ((folder / "Beat.wav").getFullPathName(), true));

    // Blocks served from a filled ring, then blocks that outrun the decoder.
    for (int i = 0; i < 20000 && (drums.GetBufferedFrames() < 8192 || audition.GetBufferedFrames() < 8192); ++i)
        juce::Thread::sleep (1);
    // The wait above gives up after 20000 rounds without failing by itself; the test then goes on
    // with whatever is buffered.
    std::vector<float> l (256), r (256);
    float* out[2] { l.data(), r.data() };
    float heard = 0.0f;
    AllocationCounter::reset();
    {
        AllocationCounter::Armed armed;
        // At 44100 frames a second, 2000 blocks are about 11.6 seconds of sound for each player,
        // requested as fast as the loop runs.
        for (int i = 0; i < 2000; ++i)
        {
            drums.process (out, 256);
            heard = std::max (heard, l[0]);
            audition.Process (out, 256);
            heard = std::max (heard, l[0]);
        }
    }
    EXPECT_EQ (AllocationCounter::count(), 0);
    EXPECT_GT (heard, 0.1f);
}
