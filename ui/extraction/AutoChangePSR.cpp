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
const AutoChangeLaneKind kPSRLane { "PSR",
                                     "ListIconPSR",
                                     { "MarkerIconPSR1", "MarkerIconPSR2", "MarkerIconPSR3", "MarkerIconPSR4", "MarkerIconPSR5" },
                                     &tagRFSeqData::VuskID,
                                     &tagRFSeqData::vuskItem,
                                     &tagRFSeqData::EffectID,
                                     &tagRFSeqData::effectItem };
} // namespace

AutoChangePSR::AutoChangePSR() : AutoChangeLane (kPSRLane) {}

AutoChangePSR::~AutoChangePSR() = default;

CRFItemData* AutoChangePSR::getProgram()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects != nullptr ? static_cast<CRFItemData*> (effects->GetPSRProgram (true)) : nullptr;
}

bool AutoChangePSR::isInteredtedInXml (juce::XmlElement* item)
{
    if (item == nullptr)
        return false;
    const auto type = item->getStringAttribute ("Type");
    return type == "PSR" || type == "PSR_200" || type == LibItemAttrTypePSR300 || type == "Vusk";
}

void AutoChangePSR::setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->SetSeqVuskID (m_pPlayer->GetSeqDataIndex (entryID), itemID);
}

void AutoChangePSR::addSeqData (double time, const juce::Uuid& itemID)
{
    if (m_pPlayer == nullptr)
        return;
    // The entry records whether part extraction was on when it was placed.
    auto* effects = CRFEffectManager::GetInstance();
    const int onOff = effects != nullptr && effects->IsPSRBypassed() ? 2 : 1;
    m_pPlayer->AddSeqData (time, juce::Uuid::null(), itemID, onOff, 0, false, true);
}

bool AutoChangePSR::alertSnap()
{
    return DialogManager::alertAutoChangeSnapPSR();
}
} // namespace Riffolo
