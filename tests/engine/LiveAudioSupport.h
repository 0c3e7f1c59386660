#pragma once

// A JACK dummy server for the live audio tests and a device-settings store that holds one section.
// The test script starts the server; a test run alone starts its own and stops it at the end.
#include "engine/CRFAudioDeviceSettings.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace liveaudio
{
// Runs a program with its output discarded; the process id, or -1.
inline pid_t spawn (std::vector<std::string> args)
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

inline int waitFor (pid_t pid)
{
    int status = 0;
    waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

inline bool jackRunning()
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

// The device section that selects JACK's first output and input; null when JACK lists no output.
inline std::unique_ptr<juce::XmlElement> jackDeviceSection()
{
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
    if (outputs.isEmpty())
        return nullptr;

    auto section = std::make_unique<juce::XmlElement> ("AudioDevice");
    auto* setup = section->createNewChildElement ("DEVICESETUP");
    setup->setAttribute ("deviceType", "JACK");
    setup->setAttribute ("audioOutputDeviceName", outputs[0]);
    setup->setAttribute ("audioInputDeviceName", inputs.isEmpty() ? juce::String() : inputs[0]);
    return section;
}
} // namespace liveaudio
