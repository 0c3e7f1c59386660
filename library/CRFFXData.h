#pragma once

#include "engine/CRFFXProgramItem.h"
#include "library/CRFItemData.h"

// A guitar effect program item ("Effect", "EffectEx", "Effect_300"): a library node whose element
// carries the program, read and written by the program side it shares with the effect manager.
class CRFFXData : public CRFItemData,
                  public CRFFXProgramItem
{
public:
    explicit CRFFXData (const juce::XmlElement* element);
    explicit CRFFXData (std::unique_ptr<juce::XmlElement> element);

    juce::XmlElement* GetProgramXml() const noexcept override { return GetXml(); }
    void RetainProgramItem() noexcept override { Retain(); }
    void ReleaseProgramItem() override { Release(); }
};
