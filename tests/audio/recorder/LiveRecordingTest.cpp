// Records two seconds of the whole audio chain, driven by JACK's dummy server, into every format.
// The test script starts the server; without one the test is skipped.
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "engine/LiveAudioSupport.h"
#include "testing/audio/RecordingTestUtil.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace recordingtest;

namespace
{
// The master output of every block into each recorder, as the song player's tap does.
struct Taps : CRFAudioProcessRecorder
{
    // Runs on the audio callback, off the test's thread. The result of Push is dropped and pushed
    // counts the frames offered, so a recorder that refused any frames shows up later as a file
    // too short.
    void masterOutputRecording (const float** buffers, int, int frames) override
    {
        // Blocks that arrive before arming are neither recorded nor counted, which keeps the count
        // and all the files in step.
        if (! armed.load())
            return;
        for (auto* recorder : recorders)
            recorder->Push (buffers, frames);
        pushed += frames;
    }
    std::vector<CRFAudioRecorder*> recorders;
    std::atomic<bool> armed { false };
    std::atomic<long> pushed { 0 };
};
} // namespace

TEST (LiveRecording, TwoSecondsFromTheDeviceIntoEveryFormat)
{
    if (! liveaudio::jackRunning())
        GTEST_SKIP() << "no JACK server runs";

    // A pointer to this local goes to the device manager, so it must be cleared again before the
    // test returns.
    liveaudio::Settings settings;
    settings.section = liveaudio::jackDeviceSection();
    ASSERT_NE (settings.section, nullptr) << "JACK lists no output";
    CRFAudioDeviceManager::SetSettingsStore (&settings);

    CRFEffectManager* effects = CRFEffectManager::CreateInstance();
    effects->initialize();
    CRFAudioProcessor* processor = CRFAudioProcessor::CreateInstance();
    processor->setEffect (effects);
    processor->m_bProcessEnabled = true;

    riffolo::test::TempFolder folder;
    // The exact formats must match the frame count precisely. AAC and MP3 encode in fixed-size
    // packets and may add padding, so they get a tolerance.
    struct { const char* format; const char* file; bool exact; } cases[] {
        { "PCM", "take.pcm", true }, { "WAVE", "take.wav", true }, { "AIFF", "take.aif", true }, { "AAC", "take.m4a", false }, { "MP3", "take.mp3", false },
    };
    std::vector<std::unique_ptr<CRFAudioRecorder>> recorders;
    Taps taps;
    for (const auto& c : cases)
    {
        recorders.push_back (RFCreateAudioRecorder (c.format, (folder / c.file).getFullPathName(), 44100.0, 2, 360.0));
        ASSERT_NE (recorders.back(), nullptr) << c.format;
        recorders.back()->Start();
        taps.recorders.push_back (recorders.back().get());
    }
    // The tap is attached after its list is complete and before the device is created, so a
    // callback never sees the vector while it grows.
    processor->setRecorder (&taps);

    auto* device = CRFAudioDeviceManager::CreateInstance();
    device->SetProcessor (processor);
    device->panic();
    ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (device->GetDeviceManager()->getCurrentAudioDevice()->getTypeName(), "JACK");

    taps.armed = true;
    // The wait ends at the first block that reaches 88200 frames, so the total may be larger. The
    // checks therefore use the final count and not two seconds.
    ASSERT_TRUE (waitFor ([&] { return taps.pushed.load() >= 2 * 44100; }));
    taps.armed = false;
    // The order matters: clearing armed does not stop a callback that is already past its check.
    // The device goes first, then the tap is detached, and only then is the count read.
    CRFAudioDeviceManager::DestroyInstance();
    processor->setRecorder (nullptr);
    const long frames = taps.pushed.load();

    for (size_t i = 0; i < recorders.size(); ++i)
    {
        recorders[i]->Stop();
        EXPECT_FALSE (recorders[i]->HasWriteError()) << cases[i].format;
        // Destroying the recorder closes the file before it is measured or opened for reading.
        recorders[i].reset();
        const juce::File file = folder / cases[i].file;
        if (juce::String (cases[i].format) == "PCM")
        {
            // Raw capture has no header: two channels of two bytes make 4 bytes a frame, so 88200
            // frames give 352800 bytes.
            EXPECT_EQ (file.getSize(), frames * 4);
            continue;
        }
        std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (file.getFullPathName().toWideCharPointer()));
        ASSERT_NE (reader, nullptr) << cases[i].format;
        if (cases[i].exact)
            EXPECT_EQ (reader->GetNumSamples(), frames) << cases[i].format;
        else
            EXPECT_NEAR ((double) reader->GetNumSamples(), (double) frames, 2048.0) << cases[i].format;
        EXPECT_NEAR (ffprobe (file).seconds, frames / 44100.0, cases[i].exact ? 0.001 : 0.05) << cases[i].format;
    }

    CRFAudioDeviceManager::SetSettingsStore (nullptr);
    CRFAudioProcessor::DestroyInstance();
    CRFEffectManager::DestroyInstance();
}
