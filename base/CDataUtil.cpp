/*
 * Packs and unpacks integers byte by byte, so the results do not depend on the machine's own byte
 * order, and splits a time in seconds into its parts. Readers and writers share one upper limit of
 * eight bytes, and the two Bytes builders run the pointer writers on a local buffer. Decibel
 * conversion is handed on to a math helper.
 */
#include "base/CDataUtil.h"

#include "base/CHVLMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Only the top is limited; a negative count passes through and makes the byte loops run zero
// times.
int clampByteCount (int n) noexcept { return std::min (n, 8); }
} // namespace

unsigned long long CDataUtil::LittleEndian (const void* pData, int n) noexcept
{
    n = clampByteCount (n);
    const auto* bytes = static_cast<const unsigned char*> (pData);
    unsigned long long value = 0;

    // Starting at the highest byte lets each shift make room below: bytes 34 12 give 0x12, then
    // 0x1234.
    for (int i = n - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];

    return value;
}

unsigned long long CDataUtil::BigEndian (const void* pData, int n) noexcept
{
    n = clampByteCount (n);
    const auto* bytes = static_cast<const unsigned char*> (pData);
    unsigned long long value = 0;

    for (int i = 0; i < n; ++i)
        value = (value << 8) | bytes[i];

    return value;
}

void CDataUtil::LittleEndian (void* pData, long long value, int n) noexcept
{
    n = clampByteCount (n);
    auto* bytes = static_cast<unsigned char*> (pData);
    // Unsigned bits keep the right shift free of sign extension; -2 in two bytes becomes FE FF.
    auto bits = static_cast<unsigned long long> (value);

    for (int i = 0; i < n; ++i, bits >>= 8)
        bytes[i] = static_cast<unsigned char> (bits & 0xff);
}

void CDataUtil::BigEndian (void* pData, long long value, int n) noexcept
{
    n = clampByteCount (n);
    auto* bytes = static_cast<unsigned char*> (pData);
    auto bits = static_cast<unsigned long long> (value);

    for (int i = n - 1; i >= 0; --i, bits >>= 8)
        bytes[i] = static_cast<unsigned char> (bits & 0xff);
}

CDataUtil::Bytes CDataUtil::LittleEndianBytes (long long value, int n) noexcept
{
    Bytes bytes {};
    // The size is unsigned, so a negative count has to be raised to 0 here.
    bytes.size = static_cast<unsigned int> (std::clamp (n, 0, 8));
    LittleEndian (bytes.data, value, n);
    return bytes;
}

CDataUtil::Bytes CDataUtil::BigEndianBytes (long long value, int n) noexcept
{
    Bytes bytes {};
    bytes.size = static_cast<unsigned int> (std::clamp (n, 0, 8));
    BigEndian (bytes.data, value, n);
    return bytes;
}

void CDataUtil::SecondToTime (double seconds, int* pHours, int* pMinutes, float* pSeconds) noexcept
{
    // Times beyond the int range (or NaN) would make the truncation undefined.
    constexpr double limit = static_cast<double> (std::numeric_limits<int>::max());
    // NaN is tested first because std::clamp would pass it through.
    const double bounded = std::isnan (seconds) ? 0.0 : std::clamp (seconds, -limit, limit);

    const long long whole = static_cast<long long> (bounded);
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 - hours * 60;
    // For 3725.5 this leaves 3725.5 - 3720 = 5.5 seconds, beside 1 hour and 62 - 60 = 2 minutes.
    const double rest = bounded - static_cast<double> ((whole / 60) * 60);

    if (pHours != nullptr)
        *pHours = static_cast<int> (std::max (0LL, hours));
    if (pMinutes != nullptr)
        *pMinutes = static_cast<int> (std::max (0LL, minutes));
    if (pSeconds != nullptr)
        *pSeconds = static_cast<float> (std::max (0.0, rest));
}

float CDataUtil::DBToAmplitude (float dB) noexcept
{
    return static_cast<float> (HVLDbToGain (static_cast<double> (dB)));
}
