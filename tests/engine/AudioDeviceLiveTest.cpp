// Opens JACK's dummy server through the device manager and runs real blocks through the processor.
// The test script starts the server; run alone, the test starts its own and stops it at the end.
#include "ProcessorHarness.h"
#include "engine/CRFAudioDeviceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// Runs a program with its output discarded; the process id, or -1.
pid_t spawn (std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawnp (&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy (&actions);
    return started ? pid : -1;
}

int waitFor (pid_t pid)
{
    int status = 0;
    waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

bool jackRunning()
{
    setenv ("JACK_NO_START_SERVER", "1", 1);
    const pid_t pid = spawn ({ "jack_lsp" });
    return pid > 0 && waitFor (pid) == 0;
}

// Our own dummy server, when none runs.
struct DummyServer
{
    DummyServer()
    {
        if (jackRunning())
            return;
        pid = spawn ({ "jackd", "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256" });
        const pid_t wait = pid > 0 ? spawn ({ "jack_wait", "-w", "-t", "10" }) : -1;
        if (wait > 0)
            waitFor (wait);
    }
    ~DummyServer()
    {
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            waitFor (pid);
        }
    }
    pid_t pid = -1;
};

struct Settings : CRFAudioDeviceSettings
{
    std::unique_ptr<juce::XmlElement> GetSection (const juce::String&) override
    {
        return section != nullptr ? std::make_unique<juce::XmlElement> (*section) : nullptr;
    }
    void ReplaceSection (const juce::XmlElement& s) override { section = std::make_unique<juce::XmlElement> (s); }
    int GetIntAttribute (const juce::String&, const juce::String&, const juce::String&, int d) override { return d; }
    bool GetBoolAttribute (const juce::String&, const juce::String&, const juce::String&, bool d) override { return d; }
    void SetAttribute (const juce::String&, const juce::String&, const juce::String&, int) override {}
    std::unique_ptr<juce::XmlElement> section;
};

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

    // The device names the framework lists for JACK.
    juce::StringArray outputs, inputs;
    {
        juce::AudioDeviceManager scan;
        for (auto* type : scan.getAvailableDeviceTypes())
            if (type->getTypeName() == "JACK")
            {
                type->scanForDevices();
                outputs = type->getDeviceNames (false);
                inputs = type->getDeviceNames (true);
            }
    }
    ASSERT_FALSE (outputs.isEmpty());

    Settings settings;
    settings.section = std::make_unique<juce::XmlElement> ("AudioDevice");
    auto* setup = settings.section->createNewChildElement ("DEVICESETUP");
    setup->setAttribute ("deviceType", "JACK");
    setup->setAttribute ("audioOutputDeviceName", outputs[0]);
    setup->setAttribute ("audioInputDeviceName", inputs.isEmpty() ? juce::String() : inputs[0]);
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

    device->RemoveListener (&counter);
    CRFAudioDeviceManager::DestroyInstance();
    CRFAudioDeviceManager::SetSettingsStore (nullptr);
    h.processor->setRecorder (nullptr);
}
