#pragma once

#include "library/CRFSearchMatches.h"

#include <memory>

class CRFSearchManager;

// What the search manager reports: results on the thread that produced them (the search thread or
// the online client's worker), upload outcomes on the online worker, word changes on the caller's.
class CRFSearchListener
{
public:
    virtual ~CRFSearchListener() = default;

    // The manager keeps the element and deletes it after the last listener; copy what is kept.
    virtual void OnRFSearchResultReturned (CRFSearchManager*, juce::XmlElement* /*result*/, const juce::Uuid& /*id*/) {}
    // The result of a search over a shared source: the matching items of that source, read-only,
    // which the listener may keep. CRFSearchXmlTree::CreateResult gives its element form.
    virtual void OnRFSearchMatchesReturned (CRFSearchManager*, const std::shared_ptr<const CRFSearchMatches>& /*matches*/,
                                            const juce::Uuid& /*id*/) {}
    virtual void OnRFSearchSearchWordsChanged (CRFSearchManager*, const juce::String& /*words*/) {}
    // 201 uploaded, 400 bad request, 401 not authorised, 403 no connection.
    virtual void OnRFUploadFinished (CRFSearchManager*, int /*status*/) {}
};
