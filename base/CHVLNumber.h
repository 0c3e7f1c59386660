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
    // ReadInt64 limited to [lo, hi] (a counter that is incremented later keeps room to grow).
    static juce::int64 ReadInt64 (const juce::String& text, juce::int64 lo, juce::int64 hi) noexcept;
    // ReadInt of the attribute, or fallback when it is missing.
    static int ReadIntAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback = 0);

    // Every real number read from a file comes through here: getDoubleValue overflows an int on a
    // long exponent and lets NaN and infinities through. The text reads like getDoubleValue
    // (leading blanks, an optional sign, the number up to the first character that cannot continue
    // it; no number gives 0); a value that is not finite (NaN, "inf", beyond double) gives
    // fallback; a finite one is limited to [lo, hi].
    static double ReadDouble (const juce::String& text, double lo, double hi, double fallback) noexcept;
    // Any finite value, unlimited.
    static double ReadDouble (const juce::String& text, double fallback) noexcept;
    // ReadDouble of the attribute, or fallback when it is missing.
    static double ReadDoubleAttribute (const juce::XmlElement& element, juce::StringRef name, double lo, double hi,
                                       double fallback);
    static double ReadDoubleAttribute (const juce::XmlElement& element, juce::StringRef name, double fallback = 0.0);

    // A double (a stored size, a ratio) as an int inside [lo, hi]; NaN gives fallback.
    static int ToIntClamped (double value, int lo, int hi, int fallback) noexcept;
};
