/*
 * Orders the children of a list, steps from one item to the next and tells the kinds of list apart
 * by tag name. The sorts rearrange m_apChildren itself but leave the Order values alone, so
 * SortByOrder can bring the Order sequence back after a sort by attribute. Both neighbour searches
 * run through FindNoAutoChange and differ only in direction. No lock is taken here, so the caller
 * has to keep the tree from changing meanwhile.
 */
#include "library/CRFListData.h"

#include "base/CHVLNumber.h"
#include "library/CRFItemData.h"

#include <algorithm>
#include <string>

namespace
{
// NaN would break the sort's ordering: every number comes through the checked read.
double number (const CRFLibData& node, const juce::String& attribute)
{
    return CHVLNumber::ReadDoubleAttribute (*node.GetXml(), attribute, 0.0);
}

// A text compared as String::compareIgnoreCase compares it: by its upper-cased code points.
std::u32string caseFoldedKey (const CRFLibData& node, const juce::String& attribute)
{
    // A missing attribute reads as empty text, which sorts before any other when going forwards.
    const auto text = node.GetXml()->getStringAttribute (attribute);
    std::u32string key;
    key.reserve ((size_t) text.length());

    // "abba" and "ABBA" both become ABBA and count as equal. Digits are compared as characters, so
    // "10" comes before "2"; SortByNumber orders them by value.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        key.push_back ((char32_t) juce::CharacterFunctions::toUpperCase (p.getAndAdvance()));

    return key;
}

// Puts the lowest Order first; SortByOrder uses it for ascending.
struct CRFItemDataSortByOrderGreater
{
    bool operator() (const CRFLibData* a, const CRFLibData* b) const { return a->GetOrder() < b->GetOrder(); }
};

// Puts the highest Order first, for descending.
struct CRFItemDataSortByOrderLess
{
    bool operator() (const CRFLibData* a, const CRFLibData* b) const { return a->GetOrder() > b->GetOrder(); }
};
} // namespace

CRFItemData* CRFListData::FindNoAutoChange (const juce::Uuid& start, const juce::StringArray& types, bool wrap,
                                            bool forwards) const
{
    // The start must be a direct child and an item; otherwise there is no place to step from.
    auto* first = dynamic_cast<CRFItemData*> (GetChild (start));

    if (first == nullptr)
        return nullptr;

    auto qualifies = [&types] (const CRFItemData* item)
    {
        const auto type = item->GetType();

        // Empty entries in the list of types are skipped, so an item without a type never
        // qualifies.
        for (const auto& wanted : types)
            if (wanted.isNotEmpty() && wanted == type)
                return ! item->IsAutoChange();

        return false;
    };

    // Begins at the neighbour, so the start itself is met only after a full circle. Without wrap
    // the walk ends at the last or first child.
    for (auto* node = forwards ? first->GetNextSibling (wrap) : first->GetPreviousSibling (wrap); node != nullptr;
         node = forwards ? node->GetNextSibling (wrap) : node->GetPreviousSibling (wrap))
    {
        auto* item = dynamic_cast<CRFItemData*> (node);

        // A child that is not an item ends the search; it is not stepped over.
        if (item == nullptr)
            return nullptr;

        // Ends the full circle; without this test a wrapped walk with no match would never stop.
        // The start is returned only if every non-empty wanted type equals its own, so two
        // different types give null.
        if (item == first)
        {
            for (const auto& wanted : types)
                if (wanted.isNotEmpty() && wanted != first->GetType())
                    return nullptr;

            return first;
        }

        if (qualifies (item))
            return item;
    }

    return nullptr;
}

CRFItemData* CRFListData::GetNextNoAutoChangeItem (const juce::Uuid& start, const juce::StringArray& types, bool wrap) const
{
    return FindNoAutoChange (start, types, wrap, true);
}

CRFItemData* CRFListData::GetPreviousNoAutoChangeItem (const juce::Uuid& start, const juce::StringArray& types,
                                                       bool wrap) const
{
    return FindNoAutoChange (start, types, wrap, false);
}

CRFItemData* CRFListData::SearchItemByOriginalID (const juce::Uuid& id) const
{
    // Looks at direct children only. The first one with the identifier decides, and gives null if
    // it is not an item.
    for (int i = 0; i < GetNumChildren(); ++i)
        if (auto* child = GetChild (i); child->GetOriginalID() == id)
            return dynamic_cast<CRFItemData*> (child);

    return nullptr;
}

namespace
{
// By the attribute; equal values by Order, highest first, then in the list's order. Each key is
// read once, not per comparison.
template <typename Key, typename MakeKey>
void sortByKey (std::vector<CRFLibData*>& children, const MakeKey& makeKey, bool forwards)
{
    struct Entry
    {
        Key key;
        int order;
        // The position before the sort. As the last tie-break it leaves no two entries equal, so
        // std::sort gives the same result as a stable sort.
        size_t index;
        CRFLibData* node;
    };

    std::vector<Entry> entries;
    entries.reserve (children.size());

    for (size_t i = 0; i < children.size(); ++i)
        entries.push_back ({ makeKey (*children[i]), children[i]->GetOrder(), i, children[i] });

    // The direction turns only the key around, not the ties. Keys A, A, B with Orders 1, 5, 3 give
    // A5, A1, B3 forwards and B3, A5, A1 backwards.
    std::sort (entries.begin(), entries.end(), [forwards] (const Entry& a, const Entry& b) {
        if (a.key != b.key)
            return forwards ? a.key < b.key : b.key < a.key;

        if (a.order != b.order)
            return a.order > b.order;

        return a.index < b.index;
    });

    // Writes the same pointers back in a new sequence, so no reference count changes.
    for (size_t i = 0; i < entries.size(); ++i)
        children[i] = entries[i].node;
}
} // namespace

void CRFListData::Sort (const juce::String& attribute, bool forwards)
{
    sortByKey<std::u32string> (m_apChildren, [&attribute] (const CRFLibData& node) { return caseFoldedKey (node, attribute); }, forwards);
}

void CRFListData::SortByNumber (const juce::String& attribute, bool forwards)
{
    sortByKey<double> (m_apChildren, [&attribute] (const CRFLibData& node) { return number (node, attribute); }, forwards);
}

void CRFListData::SortByOrder (bool ascending)
{
    // Stable, so children with equal Order keep the sequence an earlier sort gave them.
    if (ascending)
        std::stable_sort (m_apChildren.begin(), m_apChildren.end(), CRFItemDataSortByOrderGreater {});
    else
        std::stable_sort (m_apChildren.begin(), m_apChildren.end(), CRFItemDataSortByOrderLess {});
}

bool CRFListData::IsFolder() const
{
    // An exact match: a root tagged "Libraries" is neither a folder nor a source list.
    return GetTagName() == "Folder";
}

bool CRFListData::IsSourceList() const
{
    return GetTagName() == "Library";
}

bool CRFListData::IsMasterList() const
{
    return IsSourceList() && GetMasterLibrary().isNotEmpty();
}

juce::String CRFListData::GetMasterLibrary() const
{
    auto* xml = GetXml();
    // A node without an element gives empty text, which IsMasterList takes as not being a master
    // list.
    return xml != nullptr ? xml->getStringAttribute ("MasterLibrary") : juce::String();
}
