#pragma once

// The parameters of a playback output chain as its owners see them. Setters store single values
// without a lock; any thread.
class CDynamicControlParams
{
public:
    virtual ~CDynamicControlParams() = default;

    virtual void SetGaindB (float dB) = 0;
    virtual void SetPan (float pan) = 0;
    virtual void SetDcCutMode (int mode) = 0;
    virtual void SetFadeParams (int fadeInType, float fadeInSeconds, int fadeOutType, float fadeOutSeconds) = 0;
    virtual void SetPhonoEQType (int type) = 0;
    virtual void SetInvert (bool invert) = 0;
    virtual float GetGaindB() const = 0;
    virtual float GetPan() const = 0;
    virtual int GetDcCutMode() const = 0;
    virtual void GetFadeParams (int* fadeInType, float* fadeInSeconds, int* fadeOutType, float* fadeOutSeconds) const = 0;
    virtual int GetPhonoEQType() const = 0;
    virtual bool GetInvert() const = 0;
    virtual void SetSampleRate (unsigned int rate) = 0;
    // 0 silent, 1 altered, 2 unaltered.
    virtual int GetCurrentSignalStatus() const = 0;
};
