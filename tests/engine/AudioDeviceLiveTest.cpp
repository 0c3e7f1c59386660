// Opens JACK's dummy server through the device manager and runs real blocks through the processor.
// The test script starts the server; run alone, the test starts its own and stops it at the end.
#include "LiveAudioSupport.h"
#include "testing/engine/ProcessorHarness.h"
#include "engine/CRFAudioDeviceManager.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace liveaudio;

namespace
{
struct BlockCounter : CRFAudioProcessRecorder, CRFAudioDeviceListener
{
    void masterOutputRecording (const float**, int, int numSamples) override
    {
        samples += numSamples;
        ++blocks;
    }
    void OnRFAudioDeviceAboutToStart (CRFAudioDeviceManager*, double rate, int buffer) override
    {
        startedRate = rate;
        startedBuffer = buffer;
    }
    std::atomic<long> blocks { 0 }, samples { 0 };
    std::atomic<double> startedRate { 0.0 };
    std::atomic<int> startedBuffer { 0 };
};
} // namespace

TEST (AudioDeviceLive, JackDummyServerDrivesTheProcessor)
{
    DummyServer server;
    if (! jackRunning())
        GTEST_SKIP() << "no JACK server could be started";

    Settings settings;
    settings.section = jackDeviceSection();
    ASSERT_NE (settings.section, nullptr) << "JACK lists no output";
    CRFAudioDeviceManager::SetSettingsStore (&settings);

    ProcessorHarness h (44100.0, 256);
    BlockCounter counter;
    h.processor->setRecorder (&counter);

    auto* device = CRFAudioDeviceManager::CreateInstance();
    device->AddListener (&counter);
    device->SetProcessor (h.processor);
    auto* current = device->GetDeviceManager()->getCurrentAudioDevice();
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->getTypeName(), "JACK");

    // The device may have started before the listener and processor were set: restart it.
    device->panic();
    ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);
    const double rate = device->GetDeviceManager()->getCurrentAudioDevice()->getCurrentSampleRate();
    EXPECT_EQ (counter.startedRate.load(), rate);
    EXPECT_EQ (h.processor->GetSampleRate(), rate);
    EXPECT_EQ (h.processor->GetDeviceBlockCapacity(), (unsigned) (2 * counter.startedBuffer.load()));

    // Three seconds of paced blocks at the engine rate.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    while (counter.samples.load() < 3 * 44100 && juce::Time::getMillisecondCounterHiRes() - start < 10000.0)
        juce::Thread::sleep (20);
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    EXPECT_GE (counter.samples.load(), 3 * 44100);
    EXPECT_GT (seconds, 2.0) << "the dummy server paces its blocks";

    // The server lists the ports under the program's name.
    juce::ChildProcess ports;
    ASSERT_TRUE (ports.start ("jack_lsp"));
    const auto listed = ports.readAllProcessOutput();
    EXPECT_TRUE (listed.contains ("Riffolo:")) << listed;
    EXPECT_FALSE (listed.contains ("JUCEJack")) << listed;

    device->RemoveListener (&counter);
    CRFAudioDeviceManager::DestroyInstance();
    CRFAudioDeviceManager::SetSettingsStore (nullptr);
    h.processor->setRecorder (nullptr);
}
