/*
 * Sends searches to a local search thread and an online client, and brings their answers back to
 * the listeners through one gate. A search registers its identifier in m_searchIds before it
 * starts. Answers come in on worker threads, and under that list's lock they are dropped if their
 * identifier is no longer the latest, or else merged into m_pPendingResult until no request under
 * the identifier is outstanding. Matches of a shared search skip the merge when nothing else
 * shares their identifier. Upload outcomes and word changes go straight to the listeners.
 */
#include "library/CRFSearchManager.h"

#include "base/CHVLXmlAppend.h"

#include "library/CRFSearchXmlTree.h"
#include "online/CRFOnLine.h"

CRFSearchManager::CRFSearchManager()
    : m_pSearchTree (std::make_unique<CRFSearchXmlTree> (0))
{
    m_pSearchTree->AddListener (this);
    m_pSearchTree->SetMatchesReceiver (this);
    m_pOnLine = std::make_unique<CRFOnLine>();
    m_pOnLine->AddListener (this);
}

CRFSearchManager::~CRFSearchManager()
{
    // The client goes first: its worker is given up and waited for, then the search thread ends.
    m_pOnLine.reset();
    // Reset here and not left to member destruction: m_searchIds and m_pPendingResult are declared
    // later, so they would be destroyed first, while a search that is just finishing still uses
    // them.
    m_pSearchTree.reset();
}

juce::String CRFSearchManager::GetSearchScope (SearchScope scope)
{
    static const char* const texts[] = { "all", "artist", "song", "guitarist", "album", "genre" };
    // The table follows the enum's order, so SearchScopeAlbum (4) gives "album"; a value outside
    // the enum gives "all".
    return scope >= SearchScopeAll && scope <= SearchScopeGenre ? texts[scope] : texts[0];
}

juce::Uuid CRFSearchManager::Search (juce::String words, const juce::Uuid& id, SearchScope scope, int count,
                                     Riffolo::SearchTarget target, Riffolo::SearchOrder order)
{
    // Registered before the request goes out, because the worker may answer before this method
    // returns and resultArrived drops an identifier that is not the latest.
    m_searchIds.add (id);
    m_pOnLine->Search (words, id, GetSearchScope (scope), count, target, order);
    return id;
}

juce::Uuid CRFSearchManager::Search (juce::String words, const juce::Uuid& id, CRFListData*, SearchScope scope, int count,
                                     Riffolo::SearchTarget target, Riffolo::SearchOrder order)
{
    return Search (words, id, scope, count, target, order);
}

juce::Uuid CRFSearchManager::Search (juce::String words, juce::XmlElement* source, const juce::Uuid& id, SearchScope)
{
    const auto trimmed = words.trim();
    // Leaves before the identifier is registered: no result would ever come to take it out again.
    if (trimmed.isEmpty() || source == nullptr)
        return juce::Uuid::null();

    // Stamped before the handover, since the search thread deletes source when it is done.
    source->setAttribute ("SearchID", id.toString());
    m_searchIds.add (id);
    m_pSearchTree->Search (trimmed, source, id);
    return id;
}

juce::Uuid CRFSearchManager::SearchShared (juce::String words, std::shared_ptr<const juce::XmlElement> source,
                                           const juce::Uuid& id)
{
    const auto trimmed = words.trim();
    if (trimmed.isEmpty() || source == nullptr)
        return juce::Uuid::null();

    m_searchIds.add (id);
    m_pSearchTree->SearchShared (trimmed, std::move (source), id);
    return id;
}

void CRFSearchManager::UploadProgram (std::vector<juce::XmlElement*> items) { m_pOnLine->Post (std::move (items)); }

void CRFSearchManager::UpDownloadCount (const juce::String& programId) { m_pOnLine->UpDownloadCount (programId); }

void CRFSearchManager::SetSearchWords (const juce::String& words, bool notify)
{
    {
        const juce::ScopedLock lock (m_mWordsCritical);
        if (words == m_sSearchWords)
            return;
        m_sSearchWords = words;
    }
    // Called after the lock is released, so a slow listener does not block GetSearchWords on
    // another thread. Unchanged words never get here, even with notify set.
    if (notify)
        CallListeners ([&] (CRFSearchListener& listener) { listener.OnRFSearchSearchWordsChanged (this, words); });
}

juce::String CRFSearchManager::GetSearchWords() const
{
    const juce::ScopedLock lock (m_mWordsCritical);
    return m_sSearchWords;
}

int CRFSearchManager::IsSearching() const
{
    return (m_pSearchTree->IsSearching() ? 1 : 0) + (m_pOnLine->IsSearching() ? 2 : 0);
}

void CRFSearchManager::XmlElementMerger (std::unique_ptr<juce::XmlElement>& pending, juce::XmlElement* arriving)
{
    if (pending == nullptr)
    {
        // The first arrival is kept whole, root attributes included; a null one leaves pending
        // null.
        pending.reset (arriving);
        return;
    }
    if (arriving == nullptr)
        return;

    std::unique_ptr<juce::XmlElement> owned (arriving);
    std::vector<juce::XmlElement*> copies;
    for (const auto* child : owned->getChildIterator())
        copies.push_back (new juce::XmlElement (*child));

    if (owned->getStringAttribute ("Place") == "Local")
    {
        // Prepending from the back keeps the order: for A, B, first B and then A goes in front,
        // giving A, B.
        for (auto it = copies.rbegin(); it != copies.rend(); ++it)
            pending->prependChildElement (*it);
    }
    else
        CHVLAppendChildElements (*pending, std::move (copies));
}

void CRFSearchManager::RemoveListenerAndWait (CRFSearchListener* listener)
{
    RemoveListener (listener);
    // Results are handed out under this lock: once it is held, no delivery to the listener is under way.
    const juce::ScopedLock lock (m_searchIds.getLock());
}

void CRFSearchManager::resultArrived (juce::XmlElement* result, const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_searchIds.getLock());

    // Asked before remove changes the list the answer depends on.
    const bool latest = m_searchIds.isLatest (id);
    m_searchIds.remove (id);
    if (! latest)
    {
        delete result;
        return;
    }

    // With a local and an online search under one identifier, the first arrival is held here and
    // the second delivers both.
    const bool morePending = m_searchIds.contains (id);
    XmlElementMerger (m_pPendingResult, result);

    if (! morePending)
        deliverPending (id);
}

void CRFSearchManager::deliverPending (const juce::Uuid& id)
{
    // Runs under the request list's lock, held by the caller. Listeners get null if nothing but
    // null arrived.
    auto* delivered = m_pPendingResult.get();
    CallListeners ([&] (CRFSearchListener& listener) { listener.OnRFSearchResultReturned (this, delivered, id); });
    m_pPendingResult.reset();
}

void CRFSearchManager::OnSearchMatchesReturned (std::shared_ptr<const CRFSearchMatches> matches, const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_searchIds.getLock());

    const bool latest = m_searchIds.isLatest (id);
    m_searchIds.remove (id);
    if (! latest)
        return;

    // Another result under this identifier, come or to come: merged as elements.
    if (m_pPendingResult != nullptr || m_searchIds.contains (id))
    {
        const bool morePending = m_searchIds.contains (id);
        // CreateResult marks the element "Local", so its items go in front of online ones already
        // pending.
        XmlElementMerger (m_pPendingResult, CRFSearchXmlTree::CreateResult (*matches, id).release());
        if (! morePending)
            deliverPending (id);
        return;
    }

    CallListeners ([&] (CRFSearchListener& listener) { listener.OnRFSearchMatchesReturned (this, matches, id); });
}

void CRFSearchManager::OnHVLSearchResultReturned (CHVLSearchXmlTree*, juce::XmlElement* result, const juce::Uuid& id)
{
    resultArrived (result, id);
}

void CRFSearchManager::OnRFOnLineSearchReturned (const juce::Uuid& id, juce::XmlElement* library)
{
    resultArrived (library, id);
}

void CRFSearchManager::OnRFOnLinePostReturned (int status)
{
    CallListeners ([&] (CRFSearchListener& listener) { listener.OnRFUploadFinished (this, status); });
}
