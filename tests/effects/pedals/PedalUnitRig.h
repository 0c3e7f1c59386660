/*
 * Wraps an effect unit's opcode and processing calls in small functions that return plain values,
 * together with a few helpers for cutting and combining sample vectors. Queries go through
 * vendorSpecific with a pointer to a local result, and most preload that result with a marker so a
 * test can tell an ignored request from a real answer. Audio goes through a block loop that works
 * on its own copy of the signal.
 */
#pragma once

#include "effects/framework/CDWFXVst.h"
#include "effects/pedals/PdlUnitHelpers.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Drives a mono (or stereo) effect unit through the operations the effect manager uses.
namespace pedal_test
{
template <typename Unit>
std::unique_ptr<Unit> make()
{
    return std::make_unique<Unit> (nullptr);
}

inline void set (CDWFXVst& unit, int index, float value)
{
    // The value travels by pointer, while the index selects the parameter.
    unit.vendorSpecific (kDWFXSetParameterFromGui, index, &value, -1.0f);
}

inline float get (CDWFXVst& unit, int index)
{
    // An implausible start value: if the unit ignores the index, this comes back unchanged.
    float value = -12345.0f;
    unit.vendorSpecific (kDWFXGetParameterFromGui, index, &value, 0.0f);
    return value;
}

inline std::string text (CDWFXVst& unit, int index)
{
    // A result of "untouched" means nothing was written, whereas an empty string means the unit
    // deliberately cleared the text.
    char buffer[CDWFXVst::kTextSize] = "untouched";
    unit.vendorSpecific (kDWFXGetParameterString, index, buffer, 0.0f);
    return buffer;
}

inline std::string valueText (CDWFXVst& unit, int index, float value)
{
    char buffer[CDWFXVst::kTextSize] = "untouched";
    // The value to format goes in the last argument, so a text can be requested for a value other
    // than the stored one.
    unit.vendorSpecific (kDWFXGetParameterValueString, index, buffer, value);
    return buffer;
}

inline std::string display (CDWFXVst& unit, int index)
{
    char buffer[CDWFXVst::kTextSize] = "untouched";
    unit.getParameterDisplay (index, buffer);
    return buffer;
}

inline int numParameters (CDWFXVst& unit, int which)
{
    // A count cannot be negative, so -1 marks a selector that got no answer.
    int count = -1;
    unit.vendorSpecific (kDWFXGetNumParameters, which, &count, 0.0f);
    return count;
}

inline float descFloat (CDWFXVst& unit, int index, int field)
{
    float value = -12345.0f;
    // The field number is passed as a float in the last argument. The unit writes through an
    // untyped pointer, so use this for float fields and descInt for integer ones.
    unit.vendorSpecific (kDWFXGetParameterDescription, index, &value, static_cast<float> (field));
    return value;
}

inline int descInt (CDWFXVst& unit, int index, int field)
{
    int value = -12345;
    unit.vendorSpecific (kDWFXGetParameterDescription, index, &value, static_cast<float> (field));
    return value;
}

inline std::string descName (CDWFXVst& unit, int index)
{
    char buffer[tagParamDesc::kNameSize] = "untouched";
    unit.vendorSpecific (kDWFXGetParameterDescription, index, buffer, static_cast<float> (kParamDescFieldName));
    return buffer;
}

inline std::string effectName (CDWFXVst& unit)
{
    char buffer[AudioEffectX::kEffectNameSize] = {};
    unit.getEffectName (buffer);
    return buffer;
}

inline std::string productString (CDWFXVst& unit)
{
    char buffer[AudioEffectX::kProductStringSize] = {};
    unit.getProductString (buffer);
    return buffer;
}

// Runs `input` through channel 0 in place, in blocks of `block` frames; returns the output.
inline std::vector<float> run (CDWFXVst& unit, std::vector<float> signal, int block = 256)
{
    // Channels 1 and 2 share this buffer. It starts silent but is not cleared between blocks, so
    // whatever a unit writes there is its input next time.
    std::vector<float> spare (static_cast<std::size_t> (block), 0.0f);
    for (std::size_t start = 0; start < signal.size(); start += static_cast<std::size_t> (block))
    {
        // The block size must be at least 1 or the loop cannot advance; 600 samples at 256 run as
        // 256, 256 and 88.
        const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (block), signal.size() - start));
        float* channels[3] = { signal.data() + start, spare.data(), spare.data() };
        unit.processReplacing (channels, channels, n);
    }
    return signal;
}

inline std::vector<float> silence (std::size_t length) { return std::vector<float> (length, 0.0f); }

inline std::vector<float> tail (const std::vector<float>& x, std::size_t from)
{
    // Clamping the start makes a cut past the end return an empty vector.
    return std::vector<float> (x.begin() + static_cast<std::ptrdiff_t> (std::min (from, x.size())), x.end());
}

inline std::vector<float> slice (const std::vector<float>& x, std::size_t from, std::size_t length)
{
    const auto begin = x.begin() + static_cast<std::ptrdiff_t> (std::min (from, x.size()));
    // Both ends are clamped, so 5 samples from position 8 of a 10-sample vector give the last 2.
    const auto end = x.begin() + static_cast<std::ptrdiff_t> (std::min (from + length, x.size()));
    return std::vector<float> (begin, end);
}

inline std::vector<float> concat (std::vector<float> a, const std::vector<float>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<float> difference (const std::vector<float>& a, const std::vector<float>& b)
{
    // The result has the shorter length; surplus samples of the longer input are ignored.
    std::vector<float> d (std::min (a.size(), b.size()));
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = a[i] - b[i];
    return d;
}
} // namespace pedal_test
