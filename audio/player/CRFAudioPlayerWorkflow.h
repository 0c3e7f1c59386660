#pragma once

#include <juce_core/juce_core.h>

// Where the song player reports workflow events ("PlayerReachEOF"); the application implements it
// over the GUI manager's task dispatcher. Called on the message thread.
class CRFAudioPlayerWorkflow
{
public:
    virtual ~CRFAudioPlayerWorkflow() = default;

    virtual void pushNotifyStateUpdated (const juce::String& event) = 0;
};
