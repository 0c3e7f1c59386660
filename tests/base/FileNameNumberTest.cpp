#include "base/CHVLFileName.h"
#include "base/CHVLNumber.h"

#include <gtest/gtest.h>

#include <limits>

TEST (FileName, OutsideTextBecomesAPlainChild)
{
    struct Case { const char* text; const char* expected; };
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
    EXPECT_EQ (name.length(), CHVLFileName::kMaxNameBytes / 2);

    const auto file = CHVLFileName::ChildOf (juce::File ("/tmp"), longName, ".riveza");
    EXPECT_TRUE (file.getFileName().endsWith (".riveza"));
    EXPECT_LE ((int) file.getFileName().getNumBytesAsUTF8(), CHVLFileName::kMaxNameBytes);
}

TEST (Number, ReadIntSaturatesWhereGetIntValueWouldOverflow)
{
    struct Case { const char* text; int expected; };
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
    EXPECT_EQ (CHVLNumber::ReadInt64 ("-9223372036854775808"), std::numeric_limits<juce::int64>::min());
}

TEST (Number, DoublesClampIntoTheirRange)
{
    EXPECT_EQ (CHVLNumber::ToIntClamped (1e308, 0, 100, 5), 100);
    EXPECT_EQ (CHVLNumber::ToIntClamped (-1e308, 0, 100, 5), 0);
    EXPECT_EQ (CHVLNumber::ToIntClamped (std::nan (""), 0, 100, 5), 5);
    EXPECT_EQ (CHVLNumber::ToIntClamped (42.9, 0, 100, 5), 42);

    juce::XmlElement e ("P");
    e.setAttribute ("X", "123456789012");
    EXPECT_EQ (CHVLNumber::ReadIntAttribute (e, "X"), std::numeric_limits<int>::max());
    EXPECT_EQ (CHVLNumber::ReadIntAttribute (e, "Y", -1), -1);
}
