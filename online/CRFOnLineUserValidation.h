#pragma once

#include "online/CRFOnLineJob.h"

// Checks an account: GET USERPATH over HTTPS with the token of the given name and credential.
class CRFOnLineUserValidation : public CRFOnLineJob
{
public:
    static const juce::String USERPATH;

    CRFOnLineUserValidation() : CRFOnLineJob ("UserValidation") {}

    void setUsername (const juce::String& userName) { m_sUserName = userName; }
    void setPassword (const juce::String& credential) { m_sCredential = credential; }

    JobStatus runJob() override;

    // Sends the check on the calling thread and returns the reply's document element, or null. A
    // name that cannot travel in a header is answered here with auth 401. Gives up when cancelled()
    // turns true.
    static std::unique_ptr<juce::XmlElement> accountValidation (const juce::String& userName, const juce::String& credential,
                                                                const std::function<bool()>& cancelled = {});

private:
    juce::String m_sUserName;
    juce::String m_sCredential;
};
