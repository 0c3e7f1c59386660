#pragma once

#include "effects/framework/CDWFXVst.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Runs stereo units on whole signals and measures their responses.
namespace riffolo::test
{
struct Stereo
{
    std::vector<float> left, right;

    explicit Stereo (std::size_t length = 0) : left (length, 0.0f), right (length, 0.0f) {}
    std::size_t size() const { return left.size(); }
};

// Processes in place in blocks of `block` frames (the chain hands units in == out).
inline void runStereo (CDWFXVst& unit, Stereo& s, int block = 256)
{
    for (std::size_t pos = 0; pos < s.size(); pos += static_cast<std::size_t> (block))
    {
        const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (block), s.size() - pos));
        float* channels[2] = { s.left.data() + pos, s.right.data() + pos };
        unit.ProcessReplacing (channels, channels, n);
    }
}

// Lets the 40 ms parameter smoothing settle on silence.
inline void settle (CDWFXVst& unit, std::size_t frames = 44100)
{
    Stereo silence (frames);
    runStereo (unit, silence);
}

// The response of the unit to a unit impulse on both inputs.
inline Stereo impulseResponse (CDWFXVst& unit, std::size_t length, float amplitude = 0.5f)
{
    Stereo s (length);
    s.left[0] = s.right[0] = amplitude;
    runStereo (unit, s);
    return s;
}

// Reverberation time in seconds from the Schroeder integral of the summed channel energy,
// extrapolated from its slope between -5 dB and -25 dB.
inline double reverbTime (const Stereo& ir, double sampleRate = 44100.0)
{
    const std::size_t n = ir.size();
    std::vector<double> tail (n + 1, 0.0);
    for (std::size_t i = n; i-- > 0;)
        tail[i] = tail[i + 1] + double (ir.left[i]) * ir.left[i] + double (ir.right[i]) * ir.right[i];
    if (tail[0] <= 0.0)
        return 0.0;
    std::size_t i5 = 0, i25 = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double db = 10.0 * std::log10 (tail[i] / tail[0] + 1e-300);
        if (i5 == 0 && db <= -5.0)
            i5 = i;
        if (db <= -25.0)
        {
            i25 = i;
            break;
        }
    }
    if (i25 <= i5)
        return 0.0;
    return 3.0 * double (i25 - i5) / sampleRate;
}

// Index of the first sample whose magnitude exceeds `threshold` on either channel (size() if none).
inline std::size_t onset (const Stereo& s, float threshold = 1e-6f, std::size_t from = 0)
{
    for (std::size_t i = from; i < s.size(); ++i)
        if (std::fabs (s.left[i]) > threshold || std::fabs (s.right[i]) > threshold)
            return i;
    return s.size();
}

// Normalised cross-correlation of the two channels at lag 0 over [from, to).
inline double channelCorrelation (const Stereo& s, std::size_t from, std::size_t to)
{
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (std::size_t i = from; i < to; ++i)
    {
        lr += double (s.left[i]) * s.right[i];
        ll += double (s.left[i]) * s.left[i];
        rr += double (s.right[i]) * s.right[i];
    }
    return ll > 0.0 && rr > 0.0 ? lr / std::sqrt (ll * rr) : 0.0;
}

inline double energy (const Stereo& s, std::size_t from, std::size_t to)
{
    double e = 0.0;
    for (std::size_t i = from; i < std::min (to, s.size()); ++i)
        e += double (s.left[i]) * s.left[i] + double (s.right[i]) * s.right[i];
    return e;
}

// True when every value is zero or a normal float: silence leaves no denormals behind.
inline bool noDenormals (const float* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] != 0.0f && std::fpclassify (data[i]) != FP_NORMAL)
            return false;
    return true;
}
} // namespace riffolo::test
