/*
 * Turns the stored search terms into a GET address and hands the reply to the listener together
 * with the search's id and words, so that an answer can be matched to its search. The fields are
 * const, so the worker reads them without a lock.
 */
#include "online/CRFOnLineSearch.h"

#include "online/CRFOnLine.h"
#include "online/CRFOnLineService.h"

const juce::String CRFOnLineSearch::SEARCHPATH ("/api/v1_0_0_0/search/index.aspx");

CRFOnLineSearch::CRFOnLineSearch (const juce::Uuid& id, const juce::String& words, int count, const juce::String& scope,
                                  Riffolo::SearchTarget target, Riffolo::SearchOrder order)
    : CRFOnLineJob ("Search"), m_uuidID (id), m_sWords (words), m_iCount (count), m_sScope (scope),
      m_eTarget (target), m_eOrder (order)
{
}

juce::URL CRFOnLineSearch::CreateURL() const
{
    // The enum value is the index. Target 0 has no name and sends no f, while target 2 sends
    // f=psr.
    static const char* const targets[] = { nullptr, "fx", "psr", "jam" };
    static const char* const orders[] = { "popular", "latest", "download" };

    auto url = CRFOnLineService::MakeURL (false, SEARCHPATH);
    if (m_sWords.isNotEmpty())
        url = url.withParameter ("q", m_sWords);
    if (m_sScope.isNotEmpty())
        url = url.withParameter ("s", m_sScope);
    // The count goes out whatever its value, while empty words or scope are left out.
    url = url.withParameter ("n", juce::String (m_iCount));
    if (m_eTarget >= 1 && m_eTarget <= 3)
        url = url.withParameter ("f", targets[m_eTarget]);
    // An order outside 0 to 2 sends no o; order 0 is sent as o=popular.
    if (m_eOrder >= 0 && m_eOrder <= 2)
        url = url.withParameter ("o", orders[m_eOrder]);
    return url;
}

juce::ThreadPoolJob::JobStatus CRFOnLineSearch::runJob()
{
    auto reply = Fetch (CreateURL(), CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (false), false);
    // The reply may be null here, and the listener is still called unless the job was told to
    // stop.
    Report ([&] (CRFOnLineCommandListener& listener)
            { listener.OnRFOnLineCommandSearchReturned (m_uuidID, this, reply.get(), m_sWords); });
    return jobHasFinished;
}
