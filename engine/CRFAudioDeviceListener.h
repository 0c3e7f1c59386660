#pragma once

class CRFAudioDeviceManager;

// Events of the audio device manager, told synchronously on the thread of the event with the device
// lock held: a listener must not block or wait for the message thread.
class CRFAudioDeviceListener
{
public:
    virtual ~CRFAudioDeviceListener() = default;

    virtual void OnRFAudioDeviceExpPedalChanged (CRFAudioDeviceManager*, int, int) {}
    virtual void OnRFAudioDeviceAboutToStart (CRFAudioDeviceManager*, double /*sampleRate*/, int /*bufferSize*/) {}
    virtual void OnRFAudioDeviceStopped (CRFAudioDeviceManager*) {}
    virtual void OnRFAudioDeviceConnected (CRFAudioDeviceManager*) {}
    virtual void OnRFAudioDeviceDisconnected (CRFAudioDeviceManager*) {}
    virtual void OnRFAudioDeviceExPedalChanged (CRFAudioDeviceManager*, int /*value*/, unsigned int /*raw*/) {}
    virtual void OnRFAudioDeviceExPedalCalibMinChanged (CRFAudioDeviceManager*, unsigned int) {}
    virtual void OnRFAudioDeviceExPedalCalibMaxChanged (CRFAudioDeviceManager*, unsigned int) {}
    virtual void OnRFAudioDeviceExPedalCalibPolarityChanged (CRFAudioDeviceManager*, bool) {}
    virtual void OnRFAudioDeviceFootSwitchChanged (CRFAudioDeviceManager*, int /*index*/, bool /*state*/) {}
};
