/*
 * Turns a voicing row into the coefficients of one valve stage and puts its filters and curve at
 * rest.
 */
#include "effects/amps/CAmpTriodeStage.h"

#include "base/CHVLMath.h"

#include <cmath>

namespace
{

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
    // Needs the clip level set just above, because a negative bias is shaped by it.
    m_fRest = m_cShaper.Curve (m_fBias);
    m_fGridShift = voicing.fGridShift;
    m_fGridAttack = OnePoleCoeff (0.002, sampleRate);
    m_fGridRelease = OnePoleCoeff (0.080, sampleRate);
    m_fHpfPole = static_cast<float> (std::exp (-kHVLTwoPi<double> * voicing.fHpfHz / sampleRate));
    m_fLpfCoeff = static_cast<float> (1.0 - std::exp (-kHVLTwoPi<double> * voicing.fLpfHz / sampleRate));
    Reset();
}

void CAmpTriodeStage::Reset() noexcept
{
    // Starting the averaging at the bias makes a silent first sample give Curve(bias) - m_fRest =
    // 0, without a click.
    m_cShaper.Reset (m_fBias);
    m_fGrid = 0.0f;
    m_fHpfIn = m_fHpfOut = m_fLpfOut = 0.0f;
}
