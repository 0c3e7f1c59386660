#pragma once

#include "base/CHVLSearchXmlTree.h"

// The local search: on its own thread, the direct children of one list's document whose Artist,
// Name, Album, SongName or Genre attributes hold every search term (case ignored). Search is called
// on the message thread; the result goes to the listeners on the search thread.
class CRFSearchXmlTree : public CHVLSearchXmlTree
{
public:
    static const juce::StringArray sm_asSearchTarget;

    explicit CRFSearchXmlTree (int iSearchMode);
    ~CRFSearchXmlTree() override;

    void run() override;
    // Waits for a running search to deliver its result, then starts this one; takes over source
    // unless the words are empty or source is null.
    void Search (juce::String words, juce::XmlElement* source, const juce::Uuid& id) override;
    bool IsSearching() const { return isThreadRunning(); }

    // The terms of a search text: cut at every space (a tab does not separate), blanks dropped.
    static juce::StringArray SplitTerms (const juce::String& words);
    // Whether every term is in at least one of the searched attributes.
    static bool Matches (const juce::XmlElement& item, const juce::StringArray& terms);
    // The "Library" result element (Name, SearchID, Place "Local") with a copy of each matching child
    // of source, its Place set to that of source.
    static std::unique_ptr<juce::XmlElement> CreateResult (const juce::String& words, const juce::XmlElement& source,
                                                           const juce::Uuid& id);
};
