#pragma once

#include <juce_core/juce_core.h>

// The general interface of readers of the online service's replies.
class CAPIParser
{
public:
    virtual ~CAPIParser() = default;

    virtual juce::String apiVersion() = 0;
    virtual int getStatus (const juce::String& section) = 0;
    virtual juce::String getMessage (const juce::String& section) = 0;
};
