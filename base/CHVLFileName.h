#pragma once

#include <juce_core/juce_core.h>

// Turns text from outside (a song's name, a feed's address, a disc's title) into a name that can only
// ever be a plain child of the folder it is joined to. Stateless; any thread.
class CHVLFileName
{
public:
    // Longest name PlainChildName gives, in UTF-8 bytes: room under the file system's 255 for a
    // numbering suffix and an extension.
    static constexpr int kMaxNameBytes = 200;

    // The text with separators and control characters replaced by "_", bidirectional controls
    // dropped, leading "~", dots and blanks dropped (no hidden files), trailing blanks and dots
    // dropped, cut to kMaxNameBytes on a character boundary.
    // Text that leaves nothing (or only "." or "..") gives fallback, itself made plain.
    static juce::String PlainChildName (const juce::String& text, const juce::String& fallback = "Untitled");

    // folder / PlainChildName (text + extension's stem) + extension; never outside folder.
    static juce::File ChildOf (const juce::File& folder, const juce::String& text,
                               const juce::String& extension = {}, const juce::String& fallback = "Untitled");
};
