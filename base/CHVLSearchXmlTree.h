#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSearchXmlTreeListener.h"

// Base of a search over an XML tree on a thread of its own. A derived Search calls BeginSearch; the
// derived run searches m_pSearchTarget for m_sSearchText and hands its result to NotifySearchResult.
// The object is reused for every search. Search is called on the owner's thread, run works on the
// search thread; the request fields are written only while the thread is stopped. Derived destructors
// stop the thread (stopThread) before anything they own goes.
class CHVLSearchXmlTree : public juce::Thread,
                          public CHVLListenerOwner<CHVLSearchXmlTreeListener>
{
public:
    explicit CHVLSearchXmlTree (int iSearchMode);
    ~CHVLSearchXmlTree() override;

    void run() override = 0;
    juce::CriticalSection& ObtainCriticalSection() override { return m_mCritical; }
    virtual void Search (juce::String text, juce::XmlElement* target, const juce::Uuid& searchId) = 0;

protected:
    // Stops a running search (waiting without limit), stores the request and starts the thread; with an
    // empty text or no target it tells the listeners OnHVLSearchFinished on this thread instead.
    void BeginSearch (const juce::String& text, juce::XmlElement* target, const juce::Uuid& searchId);
    // Hands the result to every listener in list order, on the calling (search) thread.
    void NotifySearchResult (juce::XmlElement* result);

    juce::String m_sSearchText;
    juce::XmlElement* m_pSearchTarget = nullptr; // not owned by the base
    juce::Uuid m_uuidSearchID;                   // a fresh random identifier until a search sets one
    const int m_iSearchMode;
    juce::CriticalSection m_mCritical;

    JUCE_DECLARE_NON_COPYABLE (CHVLSearchXmlTree)
};
