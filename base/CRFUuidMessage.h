#pragma once

#include "base/CHVLMessage.h"

// A CHVLMessage about one item, list or song, named by its identifier.
class CRFUuidMessage : public CHVLMessage
{
public:
    CRFUuidMessage (const juce::Uuid& uuid, int iID, int iParam1, int iParam2, void* pParam) noexcept
        : CHVLMessage (iID, iParam1, iParam2, pParam), m_uuid (uuid)
    {
    }

    juce::Uuid GetUuid() const noexcept { return m_uuid; }

private:
    juce::Uuid m_uuid;
};
