#pragma once

#include "audio/player/tagRFSeqData.h"
#include "ui/extraction/AutoChange.h"

class CRFAudioPlayerManager;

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
    // The "Type" attributes of the library items the lane takes; the list ends at a null.
    std::array<const char*, 5> itemTypes;
    // The program that is current, or null.
    CRFItemData* (*currentProgram)();
    // Names the item as the program of the entry at this index.
    void (CRFAudioPlayerManager::*setEntryItem) (int index, const juce::Uuid& itemID);
    // Adds an entry at this time with the item as its program.
    void (*addEntry) (CRFAudioPlayerManager&, double time, const juce::Uuid& itemID);
    // Asks whether to snap onto the other lane's entry.
    bool (*alertSnap)();
};

// A lane of one kind of program: it shows the entries that carry only its program and snaps to
// the entries that carry only the other lane's. Message thread only.
class AutoChangeLane : public AutoChange
{
public:
    explicit AutoChangeLane (const AutoChangeLaneKind& kind);
    ~AutoChangeLane() override;

    CRFItemData* getProgram() override { return m_kind.currentProgram(); }
    juce::String getProgramName (Marker*) override;
    CRFItemData* getItem (Marker*) override;
    juce::String getType() override { return m_kind.type; }
    juce::Image getImage (int colour) override;
    int getNumImages() override { return (int) m_aImages.size(); }
    bool isInterested (Marker*) override;
    bool isInterestedInSnap (Marker*) override;
    bool isInteredtedInXml (juce::XmlElement*) override;
    void setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID) override;
    void addSeqData (double time, const juce::Uuid& itemID) override;
    bool alertSnap() override { return m_kind.alertSnap(); }
    juce::String getMouseCursorName() override { return m_kind.mouseCursor; }

private:
    const AutoChangeLaneKind& m_kind;
    std::array<juce::Image, 5> m_aImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoChangeLane)
};
} // namespace Riffolo
