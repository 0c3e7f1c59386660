#pragma once

#include <juce_core/juce_core.h>

namespace Riffolo
{
// Song times and dates as text and back. Stateless; any thread.
class TimeConverter
{
public:
    // The fraction shown after the seconds.
    enum RFTimeStringFormats
    {
        kNoFraction = 0,
        kTenths = 1,
        kHundredths = 2,
        kThousandths = 3
    };

    // The next whole second when the fraction is at least one half, else the value unchanged.
    static double RoundSecondIfNeeded (double seconds);

    // "3:07" or "1:03:07", with the fraction the format asks for.
    static juce::String ConvertSecondToTimeString (double seconds, int format);
    // "03:07" or "1:03:07", with the fraction the format asks for.
    static juce::String ConvertSecondToTimeString2 (double seconds, int format);

    // [[hours:]minutes:]seconds[.fraction] to seconds; text that is not a number reads as 0.
    static double ConvertTimeStringToSecond (const juce::String& text);

    // Local time as "%Y/%m/%d %H:%M:%S".
    static juce::String ConvertTimeToDateTimeString (const juce::Time& time);

    static double ConvertSamplesToSecond (double samples, double sampleRate);
};

// The model catalog page of a module of the guitar chain.
class IndexConverter
{
public:
    // -1 when the module has no catalog page.
    static int convertModuleToCatalog (int module);
};
} // namespace Riffolo
