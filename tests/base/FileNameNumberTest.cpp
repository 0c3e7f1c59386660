#include "base/CHVLFileName.h"
#include "base/CHVLNumber.h"

#include <gtest/gtest.h>

#include <limits>

TEST (FileName, OutsideTextBecomesAPlainChild)
{
    struct Case { const char* text; const char* expected; };
    // Spaces, dots and tildes are stripped from the front, separators and control characters
    // become underscores, and direction marks vanish. So "../../etc/passwd" loses its first two
    // dots and becomes "_.._etc_passwd", where the inner dots no longer form a path step. Names
    // with nothing left become "Untitled".
    const Case cases[] = {
        { "Song", "Song" },
        { "~nobody", "nobody" },
        { "~~/x", "_x" },
        { "../../etc/passwd", "_.._etc_passwd" },
        { ".bashrc", "bashrc" },
        { " ..~.profile", "profile" },
        { "evil\xe2\x80\xae" "gpj.exe", "evilgpj.exe" },            // right-to-left override
        { "\xe2\x81\xa6" "a\xe2\x80\x8f" "b\xe2\x81\xa9.zip", "ab.zip" }, // isolates and a right-to-left mark
        { "\xe2\x80\xae", "Untitled" },
        { "c1\xc2\x9b" "control", "c1_control" },
        { "..", "Untitled" },
        { ".", "Untitled" },
        { "  ~ a/b\\c ", "a_b_c" },
        { "tab\there\n", "tab_here_" },
        { "trailing dots...", "trailing dots" },
        { "", "Untitled" },
        { "~", "Untitled" },
    };
    const auto folder = juce::File ("/music/Riv Eza");
    for (const auto& c : cases)
    {
        const auto name = CHVLFileName::PlainChildName (juce::String::fromUTF8 (c.text));
        EXPECT_EQ (name, juce::String::fromUTF8 (c.expected)) << c.text;
        // Whatever the text, the file must lie directly in the folder; a separator or ".." taken
        // as a path would change the parent.
        EXPECT_EQ (CHVLFileName::ChildOf (folder, juce::String::fromUTF8 (c.text), ".riveza").getParentDirectory(), folder)
            << c.text;
    }
}

TEST (FileName, LongNamesAreCutOnACharacterBoundary)
{
    juce::String longName;
    for (int i = 0; i < 150; ++i)
        longName += juce::String::fromUTF8 ("\xc3\xa9"); // two bytes each
    const auto name = CHVLFileName::PlainChildName (longName);
    EXPECT_LE ((int) name.getNumBytesAsUTF8(), CHVLFileName::kMaxNameBytes);
    // The 150 characters take 300 bytes. The limit is in bytes, so half as many two-byte
    // characters fit, and none is split.
    EXPECT_EQ (name.length(), CHVLFileName::kMaxNameBytes / 2);

    const auto file = CHVLFileName::ChildOf (juce::File ("/tmp"), longName, ".riveza");
    EXPECT_TRUE (file.getFileName().endsWith (".riveza"));
    // The extension counts towards the limit, so the name before it is cut shorter to make room.
    EXPECT_LE ((int) file.getFileName().getNumBytesAsUTF8(), CHVLFileName::kMaxNameBytes);
}

TEST (Number, ReadIntSaturatesWhereGetIntValueWouldOverflow)
{
    struct Case { const char* text; int expected; };
    // Reading skips leading spaces, takes a sign and stops at the first character that is no
    // digit, so "  -7x" gives -7. Text without digits gives 0.
    const Case cases[] = {
        { "42", 42 }, { "  -7x", -7 }, { "+3", 3 }, { "", 0 }, { "abc", 0 },
        { "2147483647", std::numeric_limits<int>::max() },
        { "2147483648", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "-2147483649", std::numeric_limits<int>::min() },
        { "99999999999999999999999999", std::numeric_limits<int>::max() },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CHVLNumber::ReadInt (c.text), c.expected) << c.text;

    EXPECT_EQ (CHVLNumber::ReadInt64 ("9223372036854775808"), std::numeric_limits<juce::int64>::max());
    // The smallest value has a magnitude one above the largest, so it must be read without first
    // passing through a positive number of the same type.
    EXPECT_EQ (CHVLNumber::ReadInt64 ("-9223372036854775808"), std::numeric_limits<juce::int64>::min());
}

TEST (Number, DoublesClampIntoTheirRange)
{
    EXPECT_EQ (CHVLNumber::ToIntClamped (1e308, 0, 100, 5), 100);
    EXPECT_EQ (CHVLNumber::ToIntClamped (-1e308, 0, 100, 5), 0);
    // NaN compares with neither limit, so it takes the last argument, 5, instead of being clamped.
    EXPECT_EQ (CHVLNumber::ToIntClamped (std::nan (""), 0, 100, 5), 5);
    EXPECT_EQ (CHVLNumber::ToIntClamped (42.9, 0, 100, 5), 42);

    juce::XmlElement e ("P");
    e.setAttribute ("X", "123456789012");
    EXPECT_EQ (CHVLNumber::ReadIntAttribute (e, "X"), std::numeric_limits<int>::max());
    EXPECT_EQ (CHVLNumber::ReadIntAttribute (e, "Y", -1), -1);
}

// Real numbers from files: NaN, infinities and numbers beyond double give the fallback, a finite
// value is limited to the range, and a long exponent does not overflow anything on the way.
TEST (Number, ReadDoubleRefusesWhatIsNotFiniteAndLimitsTheRest)
{
    // The exponent itself has over 400 digits, far more than an integer could count.
    const juce::String longExponent = "-121e3222" + juce::String::repeatedString ("2", 400);
    const juce::String longDigits = juce::String::repeatedString ("9", 5000);
    struct Case { juce::String text; double expected; };
    // The fallback 7.0 lies outside the range -1 to 1, so it cannot be confused with a limited
    // value. "1e308" is finite and becomes 1.0, but "1e400" exceeds double and gives 7.0. Text
    // with no number, such as "abc", reads as 0.0 and not as the fallback, and "1.5e" is read as
    // 1.5 and then limited.
    const Case cases[] = {
        { "0.25", 0.25 }, { "  -0.5x", -0.5 }, { "+0.75", 0.75 }, { "1e-1", 0.1 }, { "", 0.0 }, { "abc", 0.0 },
        { "--1", 0.0 }, { "1.5e", 1.0 }, { "2", 1.0 }, { "-3", -1.0 },
        { "1e308", 1.0 }, { "-1e308", -1.0 }, { "1e-400", 0.0 },
        { "nan", 7.0 }, { "NaN", 7.0 }, { "-nan", 7.0 }, { "inf", 7.0 }, { "-inf", 7.0 }, { "Infinity", 7.0 },
        { "1e400", 7.0 }, { "-1e400", 7.0 }, { longExponent, 7.0 }, { longDigits, 7.0 },
        { "1e" + juce::String::repeatedString ("9", 300), 7.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CHVLNumber::ReadDouble (c.text, -1.0, 1.0, 7.0), c.expected) << c.text;

    // Without a range, a finite value comes back unchanged however large it is.
    EXPECT_EQ (CHVLNumber::ReadDouble ("1e308", 7.0), 1e308);
    EXPECT_EQ (CHVLNumber::ReadDouble ("nan", 7.0), 7.0);

    juce::XmlElement element ("E");
    element.setAttribute ("Level", "nan");
    element.setAttribute ("Pan", "0.5");
    EXPECT_EQ (CHVLNumber::ReadDoubleAttribute (element, "Level", 0.0, 1.0, 0.8), 0.8);
    EXPECT_EQ (CHVLNumber::ReadDoubleAttribute (element, "Pan", 0.0, 1.0, 0.8), 0.5);
    EXPECT_EQ (CHVLNumber::ReadDoubleAttribute (element, "Missing", 0.0, 1.0, 0.8), 0.8);

    EXPECT_EQ (CHVLNumber::ReadInt64 ("3333333333333333333333333", 0, 1000), 1000);
    EXPECT_EQ (CHVLNumber::ReadInt64 ("-5", 0, 1000), 0);
}
