#include "base/CHVLNumber.h"

#include <cmath>

namespace
{
// Digits saturate at the magnitude limit for the sign, so the minimum is reached exactly.
template <typename Int>
Int readSaturated (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    using U = std::make_unsigned_t<Int>;
    const U limit = negative ? static_cast<U> (std::numeric_limits<Int>::max()) + 1u
                             : static_cast<U> (std::numeric_limits<Int>::max());
    U value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = static_cast<U> (*p - '0');
        if (value > (limit - digit) / 10u)
        {
            value = limit;
            break;
        }
        value = value * 10u + digit;
    }
    if (! negative)
        return static_cast<Int> (value);
    return value == limit ? std::numeric_limits<Int>::min() : -static_cast<Int> (value);
}
} // namespace

int CHVLNumber::ReadInt (const juce::String& text) noexcept
{
    return readSaturated<int> (text);
}

juce::int64 CHVLNumber::ReadInt64 (const juce::String& text) noexcept
{
    return readSaturated<juce::int64> (text);
}

int CHVLNumber::ReadIntAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    return element.hasAttribute (name) ? ReadInt (element.getStringAttribute (name)) : fallback;
}

int CHVLNumber::ToIntClamped (double value, int lo, int hi, int fallback) noexcept
{
    if (std::isnan (value))
        return fallback;
    if (value <= static_cast<double> (lo))
        return lo;
    if (value >= static_cast<double> (hi))
        return hi;
    return static_cast<int> (value);
}
