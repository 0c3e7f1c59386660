#include "base/CHVLStringAssistance.h"

juce::StringArray CHVLStringAssistance::split (const juce::String& text, const char* separator)
{
    juce::StringArray pieces;
    const juce::String sep (separator);
    juce::String rest = text;

    while (rest.isNotEmpty())
    {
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
