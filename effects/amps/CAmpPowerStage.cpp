/*
 * Prepares the coefficients and resting state that ProcessBlock runs on; Configure ends in Reset,
 * so reconfiguring also drops the supply and driver levels.
 */
#include "effects/amps/CAmpPowerStage.h"

#include "base/CHVLMath.h"

#include <cmath>

void CAmpPowerStage::Configure (double negClip, double sag, double sampleRate) noexcept
{
    m_cShaper.SetNegativeClip (negClip);
    // Read after SetNegativeClip; ProcessBlock subtracts it from the shaped signal.
    m_fRest = m_cShaper.Curve (0.0);
    m_fSag = sag;
    m_fAttack = static_cast<float> (1.0 - std::exp (-1.0 / (0.010 * sampleRate)));
    m_fRelease = static_cast<float> (1.0 - std::exp (-1.0 / (0.150 * sampleRate)));
    m_fDriverCoeff = static_cast<float> (1.0 - std::exp (-kHVLTwoPi<double> * 6500.0 / sampleRate));
    Reset();
}

void CAmpPowerStage::Reset() noexcept
{
    m_cShaper.Reset (0.0);
    m_fSupply = 0.0f;
    m_fDriver = 0.0f;
}
