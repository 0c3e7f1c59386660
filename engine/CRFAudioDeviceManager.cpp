/*
 * Connects the audio and MIDI framework and a USB interface watcher to one processor and one
 * controller. Audio blocks go to the processor; MIDI, GPIO and I2C input goes to the controller,
 * which is handed this object with each call. One re-entrant lock guards the processor pointer,
 * the controller and the stored sample rate and buffer size. Switching or restarting a device is
 * done without that lock, because stopping a device waits for its audio thread.
 */
#include "engine/CRFAudioDeviceManager.h"

#include "base/CHVLMessage.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFJackConnections.h"
#include "engine/usb/CRFUsbInterfaceWatcher.h"

namespace
{
const juce::String kSection { "AudioDevice" };
const juce::String kDeviceSetup { "DEVICESETUP" };
const juce::String kFullDuplexDriver { "ASIO DirectX Full Duplex Driver" };
} // namespace

CRFAudioDeviceManager::CRFAudioDeviceManager()
{
    // No callback is registered yet, so holding the lock cannot keep an audio thread waiting.
    const juce::ScopedLock lock (m_mDeviceCritical);

    jassert (Riffolo::DeviceDriverSelector::preferDriverType() == 2);
    m_pDeviceManager = std::make_unique<juce::AudioDeviceManager>();

    LoadState();
    // Read before the MIDI callback is registered, so no message is handled with the stored
    // calibration still missing.
    LoadCalibSettingsFromPrefs();
    // If LoadState() opened a device, JUCE calls audioDeviceAboutToStart() from inside this call.
    // That method takes the device lock again on the same thread, which works because the lock is
    // re-entrant.
    m_pDeviceManager->addAudioCallback (this);
    // An empty identifier registers the callback for every enabled MIDI input.
    m_pDeviceManager->addMidiInputDeviceCallback ({}, this);

    m_pIODevice = std::make_unique<CRFAudioIODevice> (kInterfaceName);
    m_pIODevice->SetListener (this);
    const auto spec = sm_pSettings != nullptr ? CRFUsbInterfaceSpec::Load (*sm_pSettings) : CRFUsbInterfaceSpec {};
    m_pInterfaceWatcher = std::make_unique<CRFUsbInterfaceWatcher> (*m_pIODevice, CRFCheckUSBDescriptor (spec));
    m_pInterfaceWatcher->Start();
}

CRFAudioDeviceManager::~CRFAudioDeviceManager()
{
    // The watcher reports under the device lock: it is stopped before the lock is taken here.
    m_pInterfaceWatcher.reset();

    // Stopping the device waits for its thread, which may be waiting for the device lock.
    m_pDeviceManager->removeMidiInputDeviceCallback ({}, this);
    // With a device open, JUCE calls audioDeviceStopped() from here, so the listeners and a
    // processor that is still set must be alive at this point.
    m_pDeviceManager->removeAudioCallback (this);

    const juce::ScopedLock lock (m_mDeviceCritical);
    SaveState();
    SaveCalibSettingsToPrefs();
    m_pDeviceManager.reset();
}

// The processor is configured before the pointer is published. The audio callback holds the same
// lock for its whole run, so once this returns it no longer uses the previous processor. Null
// detaches the processor.
void CRFAudioDeviceManager::SetProcessor (CRFAudioProcessor* processor)
{
    const juce::ScopedLock lock (m_mDeviceCritical);

    if (processor != nullptr)
    {
        processor->SetBlockSize (2 * m_iBufferSize);
        processor->SetSampleRate (m_dSampleRate);
        processor->Resume();
    }
    m_pProcessor = processor;
}

// Opening a device may stop a running one, which waits for its audio thread, which may be waiting
// for the device lock: the framework is therefore reconfigured outside the device lock.
void CRFAudioDeviceManager::LoadState()
{
    const auto section = sm_pSettings != nullptr ? sm_pSettings->GetSection (kSection) : nullptr;
    const juce::XmlElement* setup = section != nullptr ? section->getChildByName (kDeviceSetup) : nullptr;
    if (setup == nullptr)
        return;

    if (setup->getStringAttribute ("audioOutputDeviceName") == kFullDuplexDriver
        || setup->getStringAttribute ("audioInputDeviceName") == kFullDuplexDriver)
        return;

    // False forbids falling back to a default device: if the saved one cannot be opened, none is.
    m_pDeviceManager->initialise (2, 2, setup, false, {}, nullptr);
}

void CRFAudioDeviceManager::SaveState()
{
    const juce::ScopedLock lock (m_mDeviceCritical);

    if (sm_pSettings == nullptr)
        return;

    juce::XmlElement section (kSection);
    // JUCE returns null while no device has been explicitly chosen. The section then goes out
    // empty, and a LoadState() that reads it finds no setup and opens nothing.
    if (auto state = m_pDeviceManager->createStateXml())
        section.addChildElement (state.release());
    sm_pSettings->ReplaceSection (section);
}

void CRFAudioDeviceManager::audioDeviceIOCallbackWithContext (const float* const* in, int numIn, float* const* out,
                                                              int numOut, int numSamples,
                                                              const juce::AudioIODeviceCallbackContext&)
{
    const juce::ScopedLock lock (m_mDeviceCritical);

    // Without a processor the outputs are cleared here, since JUCE does not promise silent
    // buffers; null channel pointers are skipped.
    if (m_pProcessor != nullptr)
        m_pProcessor->OnIOCallback (const_cast<const float**> (in), numIn, const_cast<float**> (out), numOut,
                                    numSamples);
    else
        for (int c = 0; c < numOut; ++c)
            if (out[c] != nullptr)
                juce::FloatVectorOperations::clear (out[c], numSamples);
}

void CRFAudioDeviceManager::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const juce::ScopedLock lock (m_mDeviceCritical);

    // Stored even without a processor, because SetProcessor() configures a later one from these
    // values.
    m_dSampleRate = device->getCurrentSampleRate();
    m_iBufferSize = device->getCurrentBufferSizeSamples();

    if (m_pProcessor != nullptr)
    {
        m_pProcessor->SetBlockSize (2 * m_iBufferSize);
        m_pProcessor->SetSampleRate ((double) (float) m_dSampleRate);
        m_pProcessor->Resume();
    }

    CallListeners ([this] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceAboutToStart (this, m_dSampleRate, m_iBufferSize); });
}

void CRFAudioDeviceManager::audioDeviceStopped()
{
    const juce::ScopedLock lock (m_mDeviceCritical);

    if (m_pProcessor != nullptr)
        m_pProcessor->Suspend();

    CallListeners ([this] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceStopped (this); });
}

void CRFAudioDeviceManager::handleMessage (const juce::Message& message)
{
    const auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    if (posted != nullptr && posted->m_iID == kSwitchToInterfaceMessage)
        SwitchToInterface();
}

// Runs from the message queue, not from the connection event: that event holds the device lock,
// and opening a device may wait for an audio callback that needs it.
void CRFAudioDeviceManager::SwitchToInterface()
{
    auto setup = m_pDeviceManager->getAudioDeviceSetup();
    // One direction already on the interface is enough, so a setup with another device on the
    // other side is left alone.
    if (setup.inputDeviceName == kInterfaceName || setup.outputDeviceName == kInterfaceName)
        return;

    setup.inputDeviceName = kInterfaceName;
    setup.outputDeviceName = kInterfaceName;
    setup.bufferSize = 256;
    // Zero matches no real rate, so JUCE picks one the device supports.
    setup.sampleRate = 0.0;
    setup.useDefaultInputChannels = true;
    setup.useDefaultOutputChannels = true;

    m_pDeviceManager->initialise (2, 2, nullptr, true, kInterfaceName, &setup);
    // True marks the setup as an explicit choice, which puts it into the state XML that
    // SaveState() stores.
    m_pDeviceManager->setAudioDeviceSetup (setup, true);
}

bool CRFAudioDeviceManager::checkAudioDeviceSelected (bool onlyOnce)
{
    if (onlyOnce && m_bDeviceAlertShown)
        return false;

    if (m_pDeviceManager->getCurrentAudioDevice() != nullptr)
        return true;

    m_bDeviceAlertShown = true;
    if (m_pAlert != nullptr && m_pAlert->alertAudioDeviceSelect())
        m_pAlert->showAudioDevicePreferences();
    return false;
}

void CRFAudioDeviceManager::panic()
{
    // JACK forgets the connections other programs made to our ports when the client closes.
    const auto* current = m_pDeviceManager->getCurrentAudioDevice();
    const bool jack = current != nullptr && current->getTypeName() == "JACK";
    const auto connections = jack ? CRFJackConnections::Take (kJackClientName) : CRFJackConnections();

    // Closing and reopening makes JUCE call audioDeviceStopped() and audioDeviceAboutToStart(),
    // which suspend and resume the processor. This method takes no device lock, since closing
    // waits for the audio thread.
    m_pDeviceManager->closeAudioDevice();
    m_pDeviceManager->restartLastAudioDevice();

    // The device is asked for anew because closing destroyed the one that current points to.
    // Without a reopened device there are no ports to connect.
    if (jack && m_pDeviceManager->getCurrentAudioDevice() != nullptr)
        connections.Restore();
}

void CRFAudioDeviceManager::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    m_cController.HandleMidi (message, CRFEffectManager::GetInstance(), *this);
}

void CRFAudioDeviceManager::OnRFAudioIODeviceConnected (CRFAudioIODevice* device)
{
    const juce::ScopedLock lock (m_mDeviceCritical);

    CallListeners ([this] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceConnected (this); });
    // Posted rather than called, so the switch happens later on the message thread; the listeners
    // told above may still see the previous device.
    postMessage (new CHVLMessage (kSwitchToInterfaceMessage, 0, 0, nullptr));

    // Zero, as for a null device, means there is no version to report. The sink runs under the
    // device lock, so it must not wait for the message thread.
    const auto version = device != nullptr ? device->GetDriverVersion() : 0u;
    if (version != 0 && m_fnDriverVersionSink)
        m_fnDriverVersionSink ("RiffoloUSBDriver", CRFAudioIODevice::FormatDriverVersion (version));
}

void CRFAudioDeviceManager::OnRFAudioIODeviceDisconnected (CRFAudioIODevice*)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    CallListeners ([this] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceDisconnected (this); });
}

void CRFAudioDeviceManager::OnRFAudioIODeviceRawGpio (CRFAudioIODevice*, unsigned int bits)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    m_cController.HandleGpio (bits, CRFEffectManager::GetInstance(), *this);
}

void CRFAudioDeviceManager::OnRFAudioIODeviceRawI2c (CRFAudioIODevice*, int, unsigned int value)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    m_cController.HandleI2c (value, CRFEffectManager::GetInstance(), *this);
}

// Takes no lock itself. Listeners are promised a call with the device lock held, so the caller
// must hold it, as the MIDI, GPIO and I2C handlers do when they pass this object on.
void CRFAudioDeviceManager::FootSwitchChanged (int index, bool state)
{
    CallListeners ([this, index, state] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceFootSwitchChanged (this, index, state); });
}

void CRFAudioDeviceManager::ExpPedalChanged (int value, unsigned int raw)
{
    CallListeners ([this, value, raw] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceExPedalChanged (this, value, raw); });
}

void CRFAudioDeviceManager::LoadCalibSettingsFromPrefs()
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    if (sm_pSettings == nullptr)
        return;
    m_cController.SetMin (sm_pSettings->GetIntAttribute ("Calibration", "Settings", "Min", 10));
    m_cController.SetMax (sm_pSettings->GetIntAttribute ("Calibration", "Settings", "Max", 255));
    m_cController.SetPolarity (sm_pSettings->GetBoolAttribute ("Calibration", "Settings", "Polarity", true));
}

void CRFAudioDeviceManager::SaveCalibSettingsToPrefs()
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    if (sm_pSettings == nullptr)
        return;
    sm_pSettings->SetAttribute ("Calibration", "Settings", "Min", m_cController.GetMin());
    sm_pSettings->SetAttribute ("Calibration", "Settings", "Max", m_cController.GetMax());
    sm_pSettings->SetAttribute ("Calibration", "Settings", "Polarity", m_cController.GetPolarity() ? 1 : 0);
}

// Listeners are told only if the controller returns true, and they receive the value as passed in.
// The settings are written later, by SaveCalibSettingsToPrefs().
void CRFAudioDeviceManager::SetExPedalCalibrationMinValue (int value)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    if (m_cController.SetMin (value))
        CallListeners ([this, value] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceExPedalCalibMinChanged (this, (unsigned int) value); });
}

void CRFAudioDeviceManager::SetExPedalCalibrationMaxValue (int value)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    if (m_cController.SetMax (value))
        CallListeners ([this, value] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceExPedalCalibMaxChanged (this, (unsigned int) value); });
}

void CRFAudioDeviceManager::SetExPedalCalibrationPolarity (bool value)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    if (m_cController.SetPolarity (value))
        CallListeners ([this, value] (CRFAudioDeviceListener& l) { l.OnRFAudioDeviceExPedalCalibPolarityChanged (this, value); });
}

int CRFAudioDeviceManager::GetExPedalCalibrationMinValue()
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    return m_cController.GetMin();
}

int CRFAudioDeviceManager::GetExPedalCalibrationMaxValue()
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    return m_cController.GetMax();
}

bool CRFAudioDeviceManager::GetExPedalCalibrationPolarity()
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    return m_cController.GetPolarity();
}

int CRFAudioDeviceManager::GetExPedalValue()
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    return m_cController.GetPedalValue();
}

// The lock keeps the sink from being replaced while a connection event is calling it. An empty
// function turns reporting off, and a sink set after a connection hears nothing until the next
// one.
void CRFAudioDeviceManager::SetDriverVersionSink (std::function<void (const juce::String&, const juce::String&)> sink)
{
    const juce::ScopedLock lock (m_mDeviceCritical);
    m_fnDriverVersionSink = std::move (sink);
}
