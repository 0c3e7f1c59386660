/*
 * Turns identifier text into juce::Uuid values and back, orders version strings, picks display
 * names and sorts files into item Types. The identifier readers share one path: readPlainHex
 * decodes the plain 32-digit form through a lookup table, and other non-empty text falls back to
 * juce::Uuid's own parser. The only state changed after set-up is the last identifier issued,
 * which GenerateNewID keeps under its own lock. File typing goes by extension first and parses the
 * document only for ".xml".
 */
#include "library/CRFLibUtilities.h"

#include "audio/file/CRFAudioFile.h"
#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"

#include <cstring>

namespace
{
// Hex digit values by byte; -1 for anything else.
struct HexTable
{
    signed char value[256];

    constexpr HexTable() : value()
    {
        // Zero is a valid digit value, so every entry must first become -1; otherwise a non-digit
        // byte would read as 0.
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        for (int i = 0; i < 10; ++i)
            value['0' + i] = (signed char) i;
        for (int i = 0; i < 6; ++i)
        {
            value['a' + i] = (signed char) (10 + i);
            value['A' + i] = (signed char) (10 + i);
        }
    }
};
constexpr HexTable kHex;

int hexDigit (char c) noexcept
{
    // The cast keeps bytes above 127, as found in UTF-8 text, from becoming negative indices where
    // char is signed.
    return kHex.value[(unsigned char) c];
}

// 32 hex digits and nothing else into `bytes`; false for any other text.
bool readPlainHex (const char* p, juce::uint8 (&bytes)[16], bool& lowerCase) noexcept
{
    lowerCase = true;
    // The bound of 33 is enough to tell exactly 32 characters from longer text without scanning
    // the rest. A dashed identifier of 36 characters gives 33 and is refused here.
    if (::strnlen (p, 33) != 32)
        return false;
    for (int i = 0; i < 16; ++i, p += 2)
    {
        const int hi = hexDigit (p[0]), lo = hexDigit (p[1]);
        if (hi < 0 || lo < 0)
            return false;
        // Digits count as lower case, so only A to F clears the flag; it means something only when
        // the function returns true.
        lowerCase = lowerCase && (p[0] < 'A' || p[0] > 'F') && (p[1] < 'A' || p[1] > 'F');
        // Two digits make one byte: "4f" gives hi 4 and lo 15, and (4 << 4) | 15 is 79.
        bytes[i] = (juce::uint8) ((hi << 4) | lo);
    }
    return true;
}
} // namespace

juce::Uuid CRFLibUtilities::IDFromText (const juce::String& text)
{
    if (text.isEmpty())
        return juce::Uuid::null();
    juce::uint8 bytes[16];
    bool lowerCase = false;
    return readPlainHex (text.toRawUTF8(), bytes, lowerCase) ? juce::Uuid (bytes) : juce::Uuid (text);
}

juce::Uuid CRFLibUtilities::IDFromText (const juce::String& text, bool& canonical)
{
    // Empty text counts as canonical, matching CanonicalIDText, which returns it unchanged.
    canonical = true;
    if (text.isEmpty())
        return juce::Uuid::null();
    juce::uint8 bytes[16];
    if (readPlainHex (text.toRawUTF8(), bytes, canonical))
        return juce::Uuid (bytes);
    // readPlainHex leaves the flag true when it stops on a wrong length, so it has to be cleared
    // before the general parser is used.
    canonical = false;
    return juce::Uuid (text);
}

juce::Uuid CRFLibUtilities::IDFromUTF8 (const char* text)
{
    if (text == nullptr || *text == 0)
        return juce::Uuid::null();
    juce::uint8 bytes[16];
    bool lowerCase = false;
    return readPlainHex (text, bytes, lowerCase) ? juce::Uuid (bytes) : juce::Uuid (juce::String::fromUTF8 (text));
}

juce::String CRFLibUtilities::CanonicalIDText (const juce::String& text)
{
    if (text.isEmpty())
        return text;
    juce::uint8 bytes[16];
    bool lowerCase = false;
    // Text already in lower case is returned as it is; upper or mixed case is decoded and written
    // out again.
    if (readPlainHex (text.toRawUTF8(), bytes, lowerCase))
        return lowerCase ? text : juce::Uuid (bytes).toString();
    return juce::Uuid (text).toString();
}

juce::Uuid CRFLibUtilities::GenerateNewID()
{
    static juce::CriticalSection lock;
    static juce::Uuid last { juce::Uuid::null() };

    // Held until the return, so the comparison with the last identifier and its replacement are
    // one step for concurrent callers.
    const juce::ScopedLock sl (lock);
    juce::Uuid id;

    while (id == last || id.isNull())
        id = juce::Uuid();

    last = id;
    return id;
}

bool CRFLibUtilities::compareVersions (const juce::String& a, const juce::String& b)
{
    auto fields = [] (const juce::String& text)
    {
        juce::StringArray parts;
        parts.addTokens (text.trim(), ".", "");
        std::vector<juce::int64> values;

        for (const auto& part : parts)
            values.push_back (CHVLNumber::ReadInt64 (part));

        return values;
    };

    auto fa = fields (a);
    auto fb = fields (b);

    juce::String joined;
    for (const auto& part : juce::StringArray::fromTokens (a.trim(), ".", ""))
        joined << part;

    // Tested before any field is compared, so a = "0.0" returns true even against "5.1".
    if (CHVLNumber::ReadInt64 (joined) == 0)
        return true;

    // Padding makes "1.2" and "1.2.0" equal, and equal versions return true.
    const auto count = std::max (fa.size(), fb.size());
    fa.resize (count, 0);
    fb.resize (count, 0);

    // The first differing field decides. For "1.10" against "1.9" that is 10 > 9, so true, where a
    // plain text comparison would put "1.9" higher.
    for (size_t i = 0; i < count; ++i)
        if (fa[i] != fb[i])
            return fa[i] > fb[i];

    return true;
}

juce::String CRFLibUtilities::GetLocalizedName (const juce::XmlElement* element, const juce::String& keyAttribute,
                                                const juce::String& nameAttribute)
{
    if (element == nullptr)
        return {};

    const auto key = element->getStringAttribute (keyAttribute);

    // An empty key, no resource instance or an empty translation each fall through to the plain
    // name attribute.
    if (key.isNotEmpty())
        if (auto* resource = CHVLResource::GetInstance())
            if (auto text = resource->GetLocalizedString (key); text.isNotEmpty())
                return text;

    return element->getStringAttribute (nameAttribute);
}

juce::String CRFLibUtilities::GetPresetRhythmPatternFolderPath()
{
    if (auto* resource = CHVLResource::GetInstance())
        return resource->GetFullPath ("Rhythm Patterns", "").trimCharactersAtEnd ("/");

    return CHVLResource::GetBundleFolder().getChildFile ("Rhythm Patterns").getFullPathName();
}

bool CRFLibUtilities::IsMusicExtension (const juce::String& extensionWithDot)
{
    static const juce::StringArray music { ".aif", ".aiff", ".aifc", ".wav", ".wave", ".mp3", ".m4a", ".aac" };
    return music.contains (extensionWithDot, true);
}

juce::String CRFLibUtilities::GetFileType (const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();

    if (extension == ".riveza" || IsMusicExtension (extension))
        return kTypeMusic;

    if (extension == ".rfg")
        return kTypeEffect;

    if (extension == ".psr")
        return kTypePSR;

    if (extension == ".xml")
    {
        if (auto xml = CHVLXml::ParseFile (file))
        {
            const auto type = xml->getStringAttribute ("Type");

            if (type.equalsIgnoreCase (kTypeEffect))
                return kTypeEffect;
            if (type.equalsIgnoreCase (kTypePSR))
                return kTypePSR;
        }

        // An ".xml" file that cannot be parsed or has another Type ends here with an empty result
        // and is not tried as audio.
        return {};
    }

    // Extensions not matched above are left to the audio file class, which may still recognise the
    // file.
    if (CRFAudioFile::GetFileKind (file.getFullPathName()).isNotEmpty())
        return kTypeMusic;

    return {};
}

juce::String CRFLibUtilities::RemoveAudioFileExtension (const juce::String& name)
{
    static const char* const extensions[] = { ".aif", ".aiff", ".wav", ".wave", ".mp3", ".m4a", ".wma" };

    for (const char* extension : extensions)
    {
        const juce::String lower (extension);

        // Mixed case such as "Song.Mp3" is left alone. The first match returns, so "take.wav.mp3"
        // becomes "take.wav".
        if (name.endsWith (lower) || name.endsWith (lower.toUpperCase()))
            return name.dropLastCharacters (lower.length());
    }

    return name;
}
