#pragma once

#include <juce_core/juce_core.h>

// The user's language and platform strings (juce::String here). Any thread.
class CMacUtil
{
public:
    // The user's preferred languages, most preferred first, from LANGUAGE, then the first of LC_ALL,
    // LC_MESSAGES and LANG, as codes such as "ja_JP" or "en" (encodings and modifiers dropped, the
    // "C" and "POSIX" locales skipped); "en" when none is set.
    static juce::StringArray GetPreferredLanguages();

    // Writes the first preferred language as terminated ASCII of at most size bytes.
    static void GetUserLanguage (char* buffer, int size);

    static juce::String WCharToNSString (const wchar_t* text);
    // Converts through UTF-8 into capacity characters, terminated; returns the length.
    static unsigned int NSStringToWChar (const juce::String& text, wchar_t* buffer, unsigned int capacity);
};
