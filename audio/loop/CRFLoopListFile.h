#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// The XML list file of a loop player in the application data folder, started from a template
// resource. Any thread; the caller serialises use of one file. A template's copy is written on a
// thread of its own, which the next Load or Save of that file waits for.
class CRFLoopListFile
{
public:
    // The list file's document. A missing file, or one that outdated() rejects, is replaced by the
    // template resource (nothing is written when the template is empty or missing): the document
    // is the template's, and the file gets its copy in the background. Null when the document
    // cannot be read as XML.
    static std::unique_ptr<juce::XmlElement> Load (const juce::File& file, const juce::String& templateName,
                                                   const std::function<bool (const juce::XmlElement&)>& outdated = {});
    // Writes the document in place of the file, atomically; false (the old file kept) on failure.
    static bool Save (const juce::File& file, const juce::XmlElement& document);
    // Returns when every template copy begun by Load has been written.
    static void WaitForWrites();
    // The file of that name in the application data folder ("Pexa/Riffolo"), created when missing.
    static juce::File InApplicationData (const juce::String& name);
};
