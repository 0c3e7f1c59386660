#pragma once

#include <juce_core/juce_core.h>

#include <charconv>

// Writes a real number the way the XML library does ("10.0", "0.5") when that text reads back to
// the same double; otherwise (the library keeps only 15 digits) the shortest text that does.
inline void SetRealAttribute (juce::XmlElement& element, const juce::String& name, double value)
{
    element.setAttribute (name, value);
    if (! std::isfinite (value) || element.getDoubleAttribute (name) == value)
        return;

    char text[32] {};
    const auto result = std::to_chars (text, text + sizeof (text) - 1, value);
    if (result.ec == std::errc())
        element.setAttribute (name, juce::String (text, (size_t) (result.ptr - text)));
}
