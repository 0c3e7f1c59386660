#pragma once

#include <juce_core/juce_core.h>

#include <limits>

// Checked numbers from stored text (preferences, library, programs, feeds): every integer read from
// a file goes through here, since juce::String::getIntValue overflows on long digit strings.
// Stateless; any thread.
class CHVLNumber
{
public:
    // Like getIntValue (leading blanks, an optional sign, the digits up to the first non-digit; no
    // digits gives 0), but a value beyond int saturates at its limit instead of overflowing.
    static int ReadInt (const juce::String& text) noexcept;
    // The same for 64-bit values.
    static juce::int64 ReadInt64 (const juce::String& text) noexcept;
    // ReadInt of the attribute, or fallback when it is missing.
    static int ReadIntAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback = 0);

    // A double (a stored size, a ratio) as an int inside [lo, hi]; NaN gives fallback.
    static int ToIntClamped (double value, int lo, int hi, int fallback) noexcept;
};
