#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"
#include "engine/CRFAudioDeviceListener.h"
#include "engine/CRFAudioDeviceSettings.h"
#include "engine/usb/CRFAudioIODevice.h"
#include "engine/usb/CRFFootController.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

class CRFAudioProcessor;
class CRFUsbInterfaceWatcher;

namespace Riffolo
{
// The driver arrangement: 2 is the framework's device manager. The interface maker's own driver
// path (1) exists on no Linux system, so the framework path is always chosen and the native
// path's buffer-size setting is never used.
struct DeviceDriverSelector
{
    static int preferDriverType() noexcept { return 2; }
};
} // namespace Riffolo

// Owns the audio device (the framework's device manager with ALSA and JACK), hands every block to
// the audio processor under the device lock, and tells the processor and its listeners when the
// device starts and stops.
//
// Threads: construction, preferences, panic and handleMessage on the message thread; the audio
// callbacks on the device's thread. Everything that touches the device state takes the device lock,
// which every audio block holds for its whole length: code holding it must not wait for the audio
// thread.
// MIDI controllers (any enabled input, any channel) and the USB interface's events arrive on their
// own threads and are handled under the device lock: foot switches and the pedal reach the effect
// manager between two audio blocks. Listeners hear of them on those threads, with the lock held.
class CRFAudioDeviceManager : public CHVLSingleton<CRFAudioDeviceManager>,
                              public CHVLListenerOwner<CRFAudioDeviceListener>,
                              public juce::AudioIODeviceCallback,
                              public juce::MessageListener,
                              public juce::MidiInputCallback,
                              public CRFAudioIODeviceListener,
                              private CRFFootControllerEvents
{
public:
    static constexpr int kSwitchToInterfaceMessage = 87301;
    static constexpr const char* kInterfaceName = "Riffolo";
    // The name the framework's JACK device registers its client under.
    static constexpr const char* kJackClientName = "Riffolo";

    // Where the constructor loads the device state from; set before the first CreateInstance.
    static void SetSettingsStore (CRFAudioDeviceSettings* settings) noexcept { sm_pSettings = settings; }

    ~CRFAudioDeviceManager() override;

    juce::CriticalSection& ObtainCriticalSection() override { return m_mDeviceCritical; }

    void SetProcessor (CRFAudioProcessor* processor);
    void SetAlertHandler (CRFAudioDeviceAlert* alert) noexcept { m_pAlert = alert; }

    void LoadState();
    void SaveState();

    // juce::AudioIODeviceCallback
    void audioDeviceIOCallbackWithContext (const float* const* in, int numIn, float* const* out, int numOut,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    // juce::MessageListener: the switch to the interface when it is connected.
    void handleMessage (const juce::Message& message) override;

    // True when a device runs; otherwise alerts (once only with onlyOnce) and returns false.
    bool checkAudioDeviceSelected (bool onlyOnce);
    // Closes the device and opens the last one again; on JACK the connections that other clients
    // had with our ports are made again.
    void panic();

    // The preferences pane offers no buffer sizes of its own.
    void SetAudioBufferSize (int) {}
    juce::Array<int> GetAvailableBufferSizes() const { return {}; }
    void StartAudioIfConnected() {}

    // MIDI input thread: controllers 11, 80 and 81.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    // The USB interface's events, on the thread that delivers them.
    void OnRFAudioIODeviceConnected (CRFAudioIODevice* device) override;
    void OnRFAudioIODeviceDisconnected (CRFAudioIODevice* device) override;
    void OnRFAudioIODeviceRawGpio (CRFAudioIODevice* device, unsigned int bits) override;
    void OnRFAudioIODeviceRawI2c (CRFAudioIODevice* device, int, unsigned int value) override;

    // The pedal calibration, section "Calibration", element "Settings".
    void LoadCalibSettingsFromPrefs();
    void SaveCalibSettingsToPrefs();
    void SetExPedalCalibrationMinValue (int value);
    void SetExPedalCalibrationMaxValue (int value);
    void SetExPedalCalibrationPolarity (bool value);
    int GetExPedalCalibrationMinValue();
    int GetExPedalCalibrationMaxValue();
    bool GetExPedalCalibrationPolarity();
    int GetExPedalValue();

    // Receives "RiffoloUSBDriver" and the driver's version text when the interface connects (the
    // version file lives above the engine); called under the device lock on the interface's thread.
    void SetDriverVersionSink (std::function<void (const juce::String&, const juce::String&)> sink);

    // The supported interface (null without the framework path).
    CRFAudioIODevice* GetAudioIODevice() noexcept { return m_pIODevice.get(); }

    // The framework's device manager, for the device preferences.
    juce::AudioDeviceManager* GetDeviceManager() noexcept { return m_pDeviceManager.get(); }
    double GetSampleRate() const noexcept { return m_dSampleRate; }

private:
    friend class CHVLSingleton<CRFAudioDeviceManager>;
    CRFAudioDeviceManager();

    void SwitchToInterface();

    // CRFFootControllerEvents
    void FootSwitchChanged (int index, bool state) override;
    void ExpPedalChanged (int value, unsigned int raw) override;

    inline static CRFAudioDeviceSettings* sm_pSettings = nullptr;

    juce::CriticalSection m_mDeviceCritical; // the device lock
    std::unique_ptr<juce::AudioDeviceManager> m_pDeviceManager;
    CRFAudioProcessor* m_pProcessor = nullptr;
    CRFAudioDeviceAlert* m_pAlert = nullptr;
    int m_iBufferSize = 256;
    double m_dSampleRate = 44100.0;
    bool m_bDeviceAlertShown = false;

    CRFFootController m_cController; // device lock
    std::unique_ptr<CRFAudioIODevice> m_pIODevice;
    std::unique_ptr<CRFUsbInterfaceWatcher> m_pInterfaceWatcher;
    std::function<void (const juce::String&, const juce::String&)> m_fnDriverVersionSink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioDeviceManager)
};
