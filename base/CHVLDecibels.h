#pragma once

#include <juce_core/juce_core.h>

// A level in decibels as every text of the program shows it: one decimal, a true minus sign, a plus
// sign above 0 and the unit after a space ("−5.8 dB", "0.0 dB", "+6.0 dB"); silence, that is minus
// infinity or any level that would read −100.0 dB or lower, reads "−∞ dB". The text is UTF-8.
// Format writes into the caller's buffer and allocates nothing; stateless, any thread.
class CHVLDecibels
{
public:
    // Levels at or below this read as silence.
    static constexpr double kSilenceDb = -99.95;
    // Enough for every text Format writes ("−99.9 dB" is 11 bytes with its terminator).
    static constexpr int kTextSize = 16;

    // The text of db into text (size bytes, terminated; cut to fit); without the unit when asked.
    static void Format (double db, char* text, int size, bool withUnit = true) noexcept;
    static juce::String ToString (double db, bool withUnit = true);
};
