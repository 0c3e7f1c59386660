#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSearchXmlTreeListener.h"
#include "base/CHVLSingleton.h"
#include "library/CRFSearchListener.h"
#include "library/CRFSearchXmlTree.h"
#include "library/CSearchIdList.h"
#include "online/CRFOnLineListener.h"
#include "online/RFSearchTypes.h"

#include <memory>
#include <vector>

class CRFListData;
class CRFOnLine;

// The one entry point for searching: local searches over one list on a search thread, online
// searches, uploads and download counts through the manager's own online client. Every search
// carries an identifier chosen by the caller; only a result of the latest request reaches the
// listeners, and results issued under one identifier are merged, local items first.
// Search, SetSearchWords, UploadProgram, UpDownloadCount and IsSearching are called on the message
// thread. Results are delivered on the search thread or the online worker, under the request list's
// lock; upload outcomes on the online worker without a lock.
class CRFSearchManager : public CHVLSingleton<CRFSearchManager>,
                         public CRFOnLineListener,
                         public CHVLSearchXmlTreeListener,
                         public CRFSearchXmlTree::MatchesReceiver,
                         public CHVLListenerOwner<CRFSearchListener>
{
public:
    enum SearchScope
    {
        SearchScopeAll = 0,
        SearchScopeArtist,
        SearchScopeSong,
        SearchScopeGuitarist,
        SearchScopeAlbum,
        SearchScopeGenre
    };

    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    // Online search; the words go out untrimmed. Returns id.
    juce::Uuid Search (juce::String words, const juce::Uuid& id, SearchScope scope, int count,
                       Riffolo::SearchTarget target, Riffolo::SearchOrder order);
    // The list views' form: the list argument is not used.
    juce::Uuid Search (juce::String words, const juce::Uuid& id, CRFListData* list, SearchScope scope, int count,
                       Riffolo::SearchTarget target, Riffolo::SearchOrder order);

    // Local search over the direct children of source (a list's exchange document), which the search
    // takes over and stamps with SearchID. Blank words or no source: nothing starts, the caller keeps
    // source, and the null identifier comes back. The scope does not narrow a local search.
    juce::Uuid Search (juce::String words, juce::XmlElement* source, const juce::Uuid& id,
                       SearchScope scope = SearchScopeAll);

    // The same local search over a source the caller keeps and may search again: it is read, never
    // changed, and the search holds its reference only until the result is built. The result reaches
    // the listeners as matches (OnRFSearchMatchesReturned); merged with others under one identifier,
    // as an element.
    juce::Uuid SearchShared (juce::String words, std::shared_ptr<const juce::XmlElement> source, const juce::Uuid& id);

    static juce::String GetSearchScope (SearchScope scope);

    // The items are copied before this returns.
    void UploadProgram (std::vector<juce::XmlElement*> items);
    void UpDownloadCount (const juce::String& programId);

    void SetSearchWords (const juce::String& words, bool notify);
    juce::String GetSearchWords() const;

    // 1 while a local search runs, plus 2 while the online client holds any job.
    int IsSearching() const;

    // Removes the listener and returns once no result is being handed to it, so it can be deleted.
    // The caller must not hold a lock a result listener takes.
    void RemoveListenerAndWait (CRFSearchListener* listener);

    void OnHVLSearchResultReturned (CHVLSearchXmlTree*, juce::XmlElement* result, const juce::Uuid& id) override;
    void OnSearchMatchesReturned (std::shared_ptr<const CRFSearchMatches> matches, const juce::Uuid& id) override;
    void OnRFOnLineSearchReturned (const juce::Uuid& id, juce::XmlElement* library) override;
    void OnRFOnLinePostReturned (int status) override;
    void OnRFOnLineEditReturned (juce::XmlElement*) override {}
    void OnRFOnLineDeleteReturned (juce::XmlElement*) override {}

    // Merges an arriving result into the pending one (local children in front, others behind); the
    // first to arrive gives the root. Takes over arriving.
    static void XmlElementMerger (std::unique_ptr<juce::XmlElement>& pending, juce::XmlElement* arriving);

private:
    friend class CHVLSingleton<CRFSearchManager>;

    CRFSearchManager();
    ~CRFSearchManager() override;

    void resultArrived (juce::XmlElement* result, const juce::Uuid& id);
    void deliverPending (const juce::Uuid& id);

    std::unique_ptr<CRFSearchXmlTree> m_pSearchTree;
    std::unique_ptr<CRFOnLine> m_pOnLine;
    juce::String m_sSearchWords;
    mutable juce::CriticalSection m_mWordsCritical;
    CSearchIdList m_searchIds;
    std::unique_ptr<juce::XmlElement> m_pPendingResult; // guarded by the request list's lock

    JUCE_DECLARE_NON_COPYABLE (CRFSearchManager)
};
