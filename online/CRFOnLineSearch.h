#pragma once

#include "online/CRFOnLineJob.h"
#include "online/RFSearchTypes.h"

// A search of the service's programs: GET SEARCHPATH with q, s, n, f, o; no token.
class CRFOnLineSearch : public CRFOnLineJob
{
public:
    static const juce::String SEARCHPATH;

    CRFOnLineSearch (const juce::Uuid& id, const juce::String& words, int count, const juce::String& scope,
                     Riffolo::SearchTarget target, Riffolo::SearchOrder order);

    JobStatus runJob() override;

    // The address with its parameters, as the job sends it.
    juce::URL CreateURL() const;

private:
    const juce::Uuid m_uuidID;
    const juce::String m_sWords;
    const int m_iCount;
    const juce::String m_sScope;
    const Riffolo::SearchTarget m_eTarget;
    const Riffolo::SearchOrder m_eOrder;
};
