/*
 * Puts a JUCE audio device type under a test's control, so that setups can be opened, refused and
 * read back without hardware. The test owns one script; the type passes a reference to it on to
 * the devices it creates, and they consult it when asked, so a change shows at the next query but
 * notifies nobody. An open either returns the script's error or records channels, rate and size
 * for the getters to report. The script must outlive the type and its devices.
 */
#pragma once

// A device type with scripted devices: their rates, buffer sizes, channel names and control panel,
// and an open that fails on demand. Opening only records the setup; no audio thread runs.
#include <juce_audio_devices/juce_audio_devices.h>

namespace riffolo::test
{
struct FakeDeviceScript
{
    juce::Array<double> rates { 44100.0, 48000.0 };
    juce::Array<int> bufferSizes { 64, 128, 256, 512 };
    double reportedRate = -1.0; // -1: the rate it was opened with
    juce::StringArray inputs { "In 1", "In 2" };
    juce::StringArray outputs { "Out 1", "Out 2", "Out 3" };
    bool controlPanel = false;
    juce::String failWith; // an open fails with this error when set
};

class FakeDevice : public juce::AudioIODevice
{
public:
    FakeDevice (const juce::String& name, const juce::String& type, FakeDeviceScript& script)
        : juce::AudioIODevice (name, type), m_script (script) {}

    juce::StringArray getOutputChannelNames() override { return m_script.outputs; }
    juce::StringArray getInputChannelNames() override { return m_script.inputs; }
    juce::Array<double> getAvailableSampleRates() override { return m_script.rates; }
    juce::Array<int> getAvailableBufferSizes() override { return m_script.bufferSizes; }
    // An empty list has no first entry to offer, so it gets a size of its own, 256.
    int getDefaultBufferSize() override { return m_script.bufferSizes.isEmpty() ? 256 : m_script.bufferSizes[0]; }
    juce::String open (const juce::BigInteger& ins, const juce::BigInteger& outs, double rate, int size) override
    {
        // A refusal returns before any member is written, so the getters keep reporting the
        // earlier setup. The empty string at the end is JUCE's sign for success.
        if (m_script.failWith.isNotEmpty())
            return m_script.failWith;
        m_ins = ins;
        m_outs = outs;
        m_rate = rate;
        m_size = size;
        m_open = true;
        return {};
    }
    void close() override { m_open = m_playing = false; }
    bool isOpen() override { return m_open; }
    void start (juce::AudioIODeviceCallback* callback) override
    {
        m_playing = true;
        // Callers expect this notice before the first audio block. Here no block ever follows.
        if (callback != nullptr)
            callback->audioDeviceAboutToStart (this);
    }
    void stop() override { m_playing = false; }
    bool isPlaying() override { return m_playing; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return m_size; }
    // Any scripted value from 0 up replaces the opened rate, so 0.0 can play a device that reports
    // no rate.
    double getCurrentSampleRate() override { return m_script.reportedRate >= 0.0 ? m_script.reportedRate : m_rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return m_outs; }
    juce::BigInteger getActiveInputChannels() const override { return m_ins; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }
    bool hasControlPanel() const override { return m_script.controlPanel; }

private:
    FakeDeviceScript& m_script;
    juce::BigInteger m_ins, m_outs;
    double m_rate = 44100.0;
    int m_size = 256;
    bool m_open = false, m_playing = false;
};

class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    FakeDeviceType (const juce::String& name, juce::StringArray devices, FakeDeviceScript& script, bool separate = true)
        : juce::AudioIODeviceType (name), m_devices (std::move (devices)), m_script (script), m_bSeparate (separate) {}

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return m_devices; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override
    {
        // Devices are matched by name, so the names in one type should be unique.
        return device != nullptr ? m_devices.indexOf (device->getName()) : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return m_bSeparate; }
    juce::AudioIODevice* createDevice (const juce::String& output, const juce::String& input) override
    {
        // The output name wins when both are given, and the input name counts only without one. An
        // unknown name gives null; otherwise the caller owns the new device.
        const auto name = output.isNotEmpty() ? output : input;
        return m_devices.contains (name) ? new FakeDevice (name, getTypeName(), m_script) : nullptr;
    }

private:
    juce::StringArray m_devices;
    FakeDeviceScript& m_script;
    bool m_bSeparate;
};
} // namespace riffolo::test
