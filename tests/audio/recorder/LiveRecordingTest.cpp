// Records two seconds of the whole audio chain, driven by JACK's dummy server, into every format.
// The test script starts the server; without one the test is skipped.
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFAudioDeviceSettings.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "RecordingTestUtil.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace recordingtest;

namespace
{
bool jackRunning()
{
    setenv ("JACK_NO_START_SERVER", "1", 1);
    juce::ChildProcess lsp;
    return lsp.start (juce::StringArray { "jack_lsp" }) && lsp.waitForProcessToFinish (10000) && lsp.getExitCode() == 0;
}

struct JackSettings : CRFAudioDeviceSettings
{
    std::unique_ptr<juce::XmlElement> GetSection (const juce::String&) override { return std::make_unique<juce::XmlElement> (section); }
    void ReplaceSection (const juce::XmlElement& s) override { section = s; }
    int GetIntAttribute (const juce::String&, const juce::String&, const juce::String&, int d) override { return d; }
    bool GetBoolAttribute (const juce::String&, const juce::String&, const juce::String&, bool d) override { return d; }
    void SetAttribute (const juce::String&, const juce::String&, const juce::String&, int) override {}
    juce::XmlElement section { "AudioDevice" };
};

// The master output of every block into each recorder, as the song player's tap does.
struct Taps : CRFAudioProcessRecorder
{
    void masterOutputRecording (const float** buffers, int, int frames) override
    {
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
    if (! jackRunning())
        GTEST_SKIP() << "no JACK server runs";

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
    JackSettings settings;
    auto* setup = settings.section.createNewChildElement ("DEVICESETUP");
    setup->setAttribute ("deviceType", "JACK");
    setup->setAttribute ("audioOutputDeviceName", outputs[0]);
    setup->setAttribute ("audioInputDeviceName", inputs.isEmpty() ? juce::String() : inputs[0]);
    CRFAudioDeviceManager::SetSettingsStore (&settings);

    CRFEffectManager* effects = CRFEffectManager::CreateInstance();
    effects->initialize();
    CRFAudioProcessor* processor = CRFAudioProcessor::CreateInstance();
    processor->setEffect (effects);
    processor->m_bProcessEnabled = true;

    riffolo::test::TempFolder folder;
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
    processor->setRecorder (&taps);

    auto* device = CRFAudioDeviceManager::CreateInstance();
    device->SetProcessor (processor);
    device->panic();
    ASSERT_NE (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (device->GetDeviceManager()->getCurrentAudioDevice()->getTypeName(), "JACK");

    taps.armed = true;
    ASSERT_TRUE (waitFor ([&] { return taps.pushed.load() >= 2 * 44100; }));
    taps.armed = false;
    CRFAudioDeviceManager::DestroyInstance();
    processor->setRecorder (nullptr);
    const long frames = taps.pushed.load();

    for (size_t i = 0; i < recorders.size(); ++i)
    {
        recorders[i]->Stop();
        EXPECT_FALSE (recorders[i]->HasWriteError()) << cases[i].format;
        recorders[i].reset();
        const juce::File file = folder / cases[i].file;
        if (juce::String (cases[i].format) == "PCM")
        {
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
