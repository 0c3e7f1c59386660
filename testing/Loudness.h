/*
 * Reduces one channel of samples to a single loudness figure. The signal is copied to double,
 * passed in place through a high shelf and then a high-pass, and its mean square is turned into
 * decibels.
 */
#pragma once

#include "base/CHVLMath.h"

#include <cmath>
#include <vector>

// Loudness in LKFS with the K-weighting of ITU-R BS.1770, ungated, the weighting's two filters
// designed for the sample rate.
namespace riffolo::test
{
namespace detail
{
// Second-order filter whose a0 is taken as 1, so callers divide every coefficient by their own a0
// first.
struct LoudnessBiquad
{
    double b0, b1, b2, a1, a2;

    void run (std::vector<double>& x) const
    {
        // The history starts at zero on every run, so no state passes from one signal to the next.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x)
        {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
};
} // namespace detail

inline double kWeightedLoudness (const std::vector<float>& signal, double fs)
{
    std::vector<double> x (signal.begin(), signal.end());
    // Avoids dividing by a size of zero below.
    if (x.empty())
        return -200.0;

    // The shelf's gain is A squared: 10^(4/40) is about 1.259, squared 1.585, or +4 dB well above
    // 1500 Hz and 0 dB at DC.
    const double A = std::pow (10.0, 4.0 / 40.0), q = std::sqrt (0.5);
    double w = kHVLTwoPi<double> * 1500.0 / fs, alpha = std::sin (w) / (2.0 * q), c = std::cos (w);
    const double sa = 2.0 * std::sqrt (A) * alpha;
    const double s0 = (A + 1) - (A - 1) * c + sa;
    detail::LoudnessBiquad { A * ((A + 1) + (A - 1) * c + sa) / s0, -2 * A * ((A - 1) + (A + 1) * c) / s0,
                             A * ((A + 1) + (A - 1) * c - sa) / s0, 2 * ((A - 1) - (A + 1) * c) / s0,
                             ((A + 1) - (A - 1) * c - sa) / s0 }
        .run (x);

    w = kHVLTwoPi<double> * 38.0 / fs;
    alpha = std::sin (w) / (2.0 * 0.5);
    c = std::cos (w);
    const double h0 = 1 + alpha;
    detail::LoudnessBiquad { (1 + c) / 2 / h0, -(1 + c) / h0, (1 + c) / 2 / h0, -2 * c / h0, (1 - alpha) / h0 }.run (x);

    double energy = 0.0;
    for (double v : x)
        energy += v * v;
    // The tiny addend keeps the logarithm finite: pure silence gives -300.691, below the -200 of
    // an empty signal. A weighted mean square of 0.5 gives about -3.70.
    return -0.691 + 10.0 * std::log10 (energy / static_cast<double> (x.size()) + 1e-30);
}
} // namespace riffolo::test
