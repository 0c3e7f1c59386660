/*
 * Cuts text into pieces: split cuts at a separator and cleans up the pieces at the end, while
 * wordsOf walks a joined name and decides before each character whether a blank belongs there.
 */
#include "base/CHVLStringAssistance.h"

juce::StringArray CHVLStringAssistance::split (const juce::String& text, const char* separator)
{
    juce::StringArray pieces;
    const juce::String sep (separator);
    juce::String rest = text;

    while (rest.isNotEmpty())
    {
        // Cutting at an empty separator would never shorten rest, so it counts as not found and
        // the whole text becomes one piece.
        const int at = sep.isEmpty() ? -1 : rest.indexOfIgnoreCase (sep);
        if (at < 0)
        {
            pieces.add (rest);
            break;
        }
        pieces.add (rest.substring (0, at));
        rest = rest.substring (at + sep.length());
    }

    pieces.trim();
    pieces.removeEmptyStrings (true);
    return pieces;
}

juce::String CHVLStringAssistance::wordsOf (const juce::String& joinedName)
{
    using C = juce::CharacterFunctions;
    juce::String words;
    const int length = joinedName.length();
    for (int i = 0; i < length; ++i)
    {
        const auto c = joinedName[i];
        if (i > 0)
        {
            const auto before = joinedName[i - 1];
            const auto after = i + 1 < length ? joinedName[i + 1] : juce::juce_wchar (0);
            const bool capitalAfterWord = C::isUpperCase (c) && (C::isLowerCase (before) || C::isDigit (before));
            const bool digitMeetsLetter = (C::isDigit (c) && C::isLetter (before)) || (C::isLetter (c) && C::isDigit (before));
            // In "LFOTrigger" the T follows a capital and precedes a small r, so the blank goes
            // before T, while L, F and O stay together.
            const bool endOfCapitals = C::isUpperCase (c) && C::isUpperCase (before) && C::isLowerCase (after);
            if (capitalAfterWord || digitMeetsLetter || endOfCapitals)
                words << ' ';
        }
        words << juce::String::charToString (c);
    }
    return words;
}
