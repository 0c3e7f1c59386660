#pragma once

#include "ui/extraction/AutoChange.h"

namespace Riffolo
{
// The lane of part-extraction programs: it shows the entries that carry only such a program and snaps to the
// entries of the other lane. Message thread only.
class AutoChangePSR : public AutoChange
{
public:
    static const char* const m_imageNames[5];

    AutoChangePSR();
    ~AutoChangePSR() override;

    CRFItemData* getProgram() override;
    juce::String getProgramName (Marker*) override;
    CRFItemData* getItem (Marker*) override;
    juce::String getType() override { return "PSR"; }
    juce::Image getImage (int colour) override;
    int getNumImages() override { return (int) m_aImages.size(); }
    bool isInterested (Marker*) override;
    bool isInterestedInSnap (Marker*) override;
    bool isInteredtedInXml (juce::XmlElement*) override;
    void setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID) override;
    void addSeqData (double time, const juce::Uuid& itemID) override;
    bool alertSnap() override;
    juce::String getMouseCursorName() override { return "ListIconPSR"; }

private:
    std::array<juce::Image, 5> m_aImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoChangePSR)
};
} // namespace Riffolo
