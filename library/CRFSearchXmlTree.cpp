#include "library/CRFSearchXmlTree.h"

#include "base/CHVLXmlAppend.h"

#include <algorithm>
#include <vector>

const juce::StringArray CRFSearchXmlTree::sm_asSearchTarget { "Artist", "Name", "Album", "SongName", "Genre" };

CRFSearchXmlTree::CRFSearchXmlTree (int iSearchMode) : CHVLSearchXmlTree (iSearchMode)
{
    jassert (sm_asSearchTarget.size() == kSearchTargets);
}

CRFSearchXmlTree::~CRFSearchXmlTree()
{
    // A search never looks at the stop request and ends within one pass; wait rather than kill it.
    stopThread (-1);
    if (m_pSharedTarget == nullptr)
        delete m_pSearchTarget;
}

void CRFSearchXmlTree::Search (juce::String words, juce::XmlElement* source, const juce::Uuid& id)
{
    stopThread (-1);
    m_pSharedTarget.reset();
    BeginSearch (words, source, id);

    // Nothing was started: the caller keeps its source.
    if (words.isEmpty() || source == nullptr)
        m_pSearchTarget = nullptr;
}

void CRFSearchXmlTree::SearchShared (juce::String words, std::shared_ptr<const juce::XmlElement> source,
                                     const juce::Uuid& id)
{
    stopThread (-1);
    m_pSharedTarget = std::move (source);
    // run only reads the target of a shared search.
    BeginSearch (words, const_cast<juce::XmlElement*> (m_pSharedTarget.get()), id);

    if (words.isEmpty() || m_pSharedTarget == nullptr)
    {
        m_pSearchTarget = nullptr;
        m_pSharedTarget.reset();
    }
}

juce::StringArray CRFSearchXmlTree::SplitTerms (const juce::String& words)
{
    juce::StringArray terms;
    for (const auto& piece : juce::StringArray::fromTokens (words.trim(), " ", ""))
        if (piece.trim().isNotEmpty())
            terms.add (piece.trim());
    return terms;
}

namespace
{
// The terms of one search, upper-cased once, tested against items without allocating. Equal to
// juce::String::containsIgnoreCase: a character matches when its upper case is the term's.
class TermMatcher
{
public:
    explicit TermMatcher (const juce::StringArray& terms)
    {
        for (juce::juce_wchar c = 0; c < 128; ++c)
            m_ascii[c] = juce::CharacterFunctions::toUpperCase (c);
        for (const auto& term : terms)
        {
            std::vector<juce::juce_wchar> upper;
            for (auto p = term.getCharPointer(); ! p.isEmpty();)
                upper.push_back (toUpper (p.getAndAdvance()));
            m_terms.push_back (std::move (upper));
        }
    }

    bool matches (const juce::XmlElement& item) const
    {
        const auto& names = CRFSearchXmlTree::sm_asSearchTarget;
        return matches ([&] (int i) -> const juce::String& { return item.getStringAttribute (names[i]); });
    }

    // valueOf (i) gives the text of the i-th searched attribute.
    template <typename ValueOf>
    bool matches (ValueOf&& valueOf) const
    {
        for (const auto& term : m_terms)
        {
            bool found = false;
            for (int i = 0; i < CRFSearchXmlTree::kSearchTargets && ! found; ++i)
                found = contains (valueOf (i), term);
            if (! found)
                return false;
        }
        return true;
    }

private:
    juce::juce_wchar toUpper (juce::juce_wchar c) const
    {
        return c >= 0 && c < 128 ? m_ascii[c] : juce::CharacterFunctions::toUpperCase (c);
    }

    bool contains (const juce::String& text, const std::vector<juce::juce_wchar>& term) const
    {
        if (term.empty())
            return true;
        for (auto start = text.getCharPointer();; ++start)
        {
            auto p = start;
            size_t k = 0;
            for (; k < term.size(); ++k)
            {
                const auto c = p.getAndAdvance();
                if (c == 0)
                    return false; // what is left is shorter than the term
                if (toUpper (c) != term[k])
                    break;
            }
            if (k == term.size())
                return true;
        }
    }

    juce::juce_wchar m_ascii[128];
    std::vector<std::vector<juce::juce_wchar>> m_terms;
};
} // namespace

bool CRFSearchXmlTree::Matches (const juce::XmlElement& item, const juce::StringArray& terms)
{
    return TermMatcher (terms).matches (item);
}

namespace
{
std::unique_ptr<juce::XmlElement> emptyResult (const juce::String& words, const juce::Uuid& id)
{
    auto result = std::make_unique<juce::XmlElement> ("Library");
    result->setAttribute ("Name", words);
    result->setAttribute ("SearchID", id.toString());
    result->setAttribute ("Place", "Local");
    return result;
}

void addCopy (std::vector<juce::XmlElement*>& found, const juce::XmlElement& item, const juce::String& place)
{
    found.push_back (new juce::XmlElement (item));
    found.back()->setAttribute ("Place", place);
}
} // namespace

std::unique_ptr<juce::XmlElement> CRFSearchXmlTree::CreateResult (const juce::String& words, const juce::XmlElement& source,
                                                                  const juce::Uuid& id)
{
    const TermMatcher matcher (SplitTerms (words));
    auto result = emptyResult (words, id);

    const auto place = source.getStringAttribute ("Place");
    std::vector<juce::XmlElement*> found;
    for (const auto* child : source.getChildIterator())
        if (! child->isTextElement() && matcher.matches (*child))
            addCopy (found, *child, place);
    CHVLAppendChildElements (*result, std::move (found));
    return result;
}

std::unique_ptr<juce::XmlElement> CRFSearchXmlTree::createSharedResult()
{
    // A shared source never changes, so the searched values of its items are looked up once for
    // all the searches of one document. Owner equality: a new document never passes for a freed one.
    const auto& source = m_pSharedTarget;
    if (m_indexedSource.owner_before (source) || source.owner_before (m_indexedSource))
    {
        m_index.clear();
        for (const auto* child : source->getChildIterator())
        {
            if (child->isTextElement())
                continue;
            IndexedItem entry { child, {} };
            for (int i = 0; i < kSearchTargets; ++i)
                entry.values[i] = &child->getStringAttribute (sm_asSearchTarget[i]);
            m_index.push_back (entry);
        }
        m_indexedSource = source;
    }

    const TermMatcher matcher (SplitTerms (m_sSearchText));
    auto result = emptyResult (m_sSearchText, m_uuidSearchID);
    const auto place = source->getStringAttribute ("Place");
    std::vector<juce::XmlElement*> found;
    for (const auto& entry : m_index)
        if (matcher.matches ([&entry] (int i) -> const juce::String& { return *entry.values[i]; }))
            addCopy (found, *entry.item, place);
    CHVLAppendChildElements (*result, std::move (found));
    return result;
}

void CRFSearchXmlTree::run()
{
    auto result = m_pSharedTarget != nullptr ? createSharedResult()
                                             : CreateResult (m_sSearchText, *m_pSearchTarget, m_uuidSearchID);
    if (m_pSharedTarget != nullptr)
    {
        m_pSharedTarget.reset();
        m_pSearchTarget = nullptr;
    }
    NotifySearchResult (result.release());
    delete m_pSearchTarget;
    m_pSearchTarget = nullptr;
}
