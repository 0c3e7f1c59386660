#pragma once

#include "base/CHVLListenerOwner.h"
#include "online/CRFOnLineCommandListener.h"
#include "online/CRFOnLineListener.h"
#include "online/RFSearchTypes.h"

#include <vector>

// The client of the online service: each request is a job on the client's single worker thread,
// run in the order queued; replies reach the listeners as CRFOnLineListener calls on that thread.
// Requests are queued from the message thread. Destruction drops queued jobs and gives a running one
// up to 2 s, which is enough since a running request gives up as soon as it is asked to.
class CRFOnLine : public CHVLListenerOwner<CRFOnLineListener>,
                  public CRFOnLineCommandListener
{
public:
    CRFOnLine();
    ~CRFOnLine() override;

    juce::CriticalSection& ObtainCriticalSection() override { return m_mCritical; }

    void Search (const juce::String& words, const juce::Uuid& id, const juce::String& scope, int count,
                 Riffolo::SearchTarget target, Riffolo::SearchOrder order);
    // Copies the items before it returns.
    void Post (std::vector<juce::XmlElement*> items);
    void UpDownloadCount (const juce::String& programId);
    // The credential is the stored password hash, never the typed password.
    void UserValidation (const juce::String& userName, const juce::String& credential);

    // True while any job is queued or running.
    bool IsSearching() const;

    // "User-Agent: Riffolo/<version>" and, when asked, "X-WSSE: <token>" of the current online user;
    // the token line is left out when no token can be made (no user, a name that cannot travel).
    static juce::String GetRequiredHeadersForRiffoloOnlineAPI (bool withToken);
    static juce::String GetRequiredHeadersForRiffoloOnlineAPI (const juce::String& userName, const juce::String& credential);

    void OnRFOnLineCommandSearchReturned (const juce::Uuid& id, juce::ThreadPoolJob* job, juce::XmlElement* reply,
                                          const juce::String& words) override;
    void OnRFOnLineCommandPostReturned (juce::ThreadPoolJob* job, juce::XmlElement* reply) override;
    void OnRFOnLineCommandEditReturned (juce::ThreadPoolJob*, juce::XmlElement*) override {}
    void OnRFOnLineCommandDeleteReturned (juce::ThreadPoolJob*, juce::XmlElement*) override {}
    void OnRFOnLineCommandTopHitReturned (const juce::Uuid& id, juce::ThreadPoolJob* job, juce::XmlElement* reply,
                                          const juce::String& words) override;
    void OnRFOnLineCommandUserValidationReturned (juce::ThreadPoolJob* job, juce::XmlElement* reply) override;

    // The "Library" element of a search reply: Name, SearchID, Place "Online", and a copy of each
    // result Item with Place "Online"; Failed 1 when nothing readable came back. Owned by the caller.
    static std::unique_ptr<juce::XmlElement> CreateSearchResult (const juce::Uuid& id, const juce::XmlElement* reply,
                                                                 const juce::String& words);

private:
    void Queue (class CRFOnLineJob* job);

    juce::CriticalSection m_mCritical;
    juce::ThreadPool m_pool { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFOnLine)
};
