/*
 * Converts between seconds and clock text, and maps module numbers to catalog pages. Both
 * formatting methods split the whole seconds into a Clock and let appendFraction add the digits;
 * they differ only in padding the minutes when there are no hours. Parsing works from the right,
 * so the hours and minutes may be missing.
 */
#include "library/TimeConverter.h"

#include <cmath>

namespace Riffolo
{
namespace
{
juce::String appendFraction (juce::String text, double seconds, int format)
{
    if (format == TimeConverter::kNoFraction)
        return text;

    // The fraction is rounded to the digits shown but never carried into the seconds, which are
    // already in text. The limit keeps it to its width: 7.97 in tenths gives (int) 10.2 = 10, held
    // at 9, so the text ends "07.9".
    const double fraction = seconds - std::floor (seconds);

    if (format == TimeConverter::kTenths)
        return text + juce::String::formatted (".%d", juce::jlimit (0, 9, (int) (fraction * 10.0 + 0.5)));

    if (format == TimeConverter::kHundredths)
        return text + juce::String::formatted (".%02d", juce::jlimit (0, 99, (int) (fraction * 100.0 + 0.5)));

    return text + juce::String::formatted (".%03d", juce::jlimit (0, 999, (int) (fraction * 1000.0 + 0.5)));
}

struct Clock
{
    long h, m, s;
};

Clock split (double seconds)
{
    const auto whole = (long) std::floor (seconds);
    // 3787 seconds gives 1 hour, 63 % 60 = 3 minutes and 7 seconds.
    return { whole / 3600, (whole / 60) % 60, whole % 60 };
}
} // namespace

double TimeConverter::RoundSecondIfNeeded (double seconds)
{
    const double fraction = seconds - std::trunc (seconds);
    // 2.5 becomes 3.0 and 2.4 stays 2.4. A negative value has a negative fraction here, so it is
    // returned unchanged.
    return fraction >= 0.5 ? seconds + (1.0 - fraction) : seconds;
}

juce::String TimeConverter::ConvertSecondToTimeString (double seconds, int format)
{
    const auto c = split (seconds);
    const auto main = c.h == 0 ? juce::String::formatted ("%ld:%02ld", c.m, c.s)
                               : juce::String::formatted ("%ld:%02ld:%02ld", c.h, c.m, c.s);
    return appendFraction (main, seconds, format);
}

juce::String TimeConverter::ConvertSecondToTimeString2 (double seconds, int format)
{
    const auto c = split (seconds);
    const auto main = c.h == 0 ? juce::String::formatted ("%02ld:%02ld", c.m, c.s)
                               : juce::String::formatted ("%01ld:%02ld:%02ld", c.h, c.m, c.s);
    return appendFraction (main, seconds, format);
}

double TimeConverter::ConvertTimeStringToSecond (const juce::String& text)
{
    const auto dot = text.lastIndexOfChar ('.');
    const auto fractionText = dot >= 0 ? text.substring (dot + 1) : juce::String();
    const auto firstDot = text.indexOfChar ('.');
    const auto main = firstDot >= 0 ? text.substring (0, firstDot) : text;

    const auto secondsText = main.fromLastOccurrenceOf (":", false, false);
    // One more character than the seconds is dropped to take the colon too: "1:03:07" leaves
    // "1:03", then "1". With no colon left, the rest is empty and counts as 0.
    const auto rest = main.dropLastCharacters (secondsText.length() + 1);
    const auto minutesText = rest.fromLastOccurrenceOf (":", false, false);
    const auto hoursText = rest.dropLastCharacters (minutesText.length() + 1);

    double fraction = fractionText.getDoubleValue();
    // Dividing once per character keeps leading zeros significant: "25" gives 0.25 and "05" gives
    // 0.05.
    for (int i = 0; i < fractionText.length(); ++i)
        fraction /= 10.0;

    return secondsText.getDoubleValue() + minutesText.getDoubleValue() * 60.0 + hoursText.getDoubleValue() * 3600.0
           + fraction;
}

juce::String TimeConverter::ConvertTimeToDateTimeString (const juce::Time& time)
{
    return time.formatted ("%Y/%m/%d %H:%M:%S");
}

double TimeConverter::ConvertSamplesToSecond (double samples, double sampleRate)
{
    // A zero rate gives 0 rather than a division by zero.
    return sampleRate == 0.0 ? 0.0 : samples / sampleRate;
}

int IndexConverter::convertModuleToCatalog (int module)
{
    // Modules 4 and 5 have no page, and the pages keep that gap: a listed module's page is its
    // number less one.
    switch (module)
    {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 6: return 5;
        case 7: return 6;
        case 8: return 7;
        default: return -1;
    }
}
} // namespace Riffolo
