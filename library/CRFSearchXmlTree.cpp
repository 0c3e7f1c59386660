#include "library/CRFSearchXmlTree.h"

#include "base/CHVLXmlAppend.h"

#include <algorithm>

const juce::StringArray CRFSearchXmlTree::sm_asSearchTarget { "Artist", "Name", "Album", "SongName", "Genre" };

CRFSearchXmlTree::CRFSearchXmlTree (int iSearchMode) : CHVLSearchXmlTree (iSearchMode) {}

CRFSearchXmlTree::~CRFSearchXmlTree()
{
    // A search never looks at the stop request and ends within one pass; wait rather than kill it.
    stopThread (-1);
    delete m_pSearchTarget;
}

void CRFSearchXmlTree::Search (juce::String words, juce::XmlElement* source, const juce::Uuid& id)
{
    BeginSearch (words, source, id);

    // Nothing was started: the caller keeps its source.
    if (words.isEmpty() || source == nullptr)
        m_pSearchTarget = nullptr;
}

juce::StringArray CRFSearchXmlTree::SplitTerms (const juce::String& words)
{
    juce::StringArray terms;
    for (const auto& piece : juce::StringArray::fromTokens (words.trim(), " ", ""))
        if (piece.trim().isNotEmpty())
            terms.add (piece.trim());
    return terms;
}

bool CRFSearchXmlTree::Matches (const juce::XmlElement& item, const juce::StringArray& terms)
{
    for (const auto& term : terms)
    {
        const bool found = std::any_of (sm_asSearchTarget.begin(), sm_asSearchTarget.end(), [&] (const juce::String& name)
                                        { return item.getStringAttribute (name).containsIgnoreCase (term); });
        if (! found)
            return false;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> CRFSearchXmlTree::CreateResult (const juce::String& words, const juce::XmlElement& source,
                                                                  const juce::Uuid& id)
{
    const auto terms = SplitTerms (words);
    auto result = std::make_unique<juce::XmlElement> ("Library");
    result->setAttribute ("Name", words);
    result->setAttribute ("SearchID", id.toString());
    result->setAttribute ("Place", "Local");

    const auto place = source.getStringAttribute ("Place");
    std::vector<juce::XmlElement*> found;
    for (const auto* child : source.getChildIterator())
    {
        if (! child->isTextElement() && Matches (*child, terms))
        {
            found.push_back (new juce::XmlElement (*child));
            found.back()->setAttribute ("Place", place);
        }
    }
    CHVLAppendChildElements (*result, std::move (found));
    return result;
}

void CRFSearchXmlTree::run()
{
    NotifySearchResult (CreateResult (m_sSearchText, *m_pSearchTarget, m_uuidSearchID).release());
    delete m_pSearchTarget;
    m_pSearchTarget = nullptr;
}
