/*
 * Turns a level into display text by cases: silence and NaN first, then plus infinity, then finite
 * levels rounded to tenths. ToString runs Format on a stack buffer.
 */
#include "base/CHVLDecibels.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr const char* kMinus = "\xe2\x88\x92";    // U+2212
constexpr const char* kInfinity = "\xe2\x88\x9e"; // U+221E
} // namespace

void CHVLDecibels::Format (double db, char* text, int size, bool withUnit) noexcept
{
    if (text == nullptr || size <= 0)
        return;

    const char* unit = withUnit ? " dB" : "";
    // NaN needs its own test, since comparing it with kSilenceDb is false; minus infinity passes
    // the comparison.
    if (std::isnan (db) || db <= kSilenceDb)
    {
        std::snprintf (text, (size_t) size, "%s%s%s", kMinus, kInfinity, unit);
        return;
    }
    if (std::isinf (db))
    {
        std::snprintf (text, (size_t) size, "+%s%s", kInfinity, unit);
        return;
    }

    // Rounded to tenths first, so that -0.04 reads 0.0 rather than a negative zero.
    const double tenths = std::round (db * 10.0);
    // The digits come from the magnitude, so printf never adds an ASCII hyphen: -5.84 gives tenths
    // -58, then the U+2212 sign and "5.8".
    const char* sign = tenths < 0.0 ? kMinus : (tenths > 0.0 ? "+" : "");
    std::snprintf (text, (size_t) size, "%s%.1f%s", sign, std::fabs (tenths) / 10.0, unit);
}

juce::String CHVLDecibels::ToString (double db, bool withUnit)
{
    char text[kTextSize] {};
    Format (db, text, kTextSize, withUnit);
    return juce::String::fromUTF8 (text);
}
