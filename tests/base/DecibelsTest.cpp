// Every level the program shows reads the same way.
#include "base/CHVLDecibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (Decibels, OneDecimalATrueMinusAPlusAboveZeroAndInfinityForSilence)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Values are rounded to one decimal before the sign is chosen, so -0.04 loses its minus. At
    // the low end -99.94 still shows 99.9, while -99.95, which would round to 100.0, reads as
    // minus infinity, as NaN does.
    const std::pair<double, const char*> cases[] {
        { 0.0, "0.0 dB" },
        { -0.04, "0.0 dB" },               // no negative zero
        { 0.04, "0.0 dB" },
        { -0.06, "\xe2\x88\x92" "0.1 dB" },
        { -5.8, "\xe2\x88\x92" "5.8 dB" },
        { -5.849, "\xe2\x88\x92" "5.8 dB" },
        { 6.0, "+6.0 dB" },
        { 2.449, "+2.4 dB" },
        { -12.0, "\xe2\x88\x92" "12.0 dB" },
        { -99.94, "\xe2\x88\x92" "99.9 dB" },
        { -99.95, "\xe2\x88\x92\xe2\x88\x9e dB" },
        { -190.0, "\xe2\x88\x92\xe2\x88\x9e dB" },
        { -inf, "\xe2\x88\x92\xe2\x88\x9e dB" },
        { std::nan (""), "\xe2\x88\x92\xe2\x88\x9e dB" },
        { inf, "+\xe2\x88\x9e dB" },
    };
    for (const auto& [db, expected] : cases)
    {
        EXPECT_EQ (CHVLDecibels::ToString (db), juce::String::fromUTF8 (expected)) << db;
        char text[CHVLDecibels::kTextSize] {};
        // With false as the last argument the unit is left out, so the check below appends it.
        CHVLDecibels::Format (db, text, CHVLDecibels::kTextSize, false);
        EXPECT_EQ (juce::String::fromUTF8 (text) + " dB", juce::String::fromUTF8 (expected)) << db;
    }
}

TEST (Decibels, ATooSmallBufferIsCutAndTerminated)
{
    // The minus sign takes three bytes in UTF-8, which leaves room for the terminator alone. The x
    // filling shows that Format wrote it.
    char text[4] = { 'x', 'x', 'x', 'x' };
    CHVLDecibels::Format (-5.8, text, 4, true);
    EXPECT_EQ (text[3], '\0');
    CHVLDecibels::Format (-5.8, nullptr, 4, true); // nothing happens
    CHVLDecibels::Format (-5.8, text, 0, true);
}
