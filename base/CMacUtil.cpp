/*
 * Works out the user's languages from environment variables and passes text between juce::String
 * and wide characters. The language methods build on one another: locale texts are cut down to
 * bare codes and gathered into a list that is never left empty, and its first entry is what the
 * buffer version copies out. Nothing is cached, so each call reads the environment again.
 */
#include "base/CMacUtil.h"

#include "base/CTextUtil.h"

#include <cstdlib>
#include <cstring>

namespace
{
// "ja_JP.UTF-8@euro" -> "ja_JP"; "C", "POSIX" and empty texts give nothing.
juce::String languageFromLocale (juce::String locale)
{
    locale = locale.upToFirstOccurrenceOf (".", false, false).upToFirstOccurrenceOf ("@", false, false).trim();

    if (locale.isEmpty() || locale == "C" || locale == "POSIX")
        return {};

    return locale;
}

juce::String environment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}
} // namespace

juce::StringArray CMacUtil::GetPreferredLanguages()
{
    juce::StringArray languages;

    for (const auto& entry : juce::StringArray::fromTokens (environment ("LANGUAGE"), ":", ""))
        languages.addIfNotAlreadyThere (languageFromLocale (entry));

    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const auto value = environment (name);

        // The first variable that is set decides, even when it yields no language: with LC_ALL=C
        // and LANG=ja_JP, LANG is not consulted.
        if (value.isNotEmpty())
        {
            languages.addIfNotAlreadyThere (languageFromLocale (value));
            break;
        }
    }

    languages.removeEmptyStrings();

    if (languages.isEmpty())
        languages.add ("en");

    return languages;
}

void CMacUtil::GetUserLanguage (char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;

    const auto language = GetPreferredLanguages()[0];
    // strncpy leaves a text that is too long unterminated, hence the zero written after it; a size
    // of 3 turns "ja_JP" into "ja".
    std::strncpy (buffer, language.toRawUTF8(), static_cast<size_t> (size) - 1);
    buffer[size - 1] = 0;
}

juce::String CMacUtil::WCharToNSString (const wchar_t* text)
{
    if (text == nullptr)
        return {};

    return juce::String::fromUTF8 (CTextUtil::ConvertToString (text).c_str());
}

unsigned int CMacUtil::NSStringToWChar (const juce::String& text, wchar_t* buffer, unsigned int capacity)
{
    if (buffer == nullptr || capacity == 0)
        return 0;

    const char* utf8 = text.toRawUTF8();
    return CTextUtil::UTF8toWChar (reinterpret_cast<const unsigned char*> (utf8),
                                   static_cast<unsigned int> (std::strlen (utf8)), buffer, capacity);
}
