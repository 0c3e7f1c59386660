/*
 * Reduces arbitrary text to a single file name and joins it to a folder. PlainChildName cleans the
 * text, then the fallback if nothing is left, then settles for a fixed word; ChildOf also shortens
 * the stem to leave room for the extension.
 */
#include "base/CHVLFileName.h"

namespace
{
bool isUnsafe (juce::juce_wchar c) noexcept
{
    return c == '/' || c == '\\' || c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// The marks and embeddings that reorder how a name is shown ("evil\u202egpj.exe" reads as
// "evilexe.jpg"); they carry nothing a name needs.
bool isBidiControl (juce::juce_wchar c) noexcept
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// Adds whole characters while their UTF-8 sizes fit, so no sequence is split: an "a" and a
// two-byte letter cut to 2 bytes leave "a".
juce::String cutToBytes (const juce::String& text, int maxBytes)
{
    if ((int) text.getNumBytesAsUTF8() <= maxBytes)
        return text;
    juce::String cut;
    int bytes = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const int size = (int) juce::CharPointer_UTF8::getBytesRequiredFor (c);
        if (bytes + size > maxBytes)
            break;
        cut += c;
        bytes += size;
    }
    return cut;
}

juce::String plain (const juce::String& text)
{
    juce::String out;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isBidiControl (*p))
            out += isUnsafe (*p) ? juce::juce_wchar ('_') : *p;

    // No hidden files and no home-folder shorthand.
    int start = 0;
    // Runs after the bidirectional controls are gone, so none of them can shield a leading dot.
    // "../x" has become ".._x" by now and ends as "_x".
    while (start < out.length()
           && (out[start] == '~' || out[start] == '.' || juce::CharacterFunctions::isWhitespace (out[start])))
        ++start;
    out = cutToBytes (out.substring (start), CHVLFileName::kMaxNameBytes);

    // The end is trimmed after the cut, because the cut itself can leave a dot or blank last.
    int end = out.length();
    while (end > 0 && (out[end - 1] == '.' || juce::CharacterFunctions::isWhitespace (out[end - 1])))
        --end;
    return out.substring (0, end);
}
} // namespace

juce::String CHVLFileName::PlainChildName (const juce::String& text, const juce::String& fallback)
{
    auto name = plain (text);
    if (name.isNotEmpty())
        return name;
    name = plain (fallback);
    return name.isNotEmpty() ? name : juce::String ("Untitled");
}

juce::File CHVLFileName::ChildOf (const juce::File& folder, const juce::String& text,
                                  const juce::String& extension, const juce::String& fallback)
{
    const auto room = kMaxNameBytes - (int) extension.getNumBytesAsUTF8();
    auto stem = PlainChildName (text, fallback);
    // Cutting can expose a trailing dot or blank again, so the stem is made plain a second time. A
    // 5-byte extension leaves the stem 195 bytes.
    stem = PlainChildName (cutToBytes (stem, juce::jmax (1, room)), fallback);
    return folder.getChildFile (stem + extension);
}
