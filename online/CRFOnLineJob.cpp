/*
 * Joins one transfer and the XML parser into a single call that gives a document element or null,
 * and builds replies of the same shape without the network.
 */
#include "online/CRFOnLineJob.h"

#include "online/CRFOnLineRequest.h"
#include "online/CRFRiffoloNetAPIParser.h"

std::unique_ptr<juce::XmlElement> CRFOnLineJob::Fetch (const juce::URL& url, const juce::String& headerBlock,
                                                       bool carriesToken, const juce::String* formBody,
                                                       const std::function<bool()>& cancelled)
{
    const auto result = CRFOnLineRequest::Perform (url, headerBlock, carriesToken, formBody, cancelled);
    // A reply with an HTTP error status also counts as completed, so its body is still parsed.
    if (! result.completed)
        return nullptr;
    return CRFRiffoloNetAPIParser::ParseReply (result.body.getData(), result.body.getSize());
}

std::unique_ptr<juce::XmlElement> CRFOnLineJob::Fetch (const juce::URL& url, const juce::String& headerBlock,
                                                       bool carriesToken, const juce::String* formBody)
{
    // Polling shouldExit during the transfer lets the pool stop a job without waiting for a
    // time-out.
    return Fetch (url, headerBlock, carriesToken, formBody, [this] { return shouldExit(); });
}

std::unique_ptr<juce::XmlElement> CRFOnLineJob::MakeLocalReply (const juce::String& section, int status)
{
    auto reply = std::make_unique<juce::XmlElement> ("riffolo_api");
    reply->setAttribute ("version", "1.0.0.0");
    // Section "post" with status 401 reads back through getStatus exactly like a service answer.
    reply->createNewChildElement (section)->setAttribute ("status", status);
    return reply;
}
