#pragma once

#include "engine/CRFPSRProgramItem.h"
#include "library/CRFItemData.h"

// A part-extraction program item ("PSR", "PSR_200", "PSR_300"): a library node whose attributes
// carry the program, read and written by the program side it shares with the effect manager.
class CRFPSRData : public CRFItemData,
                   public CRFPSRProgramItem
{
public:
    explicit CRFPSRData (const juce::XmlElement* element)
        : CRFItemData (element)
    {
    }

    explicit CRFPSRData (std::unique_ptr<juce::XmlElement> element)
        : CRFItemData (std::move (element))
    {
    }

    juce::XmlElement* GetProgramXml() const noexcept override { return GetXml(); }
    void RetainProgramItem() noexcept override { Retain(); }
    void ReleaseProgramItem() override { Release(); }
};
