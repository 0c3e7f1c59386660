#pragma once

#include "base/CHVLSearchXmlTree.h"

#include <memory>
#include <vector>

// The local search: on its own thread, the direct children of one list's document whose Artist,
// Name, Album, SongName or Genre attributes hold every search term (case ignored). Search is called
// on the message thread; the result goes to the listeners on the search thread.
class CRFSearchXmlTree : public CHVLSearchXmlTree
{
public:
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
    bool IsSearching() const { return isThreadRunning(); }

    // The terms of a search text: cut at every space (a tab does not separate), blanks dropped.
    static juce::StringArray SplitTerms (const juce::String& words);
    // Whether every term is in at least one of the searched attributes.
    static bool Matches (const juce::XmlElement& item, const juce::StringArray& terms);
    // The "Library" result element (Name, SearchID, Place "Local") with a copy of each matching child
    // of source, its Place set to that of source.
    static std::unique_ptr<juce::XmlElement> CreateResult (const juce::String& words, const juce::XmlElement& source,
                                                           const juce::Uuid& id);

private:
    struct IndexedItem
    {
        const juce::XmlElement* item;
        const juce::String* values[kSearchTargets];
    };

    std::unique_ptr<juce::XmlElement> createSharedResult();

    std::shared_ptr<const juce::XmlElement> m_pSharedTarget; // set while a shared source is searched
    // The searched values of the last shared source's items; used on the search thread only.
    std::weak_ptr<const juce::XmlElement> m_indexedSource;
    std::vector<IndexedItem> m_index;
};
