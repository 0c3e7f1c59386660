#pragma once

#include "online/CRFOnLineJob.h"

#include <vector>

// An upload of programs: POST POSTPATH over HTTPS with the document in the form field p and the
// current user's token. Refused here with 401, nothing sent, while nobody is logged in.
class CRFOnLinePost : public CRFOnLineJob
{
public:
    static const juce::String POSTPATH;

    // Copies the items at once; a song's local Path goes out as its file name only.
    explicit CRFOnLinePost (const std::vector<juce::XmlElement*>& items);

    JobStatus runJob() override;

    const juce::XmlElement& GetDocument() const { return *m_pDocument; }

private:
    std::shared_ptr<juce::XmlElement> m_pDocument;
};
