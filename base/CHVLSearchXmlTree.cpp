/*
 * Runs one search at a time on a reusable thread: BeginSearch ends the previous run, stores the
 * request and starts the thread, and the derived run reports back through NotifySearchResult.
 */
#include "base/CHVLSearchXmlTree.h"

CHVLSearchXmlTree::CHVLSearchXmlTree (int iSearchMode)
    : juce::Thread ("CHVLSearchXmlTree"), m_iSearchMode (iSearchMode)
{
}

CHVLSearchXmlTree::~CHVLSearchXmlTree()
{
    // The derived destructor has stopped the thread; this only catches a forgotten stop.
    jassert (! isThreadRunning());
}

void CHVLSearchXmlTree::BeginSearch (const juce::String& text, juce::XmlElement* target, const juce::Uuid& searchId)
{
    // A derived run has to check threadShouldExit often, because the caller is blocked here until
    // it returns.
    stopThread (-1);

    {
        const juce::ScopedLock lock (m_mCritical);
        m_sSearchText = text;
        m_pSearchTarget = target;
        m_uuidSearchID = searchId;
    }

    if (text.isEmpty() || target == nullptr)
    {
        CallListeners ([this] (CHVLSearchXmlTreeListener& listener) { listener.OnHVLSearchFinished (this); });
        return;
    }

    startThread();
}

void CHVLSearchXmlTree::NotifySearchResult (juce::XmlElement* result)
{
    CallListeners ([this, result] (CHVLSearchXmlTreeListener& listener)
                   { listener.OnHVLSearchResultReturned (this, result, m_uuidSearchID); });
}
