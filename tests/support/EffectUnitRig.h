#pragma once

#include "base/CHVLMath.h"
#include "effects/framework/CDWFXVst.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Drives an effect unit the way the effect manager does: through the vendor command
// channel for its parameters and in engine blocks for its audio.
namespace riffolo::test::rig
{
// What Get and Field read when the unit answers nothing; the texts read "untouched".
constexpr float kUnanswered = -12345.0f;

// A host callback that answers nothing, for units that want one.
inline long long NoHost (AEffect*, int, int, long long, void*, float) { return 0; }

// A unit with no host callback.
template <typename Unit>
std::unique_ptr<Unit> Make()
{
    return std::make_unique<Unit> (nullptr);
}

// ---- Parameters ---------------------------------------------------------------------------

inline void Set (CDWFXVst& unit, int param, float value)
{
    unit.vendorSpecific (kDWFXSetParameterFromGui, param, &value, 0.0f);
}

inline float Get (CDWFXVst& unit, int param)
{
    float value = kUnanswered;
    unit.vendorSpecific (kDWFXGetParameterFromGui, param, &value, 0.0f);
    return value;
}

inline int NumParameters (CDWFXVst& unit, int which)
{
    int count = -1;
    unit.vendorSpecific (kDWFXGetNumParameters, which, &count, 0.0f);
    return count;
}

// What Field reads when the unit answers nothing: kUnanswered where T holds it, else T's largest
// value (never a 0 or 1 a flag could mean).
template <class T>
constexpr T Unanswered()
{
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<T> (kUnanswered);
    else if constexpr (static_cast<double> (std::numeric_limits<T>::lowest()) <= kUnanswered)
        return static_cast<T> (kUnanswered);
    else
        return std::numeric_limits<T>::max();
}

// One field of a parameter's descriptor (a tagParamDesc field number).
template <class T>
T Field (CDWFXVst& unit, int param, int field)
{
    T value = Unanswered<T>();
    unit.vendorSpecific (kDWFXGetParameterDescription, param, &value, static_cast<float> (field));
    return value;
}

inline std::string Name (CDWFXVst& unit, int param)
{
    char text[tagParamDesc::kNameSize] = "untouched";
    unit.vendorSpecific (kDWFXGetParameterDescription, param, text, static_cast<float> (kParamDescFieldName));
    return text;
}

// The stored value's text with its unit.
inline std::string Text (CDWFXVst& unit, int param)
{
    char text[CDWFXVst::kTextSize] = "untouched";
    unit.vendorSpecific (kDWFXGetParameterString, param, text, 0.0f);
    return text;
}

inline std::string ValueString (CDWFXVst& unit, int param, float value)
{
    char text[CDWFXVst::kTextSize] = "untouched";
    unit.vendorSpecific (kDWFXGetParameterValueString, param, text, value);
    return text;
}

// The stored value's text without its unit.
inline std::string Display (CDWFXVst& unit, int param)
{
    char text[CDWFXVst::kTextSize] = "untouched";
    unit.getParameterDisplay (param, text);
    return text;
}

inline std::string EffectName (CDWFXVst& unit)
{
    char text[AudioEffectX::kEffectNameSize] {};
    unit.getEffectName (text);
    return text;
}

inline std::string ProductString (CDWFXVst& unit)
{
    char text[AudioEffectX::kProductStringSize] {};
    unit.getProductString (text);
    return text;
}

inline void Clear (CDWFXVst& unit) { unit.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f); }

// ---- Audio --------------------------------------------------------------------------------

struct Stereo
{
    std::vector<float> l, r; // left, right

    explicit Stereo (std::size_t length = 0) : l (length, 0.0f), r (length, 0.0f) {}
    Stereo (std::vector<float> left, std::vector<float> right) : l (std::move (left)), r (std::move (right)) {}
    std::size_t size() const { return l.size(); }
};

inline Stereo Mono (const std::vector<float>& x) { return { x, x }; }

// Calls step (start, frames) for each block of `block` frames over `length` frames.
template <typename Step>
void ForEachBlock (std::size_t length, int block, Step step)
{
    const auto size = static_cast<std::size_t> (block);
    for (std::size_t start = 0; start < length; start += size)
        step (start, static_cast<int> (std::min (size, length - start)));
}

// Runs both channels through the unit's host entry in place, in 128-frame engine blocks.
inline Stereo Process (CDWFXVst& unit, Stereo x)
{
    ForEachBlock (x.size(), 128, [&] (std::size_t start, int n) {
        float* io[2] = { x.l.data() + start, x.r.data() + start };
        unit.processReplacing (io, io, n);
    });
    return x;
}

// Runs a mono signal through the unit in place, in blocks of `block` frames; both of the
// unit's channels are handed the same buffer, as the chain does for a mono slot.
inline std::vector<float> ProcessMono (CDWFXVst& unit, std::vector<float> x, int block = 128)
{
    ForEachBlock (x.size(), block, [&] (std::size_t start, int n) {
        float* io[2] = { x.data() + start, x.data() + start };
        unit.processReplacing (io, io, n);
    });
    return x;
}

// Runs a signal through channel 0 alone, in place, in blocks of `block` frames; any other
// channel gets a spare buffer.
inline std::vector<float> ProcessFirstChannel (CDWFXVst& unit, std::vector<float> x, int block = 256)
{
    std::vector<float> spare (static_cast<std::size_t> (block), 0.0f);
    ForEachBlock (x.size(), block, [&] (std::size_t start, int n) {
        float* channels[3] = { x.data() + start, spare.data(), spare.data() };
        unit.processReplacing (channels, channels, n);
    });
    return x;
}

// Processes in place in blocks of `block` frames (the chain hands units in == out), calling the
// unit's own processing directly, so that it runs in the caller's floating-point mode.
inline void RunStereo (CDWFXVst& unit, Stereo& s, int block = 256)
{
    ForEachBlock (s.size(), block, [&] (std::size_t start, int n) {
        float* channels[2] = { s.l.data() + start, s.r.data() + start };
        unit.ProcessReplacing (channels, channels, n);
    });
}

// Lets the 40 ms parameter smoothing settle on silence.
inline void Settle (CDWFXVst& unit, std::size_t frames = 44100)
{
    Stereo silence (frames);
    RunStereo (unit, silence);
}

// The response of the unit to a unit impulse on both inputs.
inline Stereo ImpulseResponse (CDWFXVst& unit, std::size_t length, float amplitude = 0.5f)
{
    Stereo s (length);
    s.l[0] = s.r[0] = amplitude;
    RunStereo (unit, s);
    return s;
}

// ---- Measures -----------------------------------------------------------------------------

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

// Reverberation time in seconds from the Schroeder integral of the summed channel energy,
// extrapolated from its slope between -5 dB and -25 dB.
inline double ReverbTime (const Stereo& ir, double sampleRate = 44100.0)
{
    const std::size_t n = ir.size();
    std::vector<double> tail (n + 1, 0.0);
    for (std::size_t i = n; i-- > 0;)
        tail[i] = tail[i + 1] + double (ir.l[i]) * ir.l[i] + double (ir.r[i]) * ir.r[i];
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
inline std::size_t Onset (const Stereo& s, float threshold = 1e-6f, std::size_t from = 0)
{
    for (std::size_t i = from; i < s.size(); ++i)
        if (std::fabs (s.l[i]) > threshold || std::fabs (s.r[i]) > threshold)
            return i;
    return s.size();
}

// Normalised cross-correlation of the two channels at lag 0 over [from, to).
inline double ChannelCorrelation (const Stereo& s, std::size_t from, std::size_t to)
{
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (std::size_t i = from; i < to; ++i)
    {
        lr += double (s.l[i]) * s.r[i];
        ll += double (s.l[i]) * s.l[i];
        rr += double (s.r[i]) * s.r[i];
    }
    return ll > 0.0 && rr > 0.0 ? lr / std::sqrt (ll * rr) : 0.0;
}

inline double Energy (const Stereo& s, std::size_t from, std::size_t to)
{
    double e = 0.0;
    for (std::size_t i = from; i < std::min (to, s.size()); ++i)
        e += double (s.l[i]) * s.l[i] + double (s.r[i]) * s.r[i];
    return e;
}

// True when every value is zero or a normal float: silence leaves no denormals behind.
inline bool NoDenormals (const float* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] != 0.0f && std::fpclassify (data[i]) != FP_NORMAL)
            return false;
    return true;
}

// ---- Signals ------------------------------------------------------------------------------

inline std::vector<float> Silence (std::size_t length) { return std::vector<float> (length, 0.0f); }

inline std::vector<float> TailFrom (const std::vector<float>& x, std::size_t from)
{
    return std::vector<float> (x.begin() + static_cast<std::ptrdiff_t> (std::min (from, x.size())), x.end());
}

inline std::vector<float> Slice (const std::vector<float>& x, std::size_t from, std::size_t length)
{
    const auto begin = x.begin() + static_cast<std::ptrdiff_t> (std::min (from, x.size()));
    const auto end = x.begin() + static_cast<std::ptrdiff_t> (std::min (from + length, x.size()));
    return std::vector<float> (begin, end);
}

inline std::vector<float> Concat (std::vector<float> a, const std::vector<float>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<float> Difference (const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<float> d (std::min (a.size(), b.size()));
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = a[i] - b[i];
    return d;
}
} // namespace riffolo::test::rig
