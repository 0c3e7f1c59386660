/*
 * Checks the device manager without sound hardware: settings live in a map, the alert handler
 * counts its calls and a fake device only reports numbers. The fixture installs the settings
 * store, creates the manager and attaches the alert handler; teardown destroys the manager before
 * the store is taken away. The tests call the manager's device callbacks and message handler
 * directly, then read the results from the processor harness, the listener or the stored section.
 */
#include "testing/engine/ProcessorHarness.h"
#include "engine/CRFAudioDeviceManager.h"

#include "base/CHVLMessage.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// An in-memory stand-in for the preferences store.
struct MemorySettings : CRFAudioDeviceSettings
{
    std::unique_ptr<juce::XmlElement> GetSection (const juce::String& section) override
    {
        const auto it = sections.find (section);
        // Hands out a copy owned by the caller, so edits to it do not reach the store; an unknown
        // section gives null.
        return it != sections.end() ? std::make_unique<juce::XmlElement> (*it->second) : nullptr;
    }
    void ReplaceSection (const juce::XmlElement& section) override
    {
        // Keyed by the tag name, so a second section with the same tag replaces the first one
        // whole, children included.
        sections[section.getTagName()] = std::make_unique<juce::XmlElement> (section);
    }
    int GetIntAttribute (const juce::String& s, const juce::String& p, const juce::String& a, int d) override
    {
        const auto it = sections.find (s);
        // A missing section, a missing child and a missing attribute all end in the caller's
        // default d.
        const auto* param = it != sections.end() ? it->second->getChildByName (p) : nullptr;
        return param != nullptr ? param->getIntAttribute (a, d) : d;
    }
    bool GetBoolAttribute (const juce::String& s, const juce::String& p, const juce::String& a, bool d) override
    {
        const auto it = sections.find (s);
        const auto* param = it != sections.end() ? it->second->getChildByName (p) : nullptr;
        return param != nullptr ? param->getBoolAttribute (a, d) : d;
    }
    void SetAttribute (const juce::String& s, const juce::String& p, const juce::String& a, int v) override
    {
        // Indexing the map inserts a null entry for an unknown name, which the check below turns
        // into an element with that tag. The child is likewise created on first use.
        auto& section = sections[s];
        if (section == nullptr)
            section = std::make_unique<juce::XmlElement> (s);
        auto* param = section->getChildByName (p);
        if (param == nullptr)
            param = section->createNewChildElement (p);
        param->setAttribute (a, v);
    }
    std::map<juce::String, std::unique_ptr<juce::XmlElement>> sections;
};

struct CountingAlert : CRFAudioDeviceAlert
{
    bool alertAudioDeviceSelect() override { ++alerts; return answer; }
    void showAudioDevicePreferences() override { ++shown; }
    int alerts = 0, shown = 0;
    // Returned to the manager; the first test expects true to open the preferences and false to
    // leave them closed.
    bool answer = true;
};

struct RecordingListener : CRFAudioDeviceListener
{
    void OnRFAudioDeviceAboutToStart (CRFAudioDeviceManager*, double r, int b) override { rate = r; buffer = b; }
    void OnRFAudioDeviceStopped (CRFAudioDeviceManager*) override { ++stopped; }
    double rate = 0.0;
    int buffer = 0, stopped = 0;
};

// A device that only reports its rate and buffer size.
struct FakeDevice : juce::AudioIODevice
{
    FakeDevice (double r, int b) : juce::AudioIODevice ("fake", "fake"), rate (r), buffer (b) {}
    juce::StringArray getOutputChannelNames() override { return { "L", "R" }; }
    juce::StringArray getInputChannelNames() override { return { "L", "R" }; }
    juce::Array<double> getAvailableSampleRates() override { return { rate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { buffer }; }
    int getDefaultBufferSize() override { return buffer; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return buffer; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    // Bits 0 and 1 set: two active channels, matching the two channel names.
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 3; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }
    double rate;
    int buffer;
};

class AudioDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stored device is consulted when the manager is created, so the store has to be in
        // place first.
        CRFAudioDeviceManager::SetSettingsStore (&settings);
        device = CRFAudioDeviceManager::CreateInstance();
        device->SetAlertHandler (&alert);
    }
    void TearDown() override
    {
        CRFAudioDeviceManager::DestroyInstance();
        CRFAudioDeviceManager::SetSettingsStore (nullptr);
    }

    MemorySettings settings;
    CountingAlert alert;
    CRFAudioDeviceManager* device = nullptr;
};
} // namespace

TEST_F (AudioDevice, EmptyPreferencesOpenNothingAndAlertAsAsked)
{
    EXPECT_EQ (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);

    // With true, two calls ask once; with false, each call asks, which brings the total from 1 to
    // 3. The second pair answers false, so shown stays at 1.
    EXPECT_FALSE (device->checkAudioDeviceSelected (true));
    EXPECT_FALSE (device->checkAudioDeviceSelected (true));
    EXPECT_EQ (alert.alerts, 1);
    EXPECT_EQ (alert.shown, 1);

    alert.answer = false;
    EXPECT_FALSE (device->checkAudioDeviceSelected (false));
    EXPECT_FALSE (device->checkAudioDeviceSelected (false));
    EXPECT_EQ (alert.alerts, 3);
    EXPECT_EQ (alert.shown, 1);
}

TEST_F (AudioDevice, StartAndStopReachProcessorAndListeners)
{
    ProcessorHarness h (44100.0, 256);
    device->SetProcessor (h.processor);
    EXPECT_EQ (h.processor->GetDeviceBlockCapacity(), 512u);
    EXPECT_EQ (h.processor->GetSampleRate(), 44100.0);

    RecordingListener listener;
    device->AddListener (&listener);
    FakeDevice fake (48000.0, 128);
    // Stands in for the framework's start call. The capacity becomes 2 * 128 = 256; at the engine
    // rate that is 256 * 44100 / 48000 = 235.2, which gives 236.
    device->audioDeviceAboutToStart (&fake);
    EXPECT_EQ (h.processor->GetDeviceBlockCapacity(), 256u);
    EXPECT_EQ (h.processor->GetSampleRate(), 48000.0);
    EXPECT_EQ (h.processor->GetEngineBlockCapacity(), 236u);
    EXPECT_EQ (listener.rate, 48000.0);
    EXPECT_EQ (listener.buffer, 128);

    // A block through the device callback reaches the processor.
    std::vector<float> in (128, 0.25f), l (128, 7.0f), r (128, 7.0f);
    const float* i[2] { in.data(), in.data() };
    float* o[2] { l.data(), r.data() };
    // The outputs were preset to 7, so a buffer that nobody wrote would still show it.
    device->audioDeviceIOCallbackWithContext (i, 2, o, 2, 128, {});
    EXPECT_NE (l[0], 7.0f);

    device->audioDeviceStopped();
    EXPECT_EQ (listener.stopped, 1);
    // The listener and the harness are locals that end before teardown destroys the manager, so it
    // has to let go of them here.
    device->RemoveListener (&listener);
    device->SetProcessor (nullptr);
}

TEST_F (AudioDevice, StateIsSavedAsTheFrameworkWritesItAndOtherMessagesAreIgnored)
{
    device->handleMessage (CHVLMessage (12345, 0, 0, nullptr));
    device->SaveState();
    const auto section = settings.GetSection ("AudioDevice");
    ASSERT_NE (section, nullptr);
    EXPECT_EQ (section->getNumChildElements(), 0); // nothing chosen yet

    // A stored full-duplex driver name is never reopened.
    CRFAudioDeviceManager::DestroyInstance();
    // Stored while no manager exists, so the one created next starts from this section and not
    // from the empty one saved above.
    juce::XmlElement stored ("AudioDevice");
    auto* setup = stored.createNewChildElement ("DEVICESETUP");
    setup->setAttribute ("deviceType", "ALSA");
    setup->setAttribute ("audioOutputDeviceName", "ASIO DirectX Full Duplex Driver");
    settings.ReplaceSection (stored);
    device = CRFAudioDeviceManager::CreateInstance();
    EXPECT_EQ (device->GetDeviceManager()->getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE (device->GetAvailableBufferSizes().isEmpty());
}
