/*
 * Uploads programs in two stages: the constructor builds the whole document on the caller's
 * thread, and runJob sends it later on the worker. The user and token are looked up when the job
 * runs, so a logout in between ends in a locally made 401. Local and service replies reach the
 * listener through the same Report call.
 */
#include "online/CRFOnLinePost.h"

#include "online/CRFOnLine.h"
#include "online/CRFOnLineApiSchema.h"
#include "online/CRFOnLineService.h"
#include "online/CRFRiffoloNetAPIParser.h"
#include "online/RiffoloOnlineAPI.h"

const juce::String CRFOnLinePost::POSTPATH ("/api/v1_0_0_0/post/index.aspx");

CRFOnLinePost::CRFOnLinePost (const std::vector<juce::XmlElement*>& items)
    : CRFOnLineJob ("Post"), m_pDocument (CRFOnLineApiSchema::CreateRiffoloApiXmlConstructure())
{
    for (const auto* item : items)
    {
        if (item == nullptr)
            continue;
        // The document takes ownership of its children, so it gets copies and the caller keeps the
        // originals.
        auto* copy = new juce::XmlElement (*item);
        // The service has no use for where a song lives on this machine.
        if (copy->hasAttribute ("Path"))
            copy->setAttribute ("Path", juce::File::createFileWithoutCheckingPath (copy->getStringAttribute ("Path")).getFileName());
        m_pDocument->addChildElement (copy);
    }
}

juce::ThreadPoolJob::JobStatus CRFOnLinePost::runJob()
{
    std::unique_ptr<juce::XmlElement> reply;
    auto* api = Riffolo::RiffoloOnlineAPI::get();

    if (api == nullptr || ! api->getUser()->isValid())
        reply = MakeLocalReply ("post", CRFRiffoloNetAPIParser::kStatusRefused);
    else
    {
        const auto headers = CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (true);
        // A header block without X-WSSE has no token, so the upload is refused here before
        // anything is sent.
        if (! headers.contains ("X-WSSE"))
            reply = MakeLocalReply ("post", CRFRiffoloNetAPIParser::kStatusRefused);
        else
        {
            // Percent-encoding keeps an & or = inside the document from ending or splitting the
            // form field p.
            const juce::String body = "p=" + juce::URL::addEscapeChars (m_pDocument->toString(), true);
            reply = Fetch (CRFOnLineService::MakeURL (true, POSTPATH), headers, true, &body);
        }
    }

    Report ([&] (CRFOnLineCommandListener& listener) { listener.OnRFOnLineCommandPostReturned (this, reply.get()); });
    return jobHasFinished;
}
