/*
 * Builds a plain-http GET from the trimmed program id and runs it once on the worker.
 */
#include "online/CRFOnLineFavorite.h"

#include "online/CRFOnLine.h"
#include "online/CRFOnLineService.h"

const juce::String CRFOnLineFavorite::FAVORITEPATH ("/api/v1_0_0_0/search/favorite/index.aspx");

CRFOnLineFavorite::CRFOnLineFavorite (const juce::String& programId)
    : CRFOnLineJob ("Favorite"), m_sProgramID (programId.trim())
{
}

juce::URL CRFOnLineFavorite::CreateURL() const
{
    return CRFOnLineService::MakeURL (false, FAVORITEPATH).withParameter ("id", m_sProgramID);
}

juce::ThreadPoolJob::JobStatus CRFOnLineFavorite::runJob()
{
    // The reply is freed at once and Report is not called, so listeners hear neither success nor
    // failure.
    Fetch (CreateURL(), CRFOnLine::GetRequiredHeadersForRiffoloOnlineAPI (false), false);
    return jobHasFinished;
}
