/*
 * Supplies the table that turns the shared lane into the one for guitar programs. The base class
 * calls through it: the member pointers pick this lane's half of a song entry, and the two local
 * functions fetch the current program and add entries. The constructor only hands the table over.
 */
#include "ui/extraction/AutoChangeEffect.h"

#include "app/RFCommon.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"
#include "ui/core/DialogManager.h"

namespace Riffolo
{
namespace
{
CRFItemData* currentProgram()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects != nullptr ? static_cast<CRFItemData*> (effects->GetGuitarProgram (true)) : nullptr;
}

void addEntry (CRFAudioPlayerManager& player, double time, const juce::Uuid& itemID)
{
    // The second ID stays null, so the new entry carries no program of the other lane.
    player.AddSeqData (time, itemID, juce::Uuid::null(), 0, 0, false, true);
}

// Own and other members are swapped in the part-extraction lane's table, so each lane snaps to
// what the other shows.
const AutoChangeLaneKind kEffectLane { "Effect",
                                    "ListIconEffect",
                                    { "MarkerIconEffect1", "MarkerIconEffect2", "MarkerIconEffect3", "MarkerIconEffect4", "MarkerIconEffect5" },
                                    &tagRFSeqData::EffectID,
                                    &tagRFSeqData::effectItem,
                                    &tagRFSeqData::VuskID,
                                    &tagRFSeqData::vuskItem,
                                    { "Effect", "EffectEx", LibItemAttrTypeEffect300, nullptr, nullptr },
                                    currentProgram,
                                    &CRFAudioPlayerManager::SetSeqEffectID,
                                    addEntry,
                                    DialogManager::alertAutoChangeSnapEffect };
} // namespace

AutoChangeEffect::AutoChangeEffect() : AutoChangeLane (kEffectLane) {}
} // namespace Riffolo
