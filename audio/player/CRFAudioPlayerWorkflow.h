#pragma once

#include <juce_core/juce_core.h>

// Where the song player reports workflow events ("PlayerReachEOF") and its one alert; the application implements it
// over the GUI manager's task dispatcher. Called on the message thread.
class CRFAudioPlayerWorkflow
{
public:
    virtual ~CRFAudioPlayerWorkflow() = default;

    virtual void pushNotifyStateUpdated (const juce::String& event) = 0;
    // A marker's guitar program was refused by the effect chain.
    virtual void alertItemNotCompatible() {}
};
