/*
 * Turns a file URL into a path: removeSchemeFromURL looks for a scheme, strips it together with
 * host, query and fragment, and decodes the percent escapes last.
 */
#include "base/CHVLTranslateString.h"

#include <vector>

namespace
{
int hexValue (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::getHexDigitValue (c);
}

// Percent escapes decoded byte by byte and the bytes read as UTF-8; a broken escape stays as written.
juce::String decodePercentEscapes (const juce::String& text)
{
    const char* in = text.toRawUTF8();
    std::vector<char> bytes;
    bytes.reserve (text.getNumBytesAsUTF8());

    for (size_t i = 0; in[i] != 0; ++i)
    {
        // The zero tests keep the look-ahead inside the text, so a "%4" at the very end is copied
        // as written.
        if (in[i] == '%' && in[i + 1] != 0 && in[i + 2] != 0)
        {
            const int high = hexValue (static_cast<juce::juce_wchar> (in[i + 1]));
            const int low = hexValue (static_cast<juce::juce_wchar> (in[i + 2]));

            if (high >= 0 && low >= 0)
            {
                bytes.push_back (static_cast<char> ((high << 4) | low));
                // Together with the loop's own step this passes the whole escape: "%20" gives high
                // 2 and low 0, hence byte 32, a blank.
                i += 2;
                continue;
            }
        }

        bytes.push_back (in[i]);
    }

    // One character may span several escapes, as "%C3%A9" does for é, so the bytes are converted
    // only once all are collected.
    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}
} // namespace

juce::String CHVLTranslateString::removeSchemeFromURL (const juce::String& url)
{
    const juce::String text = url.trim();
    const int colon = text.indexOfChar (':');
    const int slash = text.indexOfChar ('/');
    // A colon behind a slash belongs to a file name: "/a:b" has its slash at 0 and its colon at 2,
    // so it is a path.
    const bool hasScheme = colon > 0 && (slash < 0 || colon < slash);

    if (! hasScheme)
        return decodePercentEscapes (text);

    if (! text.startsWithIgnoreCase ("file:"))
        return {};

    juce::String path = text.substring (5);

    // "//host/path": the host (empty or "localhost") is dropped.
    if (path.startsWith ("//"))
    {
        path = path.substring (2);
        const int pathStart = path.indexOfChar ('/');
        path = pathStart >= 0 ? path.substring (pathStart) : juce::String ("/");
    }

    // Cutting comes before decoding so that an escaped "%23" or "%3F" stays part of the file name.
    path = path.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    return decodePercentEscapes (path);
}
