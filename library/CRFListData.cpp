#include "library/CRFListData.h"

#include "base/CHVLNumber.h"
#include "library/CRFItemData.h"

#include <algorithm>

namespace
{
// The sort comparators carry their attribute, so sorts of different lists may run at once.
struct CRFItemDataSortByStringGreater
{
    juce::String attribute;
    bool operator() (const CRFLibData* a, const CRFLibData* b) const
    {
        return a->GetXml()->getStringAttribute (attribute).compareIgnoreCase (b->GetXml()->getStringAttribute (attribute)) < 0;
    }
};

struct CRFItemDataSortByStringLess
{
    juce::String attribute;
    bool operator() (const CRFLibData* a, const CRFLibData* b) const
    {
        return a->GetXml()->getStringAttribute (attribute).compareIgnoreCase (b->GetXml()->getStringAttribute (attribute)) > 0;
    }
};

// NaN would break the sort's ordering: every number comes through the checked read.
double number (const CRFLibData& node, const juce::String& attribute)
{
    return CHVLNumber::ReadDoubleAttribute (*node.GetXml(), attribute, 0.0);
}

struct CRFItemDataSortByNumberGreater
{
    juce::String attribute;
    bool operator() (const CRFLibData* a, const CRFLibData* b) const
    {
        return number (*a, attribute) < number (*b, attribute);
    }
};

struct CRFItemDataSortByNumberLess
{
    juce::String attribute;
    bool operator() (const CRFLibData* a, const CRFLibData* b) const
    {
        return number (*a, attribute) > number (*b, attribute);
    }
};

struct CRFItemDataSortByOrderGreater
{
    bool operator() (const CRFLibData* a, const CRFLibData* b) const { return a->GetOrder() < b->GetOrder(); }
};

struct CRFItemDataSortByOrderLess
{
    bool operator() (const CRFLibData* a, const CRFLibData* b) const { return a->GetOrder() > b->GetOrder(); }
};
} // namespace

CRFItemData* CRFListData::FindNoAutoChange (const juce::Uuid& start, const juce::StringArray& types, bool wrap,
                                            bool forwards) const
{
    auto* first = dynamic_cast<CRFItemData*> (GetChild (start));

    if (first == nullptr)
        return nullptr;

    auto qualifies = [&types] (const CRFItemData* item)
    {
        const auto type = item->GetType();

        for (const auto& wanted : types)
            if (wanted.isNotEmpty() && wanted == type)
                return ! item->IsAutoChange();

        return false;
    };

    for (auto* node = forwards ? first->GetNextSibling (wrap) : first->GetPreviousSibling (wrap); node != nullptr;
         node = forwards ? node->GetNextSibling (wrap) : node->GetPreviousSibling (wrap))
    {
        auto* item = dynamic_cast<CRFItemData*> (node);

        if (item == nullptr)
            return nullptr;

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
    for (int i = 0; i < GetNumChildren(); ++i)
        if (auto* child = GetChild (i); child->GetOriginalID() == id)
            return dynamic_cast<CRFItemData*> (child);

    return nullptr;
}

namespace
{
// By Order first, then stably by the attribute, so equal values keep their order.
template <typename Greater, typename Less>
void sortByAttribute (std::vector<CRFLibData*>& children, const juce::String& attribute, bool forwards)
{
    std::stable_sort (children.begin(), children.end(), CRFItemDataSortByOrderLess {});

    if (forwards)
        std::stable_sort (children.begin(), children.end(), Greater { attribute });
    else
        std::stable_sort (children.begin(), children.end(), Less { attribute });
}
} // namespace

void CRFListData::Sort (const juce::String& attribute, bool forwards)
{
    sortByAttribute<CRFItemDataSortByStringGreater, CRFItemDataSortByStringLess> (m_apChildren, attribute, forwards);
}

void CRFListData::SortByNumber (const juce::String& attribute, bool forwards)
{
    sortByAttribute<CRFItemDataSortByNumberGreater, CRFItemDataSortByNumberLess> (m_apChildren, attribute, forwards);
}

void CRFListData::SortByOrder (bool ascending)
{
    if (ascending)
        std::stable_sort (m_apChildren.begin(), m_apChildren.end(), CRFItemDataSortByOrderGreater {});
    else
        std::stable_sort (m_apChildren.begin(), m_apChildren.end(), CRFItemDataSortByOrderLess {});
}

bool CRFListData::IsFolder() const
{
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
    return xml != nullptr ? xml->getStringAttribute ("MasterLibrary") : juce::String();
}
