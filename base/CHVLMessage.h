#pragma once

#include <juce_events/juce_events.h>

// The message any thread posts to the message thread with juce::MessageListener::postMessage: a number,
// two integers and a pointer the message does not own. The framework deletes it after delivery.
class CHVLMessage : public juce::Message
{
public:
    CHVLMessage (int iID, int iParam1, int iParam2, void* pParam) noexcept
        : m_iID (iID), m_iParam1 (iParam1), m_iParam2 (iParam2), m_pParam (pParam)
    {
    }

    ~CHVLMessage() override = default;

    juce::int32 m_iID;
    juce::int32 m_iParam1;
    juce::int32 m_iParam2;
    void* m_pParam;
};
