#pragma once

class CRFAudioIODevice;

// Raw events of the supported USB interface, told on the thread that delivers them.
class CRFAudioIODeviceListener
{
public:
    virtual ~CRFAudioIODeviceListener() = default;

    virtual void OnRFAudioIODeviceConnected (CRFAudioIODevice*) = 0;
    virtual void OnRFAudioIODeviceDisconnected (CRFAudioIODevice*) = 0;
    // The interface's general-purpose input bits: bits 0 and 1 are the two foot switches.
    virtual void OnRFAudioIODeviceRawGpio (CRFAudioIODevice*, unsigned int bits) = 0;
    // A value read over the interface's I2C bus: the expression pedal.
    virtual void OnRFAudioIODeviceRawI2c (CRFAudioIODevice*, int, unsigned int value) = 0;
};
