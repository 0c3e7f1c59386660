#pragma once

#include "audio/player/CDcCutFilter.h"
#include "audio/player/CDynamicControlParams.h"
#include "audio/player/CFadeControl.h"
#include "audio/player/CGainControl.h"
#include "audio/player/CPanControl.h"
#include "audio/player/CPhonoEQControl.h"
#include "engine/CInvertControl.h"

#include <atomic>

// The playback engine's output chain, run in place over every delivered block: inversion, DC cut,
// gain, phono curve, pan and fades, then a per-channel peak hold for metering. With its defaults it
// passes the samples unchanged.
//
// Threads: Process and the time setters run on the engine's pull thread or under its ring lock;
// the parameter setters store single values; GetPeakLeveldB is read from any thread.
class CDynamicControl : public CDynamicControlParams
{
public:
    static constexpr unsigned short kMaxChannels = 4;
    static constexpr float kNoPeak = -200.0f;

    explicit CDynamicControl (unsigned short channels);

    void SetGaindB (float dB) override { m_gain.SetGaindB (dB); }
    void SetPan (float pan) override { m_pan.SetPan (pan); }
    void SetDcCutMode (int mode) override { m_dcCut.SetDcCutMode (mode); }
    void SetFadeParams (int fadeInType, float fadeInSeconds, int fadeOutType, float fadeOutSeconds) override;
    void SetPhonoEQType (int type) override { m_phono.SetPhonoEQType (type); }
    void SetInvert (bool invert) override { m_invert.m_bEnabled = invert; }
    float GetGaindB() const override { return m_gain.GetGaindB(); }
    float GetPan() const override { return m_pan.GetPan(); }
    int GetDcCutMode() const override { return m_dcCut.GetDcCutMode(); }
    void GetFadeParams (int* fadeInType, float* fadeInSeconds, int* fadeOutType, float* fadeOutSeconds) const override;
    int GetPhonoEQType() const override { return m_phono.GetPhonoEQType(); }
    bool GetInvert() const override { return m_invert.m_bEnabled; }
    void SetSampleRate (unsigned int rate) override;
    int GetCurrentSignalStatus() const override;

    void SetDelayOffsetSeconds (double seconds) noexcept { m_fade.SetDelayOffsetSeconds (seconds); }
    void SetTotalTimeSecond (double seconds) noexcept { m_fade.SetTotalTimeSecond (seconds); }
    void SetCurTimeSecond (double seconds) noexcept { m_fade.SetCurTimeSecond (seconds); }

    // The peak held since the last read, in dB; reading resets it.
    float GetPeakLeveldB (int channel) noexcept;
    void ResetPeakLeveldB() noexcept;

    unsigned int Process (float** channels, unsigned int frames) noexcept;

private:
    unsigned short m_usNumChannels;
    CDcCutFilter m_dcCut;
    CGainControl m_gain;
    CPanControl m_pan;
    CFadeControl m_fade;
    CPhonoEQControl m_phono;
    CInvertControl m_invert;
    std::atomic<float> m_afPeak[kMaxChannels];
};
