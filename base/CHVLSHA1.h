#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The SHA-1 digest of a text's UTF-8 bytes, computed at construction. Re-entrant; any thread.
class CHVLSHA1
{
public:
    explicit CHVLSHA1 (const juce::String& text);

    // 40 lower-case hexadecimal digits, or with bBase64 the Base64 of those 40 characters.
    juce::String ToHexString (bool bBase64) const;

private:
    std::array<unsigned char, 20> m_abDigest {};
};
