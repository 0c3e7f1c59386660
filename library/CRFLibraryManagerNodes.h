#pragma once

#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFListData.h"

// Small helpers the library store's source files share; not part of the store's interface.
namespace CRFLibraryManagerNodes
{
inline CRFListData* asList (CRFLibData* node)
{
    return node != nullptr ? node->AsList() : nullptr;
}

inline CRFItemData* asItem (CRFLibData* node)
{
    return node != nullptr ? node->AsItem() : nullptr;
}

// The Type family whose master list holds an item's original.
inline juce::String masterFamily (const juce::String& type)
{
    if (type == CRFLibUtilities::kTypeEffectEx || type == CRFLibUtilities::kTypeEffect300)
        return CRFLibUtilities::kTypeEffect;

    if (type == CRFLibUtilities::kTypePSR200 || type == CRFLibUtilities::kTypePSR300)
        return CRFLibUtilities::kTypePSR;

    return type;
}

// The family an item of the given Type is filed under; Vusk items live with the PSR programs.
inline juce::String itemFamily (const juce::String& type)
{
    return type == CRFLibUtilities::kTypeVusk ? juce::String (CRFLibUtilities::kTypePSR) : masterFamily (type);
}
} // namespace CRFLibraryManagerNodes
