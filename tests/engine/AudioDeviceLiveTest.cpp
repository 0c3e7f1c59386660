// Opens JACK's dummy server through the device manager and runs real blocks through the processor.
// The test script starts the server; run alone, the test starts its own and stops it at the end.
#include "LiveAudioSupport.h"
#include "testing/engine/ProcessorHarness.h"
#include "engine/CRFAudioDeviceManager.h"

#include <gtest/gtest.h>

#include <jack/jack.h>

#include <atomic>
#include <functional>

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

// A running server and the device settings that select JACK on it.
class AudioDeviceLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! jackRunning())
            GTEST_SKIP() << "no JACK server could be started";
        settings.section = jackDeviceSection();
        ASSERT_NE (settings.section, nullptr) << "JACK lists no output";
        CRFAudioDeviceManager::SetSettingsStore (&settings);
    }
    void TearDown() override { CRFAudioDeviceManager::SetSettingsStore (nullptr); }

    DummyServer server;
    Settings settings;
};
} // namespace

TEST_F (AudioDeviceLive, JackDummyServerDrivesTheProcessor)
{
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
    h.processor->setRecorder (nullptr);
}

namespace
{
// A second program on the server: a capture client wired to the program's ports.
struct CaptureClient
{
    CaptureClient()
    {
        jack_status_t status {};
        client = jack_client_open ("capture", JackNoStartServer, &status);
        if (client == nullptr)
            return;
        left = jack_port_register (client, "in_l", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        right = jack_port_register (client, "in_r", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        feed = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        jack_activate (client);
    }
    ~CaptureClient()
    {
        if (client != nullptr)
            jack_client_close (client);
    }
    juce::String name() const { return client != nullptr ? juce::String (jack_get_client_name (client)) : juce::String(); }
    bool connected (const juce::String& a, const juce::String& b) const
    {
        auto* port = jack_port_by_name (client, a.toRawUTF8());
        return port != nullptr && jack_port_connected_to (port, b.toRawUTF8()) != 0;
    }
    jack_client_t* client = nullptr;
    jack_port_t *left = nullptr, *right = nullptr, *feed = nullptr;
};

bool waitUntil (const std::function<bool()>& condition)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() - start > 10000.0)
            return false;
        juce::Thread::sleep (10);
    }
    return true;
}
} // namespace

// Panic closes and reopens the device: the connections other clients made to the program's ports
// are there again afterwards, beside the device's own.
TEST_F (AudioDeviceLive, PanicKeepsTheConnectionsOtherClientsMade)
{    ProcessorHarness h (44100.0, 256);
    auto* device = CRFAudioDeviceManager::CreateInstance();
    device->SetProcessor (h.processor);
    ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);

    CaptureClient capture;
    ASSERT_NE (capture.client, nullptr);
    const auto ours = [] (const char* port) { return juce::String (CRFAudioDeviceManager::kJackClientName) + ":" + port; };
    const auto theirs = [&] (const char* port) { return capture.name() + ":" + port; };

    struct Wire { juce::String source, destination; };
    const std::vector<Wire> wires { { ours ("out_1"), theirs ("in_l") }, { ours ("out_2"), theirs ("in_r") },
                                    { theirs ("out"), ours ("in_1") } };
    for (const auto& w : wires)
        ASSERT_EQ (jack_connect (capture.client, w.source.toRawUTF8(), w.destination.toRawUTF8()), 0) << w.source;
    const bool toSystem = capture.connected (ours ("out_1"), "system:playback_1");

    device->panic();
    ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);
    for (const auto& w : wires)
        EXPECT_TRUE (waitUntil ([&] { return capture.connected (w.source, w.destination); }))
            << w.source << " -> " << w.destination;
    if (toSystem)
        EXPECT_TRUE (capture.connected (ours ("out_1"), "system:playback_1"));

    CRFAudioDeviceManager::DestroyInstance();
}
