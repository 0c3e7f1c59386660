#pragma once

#include "effects/amps/CAmpValveShaper.h"

// The push-pull power valves at the oversampled rate: the phase inverter's limited bandwidth,
// then a nearly symmetric saturating curve whose headroom sags as the supply is loaded,
// recovering slowly.
// Audio thread only; Configure and Reset while no block runs.
class CAmpPowerStage
{
public:
    void Configure (double negClip, double sag, double sampleRate) noexcept;
    void Reset() noexcept;

    // In place, with the input scaled by drive. The supply is slow next to a run of samples,
    // so the headroom is taken once per run.
    void ProcessBlock (float* x, int numSamples, float drive) noexcept
    {
        const double headroom = 1.0 / (1.0 + m_fSag * m_fSupply);
        const double into = drive / headroom;
        for (int i = 0; i < numSamples; ++i)
        {
            m_fDriver += m_fDriverCoeff * (x[i] - m_fDriver);
            const float y = static_cast<float> (headroom * (m_cShaper.Process (into * m_fDriver) - m_fRest));
            const float load = y >= 0.0f ? y : -y;
            m_fSupply += (load > m_fSupply ? m_fAttack : m_fRelease) * (load - m_fSupply);
            x[i] = y;
        }
    }

private:
    CAmpValveShaper m_cShaper;
    double m_fSag = 0.0;
    double m_fRest = 0.0;
    float m_fAttack = 0.0f;
    float m_fRelease = 0.0f;
    float m_fDriverCoeff = 1.0f;
    float m_fSupply = 0.0f;
    float m_fDriver = 0.0f;
};
