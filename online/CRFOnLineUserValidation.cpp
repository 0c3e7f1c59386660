/*
 * Checks a name and credential with the service, either directly on the calling thread or as a
 * queued job that wraps the same call and reports the answer. Set both fields before queueing,
 * since runJob reads them without a lock.
 */
#include "online/CRFOnLineUserValidation.h"

#include "online/CRFEncryption.h"
#include "online/CRFOnLine.h"
#include "online/CRFOnLineService.h"
#include "online/CRFRiffoloNetAPIParser.h"

const juce::String CRFOnLineUserValidation::USERPATH ("/api/v1_0_0_0/user/index.aspx");

std::unique_ptr<juce::XmlElement> CRFOnLineUserValidation::accountValidation (const juce::String& userName,
                                                                              const juce::String& credential,
                                                                              const std::function<bool()>& cancelled)
{
    if (! CRFEncryption::IsAcceptableUserName (userName))
        return MakeLocalReply ("auth", CRFRiffoloNetAPIParser::kStatusRefused);

    const auto headers = CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (userName, credential);
    // Without a token nothing is sent. The null reply reads as 403 in the parser, apart from the
    // 401 for a refused name.
    if (! headers.contains ("X-WSSE"))
        return nullptr;
    return Fetch (CRFOnLineService::MakeURL (true, USERPATH), headers, true, nullptr, cancelled);
}

juce::ThreadPoolJob::JobStatus CRFOnLineUserValidation::runJob()
{
    // The static call has no job to ask, so the stop test is passed in.
    auto reply = accountValidation (m_sUserName, m_sCredential, [this] { return shouldExit(); });
    Report ([&] (CRFOnLineCommandListener& listener)
            { listener.OnRFOnLineCommandUserValidationReturned (this, reply.get()); });
    return jobHasFinished;
}
