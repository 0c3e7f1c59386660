#pragma once

#include "audio/player/tagRFSeqData.h"
#include "ui/extraction/AutoChange.h"

#include <array>

namespace Riffolo
{
// What sets one program lane apart from the other: its type, its pictures and which program of a
// song entry it owns.
struct AutoChangeLaneKind
{
    const char* type;
    const char* mouseCursor;
    std::array<const char*, 5> markerImages;
    juce::Uuid tagRFSeqData::*ownID;
    CRFItemData* tagRFSeqData::*ownItem;
    juce::Uuid tagRFSeqData::*otherID;
    CRFItemData* tagRFSeqData::*otherItem;
};

// A lane of one kind of program: it shows the entries that carry only its program and snaps to
// the entries that carry only the other lane's. Message thread only.
class AutoChangeLane : public AutoChange
{
public:
    explicit AutoChangeLane (const AutoChangeLaneKind& kind);
    ~AutoChangeLane() override;

    juce::String getProgramName (Marker*) override;
    CRFItemData* getItem (Marker*) override;
    juce::String getType() override { return m_kind.type; }
    juce::Image getImage (int colour) override;
    int getNumImages() override { return (int) m_aImages.size(); }
    bool isInterested (Marker*) override;
    bool isInterestedInSnap (Marker*) override;
    juce::String getMouseCursorName() override { return m_kind.mouseCursor; }

private:
    const AutoChangeLaneKind& m_kind;
    std::array<juce::Image, 5> m_aImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoChangeLane)
};
} // namespace Riffolo
