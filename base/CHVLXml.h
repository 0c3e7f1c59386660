#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <utility>
#include <vector>

// The one parser for XML that comes from outside the bundle: files the user or another program wrote
// (preferences, library, programs, lists, property lists) and replies from the network. It runs on
// expat, builds the same juce::XmlElement tree juce::parseXML would (whitespace-only text dropped,
// comments and processing instructions skipped) and refuses documents beyond its size and depth
// limits instead of hanging or running out of stack. Any thread.
namespace CHVLXml
{
struct Limits
{
    size_t maxBytes = size_t (256) << 20; // the whole document
    int maxDepth = 512;                   // element nesting; real libraries stay far below
};

// Null on any failure; error (when given) then says why, for logs.
std::unique_ptr<juce::XmlElement> Parse (const void* data, size_t size, juce::String* error = nullptr,
                                         const Limits& limits = {});

// The text is taken as UTF-8 whatever its declaration says.
std::unique_ptr<juce::XmlElement> Parse (const juce::String& text, juce::String* error = nullptr,
                                         const Limits& limits = {});

// Reads only regular files (a FIFO or device node would block), no larger than the limit.
std::unique_ptr<juce::XmlElement> ParseFile (const juce::File& file, juce::String* error = nullptr,
                                             const Limits& limits = {});

// For a reader that builds its own structure instead of one element tree. Each element starts
// with startElement, which says whether the element is wanted whole: then its subtree is built
// as Parse builds it and comes through wholeElement; otherwise its children come as events and
// endElement follows. Text outside whole elements is dropped. Names, limits and failures are
// those of Parse; after a failure the reader's structure is incomplete and is to be dropped.
class EventReader
{
public:
    // Attribute names with their values as UTF-8, in document order.
    using Attributes = std::vector<std::pair<const juce::Identifier*, const char*>>;

    virtual ~EventReader() = default;
    virtual bool startElement (const juce::Identifier& name, const Attributes& attributes) = 0;
    virtual void wholeElement (std::unique_ptr<juce::XmlElement> element) = 0;
    virtual void endElement() = 0;
};

// False on any failure, as ParseFile.
bool ReadFile (const juce::File& file, EventReader& reader, juce::String* error = nullptr, const Limits& limits = {});
} // namespace CHVLXml
