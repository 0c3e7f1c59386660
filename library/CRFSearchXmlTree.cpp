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
    using Text = std::vector<juce::juce_wchar>;

    explicit TermMatcher (const juce::StringArray& terms)
    {
        for (juce::juce_wchar c = 0; c < 128; ++c)
            m_ascii[c] = juce::CharacterFunctions::toUpperCase (c);
        for (const auto& term : terms)
        {
            Text upper;
            appendUpper (upper, term);
            m_terms.push_back (std::move (upper));
        }
    }

    const std::vector<Text>& terms() const noexcept { return m_terms; }

    // Appends text upper-cased as the matcher compares it.
    void appendUpper (Text& out, const juce::String& text) const
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            out.push_back (toUpper (p.getAndAdvance()));
    }

    // Whether every term is in [begin, end), text that appendUpper made. Values kept apart by a 0
    // cannot join into one match: a term never holds a 0.
    bool matchesUpper (const juce::juce_wchar* begin, const juce::juce_wchar* end) const
    {
        for (const auto& term : m_terms)
            if (! term.empty() && std::search (begin, end, term.begin(), term.end()) == end)
                return false;
        return true;
    }

    // Whether an item that holds every term of this matcher holds each of earlier's too.
    bool narrows (const std::vector<Text>& earlier) const
    {
        for (const auto& old : earlier)
        {
            const bool held = std::any_of (m_terms.begin(), m_terms.end(), [&old] (const Text& term) {
                return std::search (term.begin(), term.end(), old.begin(), old.end()) != term.end();
            });
            if (! held)
                return false;
        }
        return true;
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
    std::vector<Text> m_terms;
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

std::unique_ptr<juce::XmlElement> CRFSearchXmlTree::CreateResult (const CRFSearchMatches& matches, const juce::Uuid& id)
{
    auto result = emptyResult (matches.words, id);
    const auto place = matches.source != nullptr ? matches.source->getStringAttribute ("Place") : juce::String();
    std::vector<juce::XmlElement*> found;
    found.reserve (matches.items.size());
    for (const auto* item : matches.items)
        addCopy (found, *item, place);
    CHVLAppendChildElements (*result, std::move (found));
    return result;
}

void CRFSearchXmlTree::indexSource()
{
    // Owner equality: a new document never passes for a freed one at the same address.
    const auto& source = m_pSharedTarget;
    if (! m_indexedSource.owner_before (source) && ! source.owner_before (m_indexedSource))
        return;

    const TermMatcher upper ({});
    m_aItems.clear();
    m_aText.clear();
    m_aStarts.clear();
    m_bHasLast = false;
    for (const auto* child : source->getChildIterator())
    {
        if (child->isTextElement())
            continue;
        m_aItems.push_back (child);
        m_aStarts.push_back (m_aText.size());
        for (const auto& name : sm_asSearchTarget)
        {
            upper.appendUpper (m_aText, child->getStringAttribute (name));
            m_aText.push_back (0);
        }
    }
    m_aStarts.push_back (m_aText.size());
    m_indexedSource = source;
}

std::shared_ptr<const CRFSearchMatches> CRFSearchXmlTree::searchShared()
{
    indexSource();

    const TermMatcher matcher (SplitTerms (m_sSearchText));
    std::vector<size_t> matched;
    const auto test = [&] (size_t i) {
        if (matcher.matchesUpper (m_aText.data() + m_aStarts[i], m_aText.data() + m_aStarts[i + 1]))
            matched.push_back (i);
    };
    // Every item that holds the new terms held the last ones, so only the last matches can match.
    if (m_bHasLast && matcher.narrows (m_aLastTerms))
        for (const auto i : m_aLastMatches)
            test (i);
    else
        for (size_t i = 0; i < m_aItems.size(); ++i)
            test (i);

    auto matches = std::make_shared<CRFSearchMatches>();
    matches->source = m_pSharedTarget;
    matches->words = m_sSearchText;
    matches->items.reserve (matched.size());
    for (const auto i : matched)
        matches->items.push_back (m_aItems[i]);
    matches->indices = matched;

    m_aLastTerms = matcher.terms();
    m_aLastMatches = std::move (matched);
    m_bHasLast = true;
    return matches;
}

void CRFSearchXmlTree::run()
{
    if (m_pSharedTarget != nullptr)
    {
        auto matches = searchShared();
        // The search lets go of the document before anyone hears of the result; the matches keep it.
        m_pSharedTarget.reset();
        m_pSearchTarget = nullptr;
        if (m_pMatchesReceiver != nullptr)
            m_pMatchesReceiver->OnSearchMatchesReturned (std::move (matches), m_uuidSearchID);
        else
        {
            auto result = CreateResult (*matches, m_uuidSearchID);
            matches.reset();
            NotifySearchResult (result.release());
        }
        return;
    }

    auto result = CreateResult (m_sSearchText, *m_pSearchTarget, m_uuidSearchID);
    NotifySearchResult (result.release());
    delete m_pSearchTarget;
    m_pSearchTarget = nullptr;
}
