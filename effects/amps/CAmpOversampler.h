#pragma once

// Four-times polyphase resampler around the nonlinear part of the amplifier: a 128-tap
// Kaiser-windowed lowpass (about 80 dB stopband from 23.5 kHz at 44.1 kHz) serves as the
// interpolator and, with its own history, as the decimator.
// Audio thread only, except Reset (control thread while no block runs).
class CAmpOversampler
{
public:
    static constexpr int kFactor = 4;
    static constexpr int kTaps = 128;
    static constexpr int kPhaseTaps = kTaps / kFactor;

    CAmpOversampler();

    void Reset() noexcept;

    // One base-rate sample in, kFactor oversampled samples out, earliest first.
    void Upsample (float x, float* out) noexcept;
    // kFactor oversampled samples in, earliest first; one base-rate sample out.
    float Downsample (const float* in) noexcept;


private:
    float m_afPhaseTaps[kPhaseTaps][kFactor]; // interleaved: the four phases of tap j together
    float m_afTaps[kTaps];
    float m_afUpHistory[2 * kPhaseTaps];
    float m_afDownHistory[2 * kTaps];
    int m_iUpPos = 0;
    int m_iDownPos = 0;
};
