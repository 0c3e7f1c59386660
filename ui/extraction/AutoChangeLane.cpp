/*
 * Answers the questions of the marker lane by reading song entries through the member pointers of
 * a kind table. Each query copies the marker's entry afresh, so no program state is kept here;
 * edits go to the player. The table is held by reference and must outlive the lane.
 */
#include "ui/extraction/AutoChangeLane.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFItemData.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
AutoChangeLane::AutoChangeLane (const AutoChangeLaneKind& kind) : m_kind (kind)
{
    for (size_t i = 0; i < m_aImages.size(); ++i)
        m_aImages[i] = Riffolo::Picture::Load (m_kind.markerImages[i]);
}

AutoChangeLane::~AutoChangeLane() = default;

juce::String AutoChangeLane::getProgramName (Marker* marker)
{
    tagRFSeqData entry;
    if (! getEntry (marker, entry))
        return {};
    auto* item = entry.*m_kind.ownItem;
    // A marker without an entry gives an empty name; an entry without a resolved item gives the
    // placeholder.
    return item != nullptr ? item->GetName (true) : juce::String ("No Assign ");
}

CRFItemData* AutoChangeLane::getItem (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) ? entry.*m_kind.ownItem : nullptr;
}

juce::Image AutoChangeLane::getImage (int colour)
{
    // Colours 0 to 4 have a picture; -1 or 5 gives a null image.
    return juce::isPositiveAndBelow (colour, (int) m_aImages.size()) ? m_aImages[(size_t) colour] : juce::Image();
}

bool AutoChangeLane::isInterested (Marker* marker)
{
    tagRFSeqData entry;
    // An entry that carries both programs fails here and in the snap test, so neither lane shows
    // it or snaps to it.
    return getEntry (marker, entry) && entry.IsOrdinary() && entry.*m_kind.ownItem != nullptr
        && entry.*m_kind.otherItem == nullptr;
}

bool AutoChangeLane::isInterestedInSnap (Marker* marker)
{
    tagRFSeqData entry;
    // The ID is tested as well as the item: an entry that names an own program whose item is null
    // is no snap target.
    return getEntry (marker, entry) && entry.IsOrdinary() && (entry.*m_kind.ownID).isNull()
        && entry.*m_kind.ownItem == nullptr && ! (entry.*m_kind.otherID).isNull() && entry.*m_kind.otherItem != nullptr;
}

bool AutoChangeLane::isInteredtedInXml (juce::XmlElement* item)
{
    if (item == nullptr)
        return false;
    const auto type = item->getStringAttribute ("Type");
    for (const auto* taken : m_kind.itemTypes)
        if (taken == nullptr)
            break;
        else if (type == taken)
            return true;
    return false;
}

void AutoChangeLane::setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID)
{
    // The player's setter takes an index, so the entry's ID is looked up at the moment of the
    // edit.
    if (m_pPlayer != nullptr)
        (m_pPlayer->*m_kind.setEntryItem) (m_pPlayer->GetSeqDataIndex (entryID), itemID);
}

void AutoChangeLane::addSeqData (double time, const juce::Uuid& itemID)
{
    if (m_pPlayer != nullptr)
        m_kind.addEntry (*m_pPlayer, time, itemID);
}
} // namespace Riffolo
