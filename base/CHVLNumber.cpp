#include "base/CHVLNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// Moves past leading blanks and an optional sign; true for a minus.
bool skipBlanksAndSign (juce::String::CharPointerType& p) noexcept
{
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    if (*p != '-' && *p != '+')
        return false;
    const bool negative = *p == '-';
    ++p;
    return negative;
}

// Digits saturate at the magnitude limit for the sign, so the minimum is reached exactly.
template <typename Int>
Int readSaturated (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    const bool negative = skipBlanksAndSign (p);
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

// The number at the start of the text (after blanks and a sign); false when it is not finite.
bool readFinite (const juce::String& text, double& value) noexcept
{
    auto p = text.getCharPointer();
    const bool negative = skipBlanksAndSign (p);
    // Only the characters a decimal number can hold; the rest of the text is never looked at.
    std::string digits;
    for (; digits.size() < 4096; ++p)
    {
        const auto c = *p;
        const bool afterExponent = ! digits.empty() && (digits.back() == 'e' || digits.back() == 'E');
        if (! ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || ((c == '-' || c == '+') && afterExponent)))
            break;
        digits.push_back (static_cast<char> (c));
    }
    // "inf" and "nan" never reach the reader: they stop the copy above.
    if (digits.empty() && (juce::String (p).startsWithIgnoreCase ("inf") || juce::String (p).startsWithIgnoreCase ("nan")))
        return false;
    double read = 0.0;
    const auto result = std::from_chars (digits.data(), digits.data() + digits.size(), read, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Beyond double is not finite; below its smallest step is zero.
        const auto number = digits.substr (0, (size_t) (result.ptr - digits.data()));
        const auto e = number.find_first_of ("eE");
        if (e == std::string::npos || number.compare (e + 1, 1, "-") != 0)
            return false;
        value = 0.0;
        return true;
    }
    else if (result.ec != std::errc())
        read = 0.0;
    value = negative ? -read : read;
    return std::isfinite (value);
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

juce::int64 CHVLNumber::ReadInt64 (const juce::String& text, juce::int64 lo, juce::int64 hi) noexcept
{
    return juce::jlimit (lo, hi, readSaturated<juce::int64> (text));
}

double CHVLNumber::ReadDouble (const juce::String& text, double lo, double hi, double fallback) noexcept
{
    double value = 0.0;
    if (! readFinite (text, value))
        return fallback;
    return juce::jlimit (lo, hi, value);
}

double CHVLNumber::ReadDouble (const juce::String& text, double fallback) noexcept
{
    double value = 0.0;
    return readFinite (text, value) ? value : fallback;
}

double CHVLNumber::ReadDoubleAttribute (const juce::XmlElement& element, juce::StringRef name, double lo, double hi,
                                        double fallback)
{
    return element.hasAttribute (name) ? ReadDouble (element.getStringAttribute (name), lo, hi, fallback) : fallback;
}

double CHVLNumber::ReadDoubleAttribute (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    return element.hasAttribute (name) ? ReadDouble (element.getStringAttribute (name), fallback) : fallback;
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
