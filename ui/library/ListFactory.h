#pragma once

#include <juce_core/juce_core.h>

class CRFListData;

namespace Riffolo
{
class ListTemplate;

// Makes the table for a library list by its place; null for a folder, a null list or another place.
struct ListFactory
{
    static ListTemplate* create (CRFListData* list, const juce::String& words);
};
} // namespace Riffolo
