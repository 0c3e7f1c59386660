#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Standard Base64 (RFC 4648, "=" padding, no line breaks). Re-entrant; any thread.
class CHVLBase64
{
public:
    // A zero-terminated Base64 text; a count of 0 or less gives an empty text.
    static std::unique_ptr<char[]> ToBase64 (const unsigned char* bytes, int count);
    static juce::String EncodeString (const juce::String& text);
};
