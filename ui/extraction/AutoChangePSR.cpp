/*
 * Supplies the table that makes the shared lane handle part-extraction programs. It mirrors the
 * effect lane, with the own and other halves of an entry exchanged. Adding an entry differs too,
 * since the bypass state at that moment is stored with it.
 */
#include "ui/extraction/AutoChangePSR.h"

#include "app/RFCommon.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFPSRData.h"
#include "ui/core/DialogManager.h"

namespace Riffolo
{
namespace
{
CRFItemData* currentProgram()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects != nullptr ? static_cast<CRFItemData*> (effects->GetPSRProgram (true)) : nullptr;
}

void addEntry (CRFAudioPlayerManager& player, double time, const juce::Uuid& itemID)
{
    // The entry records whether part extraction was on when it was placed.
    auto* effects = CRFEffectManager::GetInstance();
    // Bypassed gives 2; running gives 1, and so does a missing effect manager.
    const int onOff = effects != nullptr && effects->IsPSRBypassed() ? 2 : 1;
    // The item goes in the second ID and the first stays null, the reverse of the effect lane.
    player.AddSeqData (time, juce::Uuid::null(), itemID, onOff, 0, false, true);
}

// Four type names leave one slot for the null that ends the list.
const AutoChangeLaneKind kPSRLane { "PSR",
                                    "ListIconPSR",
                                    { "MarkerIconPSR1", "MarkerIconPSR2", "MarkerIconPSR3", "MarkerIconPSR4", "MarkerIconPSR5" },
                                    &tagRFSeqData::VuskID,
                                    &tagRFSeqData::vuskItem,
                                    &tagRFSeqData::EffectID,
                                    &tagRFSeqData::effectItem,
                                    { "PSR", "PSR_200", LibItemAttrTypePSR300, "Vusk", nullptr },
                                    currentProgram,
                                    &CRFAudioPlayerManager::SetSeqVuskID,
                                    addEntry,
                                    DialogManager::alertAutoChangeSnapPSR };
} // namespace

AutoChangePSR::AutoChangePSR() : AutoChangeLane (kPSRLane) {}
} // namespace Riffolo
