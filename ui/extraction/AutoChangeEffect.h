#pragma once

#include "ui/extraction/AutoChangeLane.h"

namespace Riffolo
{
// The lane of effect programs (the guitar chain's programs): it shows the entries that carry only such a program and snaps to the
// entries of the other lane. Message thread only.
class AutoChangeEffect : public AutoChangeLane
{
public:
    AutoChangeEffect();
    ~AutoChangeEffect() override;

    CRFItemData* getProgram() override;
    bool isInteredtedInXml (juce::XmlElement*) override;
    void setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID) override;
    void addSeqData (double time, const juce::Uuid& itemID) override;
    bool alertSnap() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoChangeEffect)
};
} // namespace Riffolo
