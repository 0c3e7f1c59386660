#pragma once

#include <cmath>

// The valve transfer curve shared by the preamp and power stages: a smooth saturating curve
// that reaches +1 on the positive side (grid conduction) and -negClip on the negative side
// (cutoff), v / sqrt(1 + v^2 / c^2) with c = 1 or negClip. Processed with first-order
// antiderivative antialiasing, on top of the oversampling, in double because the
// antiderivative difference cancels.
class CAmpValveShaper
{
public:
    void SetNegativeClip (double negClip) noexcept
    {
        m_fNeg = negClip;
        m_fNegSq = negClip * negClip;
    }

    void Reset (double v = 0.0) noexcept
    {
        m_fPrevV = v;
        m_fPrevF = Antiderivative (v);
    }

    double Curve (double v) const noexcept
    {
        return v >= 0.0 ? v / std::sqrt (1.0 + v * v) : v / std::sqrt (1.0 + v * v / m_fNegSq);
    }

    // The curve averaged over the segment from the previous input to v.
    double Process (double v) noexcept
    {
        const double f = Antiderivative (v);
        const double dv = v - m_fPrevV;
        const double y = std::fabs (dv) > 1.0e-6 ? (f - m_fPrevF) / dv : Curve (0.5 * (v + m_fPrevV));
        m_fPrevV = v;
        m_fPrevF = f;
        return y;
    }

private:
    // Continuous at 0: the negative branch is shifted to meet the positive one.
    double Antiderivative (double v) const noexcept
    {
        return v >= 0.0 ? std::sqrt (1.0 + v * v) : m_fNegSq * std::sqrt (1.0 + v * v / m_fNegSq) - m_fNegSq + 1.0;
    }

    double m_fNeg = 1.0;
    double m_fNegSq = 1.0;
    double m_fPrevV = 0.0;
    double m_fPrevF = 1.0;
};
