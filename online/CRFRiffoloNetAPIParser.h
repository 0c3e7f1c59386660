#pragma once

#include "online/CAPIParser.h"
#include "online/CRFOnLineRequest.h"

#include <memory>

// Reads one reply of the online service: the status and message of its "auth" and "post" sections
// and the items of a search. Tag names are compared exactly. Works on its own copy, so the caller may free the reply at once.
// One thread at a time.
class CRFRiffoloNetAPIParser : public CAPIParser
{
public:
    using RiffoloNetAPIStatusCodes = int;
    static constexpr RiffoloNetAPIStatusCodes kStatusUploaded = 201;
    static constexpr RiffoloNetAPIStatusCodes kStatusAccepted = 202;
    static constexpr RiffoloNetAPIStatusCodes kStatusBadRequest = 400;
    static constexpr RiffoloNetAPIStatusCodes kStatusRefused = 401;
    static constexpr RiffoloNetAPIStatusCodes kStatusNoAnswer = 403;

    static constexpr int kMaxReplyDepth = 64;

    // Null: no reply.
    explicit CRFRiffoloNetAPIParser (const juce::XmlElement* reply);

    juce::String apiVersion() override;
    int getStatus (const juce::String& section) override;
    juce::String getMessage (const juce::String& section) override;

    // The "items" element under "search"/"results", owned by the parser; null when any is missing.
    juce::XmlElement* searchResults();
    int postStatus() { return getStatus ("post"); }
    juce::String postMessage() { return getMessage ("post"); }
    int authStatus() { return getStatus ("auth"); }
    juce::String authMessage() { return getMessage ("auth"); }

    // A reply body as the client reads it: parsed by the project's parser for outside XML within
    // the reply limits; null when it is empty, too large, too deep or not well formed.
    static std::unique_ptr<juce::XmlElement> ParseReply (const void* data, size_t size);

    // The first child whose tag is exactly tag (juce's own lookups ignore letter case); null for none.
    static juce::XmlElement* ExactChild (const juce::XmlElement* parent, const juce::String& tag);

private:
    juce::XmlElement m_xml;
};
