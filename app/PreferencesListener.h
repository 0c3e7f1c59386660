#pragma once

#include <juce_core/juce_core.h>

namespace Riffolo
{
// Told of every write into the preferences store, on the writing thread and under the store's
// lock. The names are those the writer passed, not the new value.
class PreferencesListener
{
public:
    virtual ~PreferencesListener() = default;

    virtual void attributeChanged (const juce::String& /*section*/, const juce::String& /*parameter*/,
                                   const juce::String& /*attribute*/) {}
};
} // namespace Riffolo
