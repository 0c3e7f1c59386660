#pragma once

#include "effects/amps/CAmpValveShaper.h"

// One preamp triode at the oversampled rate: gain, the asymmetric valve curve around its
// bias point, a bias that shifts with grid current as the stage is driven harder, and the
// interstage coupling high-pass and Miller low-pass after it.
// Audio thread only; Configure and Reset while no block runs.
struct tagAmpStageVoicing
{
    float fGain;      // small-signal gain into the curve
    float fBias;      // operating point on the curve
    float fNegClip;   // cutoff level relative to the grid-conduction level (>= 1)
    float fGridShift; // how far grid current pulls the bias down
    float fHpfHz;     // coupling capacitor corner
    float fLpfHz;     // Miller capacitance corner
};

class CAmpTriodeStage
{
public:
    void Configure (const tagAmpStageVoicing& voicing, double sampleRate) noexcept;
    void Reset() noexcept;

    float Process (float x) noexcept
    {
        // Grid current flows on positive excursions and charges the coupling capacitor, which
        // pulls the operating point down; at rest the stage sits exactly on its bias.
        const float excursion = static_cast<float> (m_fGain) * x - m_fGridShift * m_fGrid;
        const float y = static_cast<float> (m_cShaper.Process (excursion + m_fBias) - m_fRest);
        const float drive = excursion > 0.0f ? excursion : 0.0f;
        m_fGrid += (drive > m_fGrid ? m_fGridAttack : m_fGridRelease) * (drive - m_fGrid);

        const float hp = m_fHpfPole * (m_fHpfOut + y - m_fHpfIn);
        m_fHpfIn = y;
        m_fHpfOut = hp;
        m_fLpfOut += m_fLpfCoeff * (hp - m_fLpfOut);
        return m_fLpfOut;
    }

    // In place; a run of samples lets the valve curves of consecutive samples overlap.
    void ProcessBlock (float* x, int numSamples, float inputScale) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            x[i] = Process (x[i] * inputScale);
    }

private:
    CAmpValveShaper m_cShaper;
    double m_fGain = 1.0;
    double m_fBias = 0.0;
    double m_fRest = 0.0; // the curve at the bias point, removed so silence stays silent
    float m_fGridShift = 0.0f;
    float m_fGridAttack = 0.0f;
    float m_fGridRelease = 0.0f;
    float m_fHpfPole = 0.0f;
    float m_fLpfCoeff = 1.0f;

    float m_fGrid = 0.0f;
    float m_fHpfIn = 0.0f;
    float m_fHpfOut = 0.0f;
    float m_fLpfOut = 0.0f;
};
