#pragma once

#include <juce_events/juce_events.h>

// The message posted to the message thread: a number, two further integers and a pointer.
class CHVLMessage : public juce::Message
{
public:
    CHVLMessage (int nMessage, int nParam1, int nParam2, void* pParam) noexcept
        : m_nMessage (nMessage), m_nParam1 (nParam1), m_nParam2 (nParam2), m_pParam (pParam) {}

    int m_nMessage;
    int m_nParam1;
    int m_nParam2;
    void* m_pParam;
};
