#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// The XML list file of a loop player in the application data folder, started from a template
// resource. Any thread; the caller serialises use of one file.
class CRFLoopListFile
{
public:
    // The list file's document. A missing file, or one that outdated() rejects, is first replaced
    // by the template resource (nothing is written when the template is empty or missing). Null
    // when the file cannot be read as XML.
    static std::unique_ptr<juce::XmlElement> Load (const juce::File& file, const juce::String& templateName,
                                                   const std::function<bool (const juce::XmlElement&)>& outdated = {});
    // Writes the document in place of the file, atomically; false (the old file kept) on failure.
    static bool Save (const juce::File& file, const juce::XmlElement& document);
    // The file of that name in the application data folder ("Pexa/Riffolo"), created when missing.
    static juce::File InApplicationData (const juce::String& name);
};
