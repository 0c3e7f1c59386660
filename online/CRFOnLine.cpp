/*
 * Runs requests to the online service as jobs on a one-thread pool and passes their replies on.
 * Each public request builds a job and gives it to Queue, which registers this object as the job's
 * listener. The returned replies are reduced to a "Library" element or a status number and sent to
 * the client's own listeners. The static header functions build the HTTP header lines, with or
 * without a token.
 */
#include "online/CRFOnLine.h"

#include "base/CHVLXmlAppend.h"
#include "base/RFVersion.h"
#include "online/CRFEncryption.h"
#include "online/CRFOnLineFavorite.h"
#include "online/CRFOnLinePost.h"
#include "online/CRFOnLineSearch.h"
#include "online/CRFOnLineUserValidation.h"
#include "online/RiffoloOnlineAPI.h"

namespace
{
constexpr int kShutdownWaitMs = 2000;

juce::String userAgentLine() { return juce::String ("User-Agent: Riffolo/") + kRFApplicationVersion + "\r\n"; }
} // namespace

CRFOnLine::CRFOnLine() = default;

CRFOnLine::~CRFOnLine()
{
    // Done first, while the members are still alive, because a running job can still call back
    // into this object.
    m_pool.removeAllJobs (true, kShutdownWaitMs);
}

void CRFOnLine::Queue (CRFOnLineJob* job)
{
    // Registered before the job is added, since the worker may start it at once and its reply
    // would find no listener.
    job->AddListener (this);
    // With true the pool deletes the job when it is done, so the pointer must not be used after
    // this call.
    m_pool.addJob (job, true);
}

void CRFOnLine::Search (const juce::String& words, const juce::Uuid& id, const juce::String& scope, int count,
                        Riffolo::SearchTarget target, Riffolo::SearchOrder order)
{
    Queue (new CRFOnLineSearch (id, words, count, scope, target, order));
}

void CRFOnLine::Post (std::vector<juce::XmlElement*> items) { Queue (new CRFOnLinePost (items)); }

void CRFOnLine::UpDownloadCount (const juce::String& programId) { Queue (new CRFOnLineFavorite (programId)); }

void CRFOnLine::UserValidation (const juce::String& userName, const juce::String& credential)
{
    auto* job = new CRFOnLineUserValidation();
    // Name and credential are set before queueing, as the worker may read them immediately
    // afterwards.
    job->setUsername (userName);
    job->setPassword (credential);
    Queue (job);
}

// Counts jobs of every kind, not just searches. A job stays in the pool until it has returned, so
// this is still true inside a callback made from it.
bool CRFOnLine::IsSearching() const { return m_pool.getNumJobs() > 0; }

juce::String CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (bool withToken)
{
    if (! withToken)
        return userAgentLine();

    auto* api = Riffolo::RiffoloOnlineAPI::get();
    if (api == nullptr)
        return userAgentLine();
    auto* user = api->getUser();
    return GetRequiredHeadersForRiffoloOnlineAPI (user->getUsername(), user->getPassword());
}

juce::String CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (const juce::String& userName, const juce::String& credential)
{
    const auto token = CRFEncryption::CreateWSSEToken (userName, credential);
    // Each line ends in CR LF, so the lines can simply be joined. With an empty token the request
    // goes out with the User-Agent line alone.
    return token.isEmpty() ? userAgentLine() : userAgentLine() + "X-WSSE: " + token + "\r\n";
}

std::unique_ptr<juce::XmlElement> CRFOnLine::CreateSearchResult (const juce::Uuid& id, const juce::XmlElement* reply,
                                                                 const juce::String& words)
{
    auto library = std::make_unique<juce::XmlElement> ("Library");
    library->setAttribute ("Name", words);
    library->setAttribute ("SearchID", id.toString());
    library->setAttribute ("Place", "Online");

    // No reply, or one without a result section: the search failed, which is not an empty result.
    CRFRiffoloNetAPIParser parser (reply);
    // The result points into data owned elsewhere, so the items are copied below rather than
    // moved.
    const auto* items = reply != nullptr ? parser.searchResults() : nullptr;
    if (items == nullptr)
        library->setAttribute ("Failed", 1);
    else
    {
        // The copies are gathered and handed over together; XmlElement keeps its children in a
        // linked list, where adding them singly at the end would walk the list each time.
        std::vector<juce::XmlElement*> copies;
        for (const auto* item : items->getChildIterator())
        {
            // Other elements in the section are passed over: two Items and one other child give
            // two children in the library.
            if (item->getTagName() != "Item")
                continue;
            copies.push_back (new juce::XmlElement (*item));
            copies.back()->setAttribute ("Place", "Online");
        }
        CHVLAppendChildElements (*library, std::move (copies));
    }
    return library;
}

// A null reply is allowed and reaches the listeners as a library marked Failed, so they get an
// answer in either case.
void CRFOnLine::OnRFOnLineCommandSearchReturned (const juce::Uuid& id, juce::ThreadPoolJob*, juce::XmlElement* reply,
                                                 const juce::String& words)
{
    // Every listener takes over an element of its own (a client normally has exactly one).
    const auto library = CreateSearchResult (id, reply, words);
    CallListeners ([&] (CRFOnLineListener& listener) { listener.OnRFOnLineSearchReturned (id, new juce::XmlElement (*library)); });
}

void CRFOnLine::OnRFOnLineCommandTopHitReturned (const juce::Uuid& id, juce::ThreadPoolJob* job, juce::XmlElement* reply,
                                                 const juce::String& words)
{
    // Top hits take the path of a search, so a listener can tell them apart only by the id or
    // words it asked with.
    OnRFOnLineCommandSearchReturned (id, job, reply, words);
}

void CRFOnLine::OnRFOnLineCommandPostReturned (juce::ThreadPoolJob*, juce::XmlElement* reply)
{
    CRFRiffoloNetAPIParser parser (reply);
    int status = parser.postStatus();
    // A post status of 0 gives way to the authentication status: 0 and 401 report 401, while a
    // post status of 200 is reported as it is.
    if (status == 0)
        status = parser.authStatus();
    CallListeners ([status] (CRFOnLineListener& listener) { listener.OnRFOnLinePostReturned (status); });
}

void CRFOnLine::OnRFOnLineCommandUserValidationReturned (juce::ThreadPoolJob*, juce::XmlElement* reply)
{
    // The number is copied out, so nothing passed to the listeners depends on the reply or the
    // temporary parser.
    const int status = CRFRiffoloNetAPIParser (reply).authStatus();
    CallListeners ([status] (CRFOnLineListener& listener) { listener.OnRFOnLineUserValidationFinished (status); });
}
