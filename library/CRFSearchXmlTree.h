#pragma once

#include "base/CHVLSearchXmlTree.h"
#include "library/CRFSearchMatches.h"

#include <memory>
#include <vector>

// The local search: on its own thread, the direct children of one list's document whose Artist,
// Name, Album, SongName or Genre attributes hold every search term (case ignored). Search is called
// on the message thread; the result goes to the listeners on the search thread.
//
// A shared document is indexed once for all its searches: its searched texts, upper-cased, in one
// block. A search whose terms each hold one of the last search's terms (a word typed on) only looks
// at the last search's matches.
class CRFSearchXmlTree : public CHVLSearchXmlTree
{
public:
    // Takes the matches of shared searches on the search thread, in place of a result element.
    class MatchesReceiver
    {
    public:
        virtual ~MatchesReceiver() = default;
        virtual void OnSearchMatchesReturned (std::shared_ptr<const CRFSearchMatches> matches, const juce::Uuid& id) = 0;
    };

    static const juce::StringArray sm_asSearchTarget;
    static constexpr int kSearchTargets = 5; // the size of sm_asSearchTarget

    explicit CRFSearchXmlTree (int iSearchMode);
    ~CRFSearchXmlTree() override;

    void run() override;
    // Waits for a running search to deliver its result, then starts this one; takes over source
    // unless the words are empty or source is null.
    void Search (juce::String words, juce::XmlElement* source, const juce::Uuid& id) override;
    // The same search over a source the caller keeps sharing: it is only read, and the search lets
    // go of it before the result is delivered.
    void SearchShared (juce::String words, std::shared_ptr<const juce::XmlElement> source, const juce::Uuid& id);
    // Set before the first search; without a receiver a shared search delivers a result element.
    void SetMatchesReceiver (MatchesReceiver* receiver) { m_pMatchesReceiver = receiver; }
    bool IsSearching() const { return isThreadRunning(); }

    // The terms of a search text: cut at every space (a tab does not separate), blanks dropped.
    static juce::StringArray SplitTerms (const juce::String& words);
    // Whether every term is in at least one of the searched attributes.
    static bool Matches (const juce::XmlElement& item, const juce::StringArray& terms);
    // The "Library" result element (Name, SearchID, Place "Local") with a copy of each matching child
    // of source, its Place set to that of source.
    static std::unique_ptr<juce::XmlElement> CreateResult (const juce::String& words, const juce::XmlElement& source,
                                                           const juce::Uuid& id);
    // The same element made from the matches of a shared search.
    static std::unique_ptr<juce::XmlElement> CreateResult (const CRFSearchMatches& matches, const juce::Uuid& id);

private:
    using Text = std::vector<juce::juce_wchar>;

    std::shared_ptr<const CRFSearchMatches> searchShared();
    void indexSource();

    MatchesReceiver* m_pMatchesReceiver = nullptr;
    std::shared_ptr<const juce::XmlElement> m_pSharedTarget; // set while a shared source is searched

    // Used on the search thread only. The index of the last shared source: its items, and their
    // searched values upper-cased, each value ended by 0, item i's from m_aStarts[i] to m_aStarts[i + 1].
    std::weak_ptr<const juce::XmlElement> m_indexedSource;
    std::vector<const juce::XmlElement*> m_aItems;
    Text m_aText;
    std::vector<size_t> m_aStarts;
    // The last search over that source: its upper-cased terms and the indices of its matches.
    std::vector<Text> m_aLastTerms;
    std::vector<size_t> m_aLastMatches;
    bool m_bHasLast = false;
};
