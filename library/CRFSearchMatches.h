#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// What a local search over a shared document found: its matching children in document order,
// pointing into the document, which this keeps alive. Never changed once handed out, so any thread
// may read it.
struct CRFSearchMatches
{
    std::shared_ptr<const juce::XmlElement> source;
    std::vector<const juce::XmlElement*> items;
    std::vector<size_t> indices; // the items' places among the source's element children
    juce::String words; // the trimmed search words
};
