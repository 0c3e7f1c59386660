#pragma once

#include <juce_core/juce_core.h>

#include <memory>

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
} // namespace CHVLXml
