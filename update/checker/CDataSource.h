#pragma once

#include <juce_core/juce_core.h>

// What the update list reads: a number of rows and a text per row and key.
class CDataSource
{
public:
    virtual ~CDataSource() = default;
    virtual int getNumItems() = 0;
    virtual juce::String getItemContentAt (const juce::String& key, int index) = 0;
};
