#include "effects/amps/CAmpTriodeStage.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

float OnePoleCoeff (double seconds, double sampleRate)
{
    return static_cast<float> (1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}
} // namespace

void CAmpTriodeStage::Configure (const tagAmpStageVoicing& voicing, double sampleRate) noexcept
{
    m_fGain = voicing.fGain;
    m_fBias = voicing.fBias;
    m_cShaper.SetNegativeClip (voicing.fNegClip);
    m_fRest = m_cShaper.Curve (m_fBias);
    m_fGridShift = voicing.fGridShift;
    m_fGridAttack = OnePoleCoeff (0.002, sampleRate);
    m_fGridRelease = OnePoleCoeff (0.080, sampleRate);
    m_fHpfPole = static_cast<float> (std::exp (-2.0 * kPi * voicing.fHpfHz / sampleRate));
    m_fLpfCoeff = static_cast<float> (1.0 - std::exp (-2.0 * kPi * voicing.fLpfHz / sampleRate));
    Reset();
}

void CAmpTriodeStage::Reset() noexcept
{
    m_cShaper.Reset (m_fBias);
    m_fGrid = 0.0f;
    m_fHpfIn = m_fHpfOut = m_fLpfOut = 0.0f;
}
