#pragma once

#include "base/RFVersion.h"

#include <juce_core/juce_core.h>

// Item Types, identifiers and small text rules shared by the library and the program converters.
// Stateless apart from the identifier guard; any thread.
class CRFLibUtilities
{
public:
    // The application version that the library file and migrated programs carry.
    static constexpr const char* kApplicationVersion = kRFApplicationVersion;

    static constexpr const char* kTypeMusic = "Music";
    static constexpr const char* kTypeEffect = "Effect";
    static constexpr const char* kTypeEffectEx = "EffectEx";
    static constexpr const char* kTypeEffect300 = "Effect_300";
    static constexpr const char* kTypePSR = "PSR";
    static constexpr const char* kTypePSR200 = "PSR_200";
    static constexpr const char* kTypePSR300 = "PSR_300";
    static constexpr const char* kTypeVusk = "Vusk";

    // A fresh random identifier that differs from the one issued last.
    static juce::Uuid GenerateNewID();
    // An identifier read from a file, as juce::Uuid reads it; 32 hex digits, the form the library
    // writes, are read without the general parser.
    static juce::Uuid IDFromText (const juce::String& text);
    // The same, telling whether the text is already in the canonical form below.
    static juce::Uuid IDFromText (const juce::String& text, bool& canonical);
    // The same from UTF-8 text, with no string made for the usual form.
    static juce::Uuid IDFromUTF8 (const char* text);
    // The identifier's one text form (32 lower-case hex digits); empty stays empty.
    static juce::String CanonicalIDText (const juce::String& text);

    // Identifier text as the library files write it: 32 lower-case hexadecimal digits.
    static juce::String IDText (const juce::Uuid& id) { return id.toString(); }

    // True unless a is older than b (fields split at "." compared as integers, the shorter padded
    // with zeros); also true when a has no numeric content.
    static bool compareVersions (const juce::String& a, const juce::String& b);

    // The localised text of the key in keyAttribute when that gives something, else nameAttribute.
    static juce::String GetLocalizedName (const juce::XmlElement* element, const juce::String& keyAttribute,
                                          const juce::String& nameAttribute);

    // The bundle folder of the preset rhythm audio, without a trailing separator.
    static juce::String GetPresetRhythmPatternFolderPath();

    // "Music", "Effect", "PSR" or empty, by extension (and, for ".xml", by the document's Type).
    static juce::String GetFileType (const juce::File& file);
    static bool IsMusicExtension (const juce::String& extensionWithDot);

    // The name without one trailing audio extension (all lower or all upper case).
    static juce::String RemoveAudioFileExtension (const juce::String& name);
};
