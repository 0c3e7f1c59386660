#pragma once

#include <juce_core/juce_core.h>

class CRFSeqPlayer;

// Marker list events, raised on the thread that changed the list (the player thread for the
// current marker). Every operation has an empty default.
class CRFSeqPlayerListener
{
public:
    virtual ~CRFSeqPlayerListener() = default;

    virtual void OnRFSeqPlayerCurDataIndexChanged (CRFSeqPlayer*, int, juce::Uuid) {}
    virtual void OnRFSeqPlayerDataAdded (CRFSeqPlayer*, int, juce::Uuid) {}
    virtual void OnRFSeqPlayerDataRemoved (CRFSeqPlayer*, int, juce::Uuid) {}
    virtual void OnRFSeqPlayerDataChanged (CRFSeqPlayer*, int, juce::Uuid) {}
    virtual void OnRFSeqPlayerSelectedDataChanged (CRFSeqPlayer*, int, juce::Uuid) {}
};
