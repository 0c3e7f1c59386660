#pragma once

#include "base/CHVLMath.h"
#include "effects/framework/CDWFXVst.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <string>
#include <vector>

// Drives an effect unit the way the effect manager does: through the vendor command
// channel for its parameters and in 128-frame engine blocks for its audio.
namespace riffolo::test::rig
{
// A host callback that answers nothing, for units that want one.
inline long long NoHost (AEffect*, int, int, long long, void*, float) { return 0; }

inline void Set (CDWFXVst& unit, int param, float value)
{
    unit.vendorSpecific (kDWFXSetParameterFromGui, param, &value, 0.0f);
}

inline float Get (CDWFXVst& unit, int param)
{
    float value = -1.0f;
    unit.vendorSpecific (kDWFXGetParameterFromGui, param, &value, 0.0f);
    return value;
}

// One field of a parameter's descriptor (a tagParamDesc field number).
template <class T>
T Field (CDWFXVst& unit, int param, int field)
{
    T value {};
    unit.vendorSpecific (kDWFXGetParameterDescription, param, &value, static_cast<float> (field));
    return value;
}

inline std::string Name (CDWFXVst& unit, int param)
{
    char text[32] {};
    unit.vendorSpecific (kDWFXGetParameterDescription, param, text, static_cast<float> (kParamDescFieldName));
    return text;
}

inline std::string ValueString (CDWFXVst& unit, int param, float value)
{
    char text[32] {};
    unit.vendorSpecific (kDWFXGetParameterValueString, param, text, value);
    return text;
}

inline void Clear (CDWFXVst& unit) { unit.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f); }

struct Stereo
{
    std::vector<float> l, r;
};

// Runs both channels through the unit in place, in 128-frame engine blocks.
inline Stereo Process (CDWFXVst& unit, Stereo x)
{
    for (std::size_t start = 0; start < x.l.size(); start += 128)
    {
        const int n = static_cast<int> (std::min<std::size_t> (128, x.l.size() - start));
        float* io[2] = { x.l.data() + start, x.r.data() + start };
        unit.processReplacing (io, io, n);
    }
    return x;
}

inline Stereo Mono (const std::vector<float>& x) { return { x, x }; }

// Runs a mono signal through the unit in place, in blocks of `block` frames; both of the
// unit's channels are handed the same buffer, as the chain does for a mono slot.
inline std::vector<float> ProcessMono (CDWFXVst& unit, std::vector<float> x, int block = 128)
{
    for (std::size_t start = 0; start < x.size(); start += static_cast<std::size_t> (block))
    {
        float* channel = x.data() + start;
        float* io[2] = { channel, channel };
        unit.processReplacing (io, io, static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (block), x.size() - start)));
    }
    return x;
}

// The delay of y behind x, in samples, per window of one period of a tone of fs / period Hz
// (unwrapped across windows, so known up to whole periods).
inline std::vector<double> DelayTrack (const std::vector<float>& x, const std::vector<float>& y, int period)
{
    const double w = kHVLTwoPi<double> / period;
    std::vector<double> track;
    for (std::size_t start = 0; start + static_cast<std::size_t> (period) <= x.size(); start += static_cast<std::size_t> (period))
    {
        std::complex<double> zx, zy;
        for (int n = 0; n < period; ++n)
        {
            const std::complex<double> e = std::polar (1.0, -w * n);
            zx += static_cast<double> (x[start + static_cast<std::size_t> (n)]) * e;
            zy += static_cast<double> (y[start + static_cast<std::size_t> (n)]) * e;
        }
        double tau = -std::arg (zy / zx) / w;
        if (! track.empty())
            tau += period * std::round ((track.back() - tau) / period);
        track.push_back (tau);
    }
    return track;
}
} // namespace riffolo::test::rig
