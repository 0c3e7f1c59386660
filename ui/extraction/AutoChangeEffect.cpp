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
const AutoChangeLaneKind kEffectLane { "Effect",
                                        "ListIconEffect",
                                        { "MarkerIconEffect1", "MarkerIconEffect2", "MarkerIconEffect3", "MarkerIconEffect4",
                                          "MarkerIconEffect5" },
                                        &tagRFSeqData::EffectID,
                                        &tagRFSeqData::effectItem,
                                        &tagRFSeqData::VuskID,
                                        &tagRFSeqData::vuskItem };
} // namespace

AutoChangeEffect::AutoChangeEffect() : AutoChangeLane (kEffectLane) {}

AutoChangeEffect::~AutoChangeEffect() = default;

CRFItemData* AutoChangeEffect::getProgram()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects != nullptr ? static_cast<CRFItemData*> (effects->GetGuitarProgram (true)) : nullptr;
}

bool AutoChangeEffect::isInteredtedInXml (juce::XmlElement* item)
{
    if (item == nullptr)
        return false;
    const auto type = item->getStringAttribute ("Type");
    return type == "Effect" || type == "EffectEx" || type == LibItemAttrTypeEffect300;
}

void AutoChangeEffect::setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->SetSeqEffectID (m_pPlayer->GetSeqDataIndex (entryID), itemID);
}

void AutoChangeEffect::addSeqData (double time, const juce::Uuid& itemID)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->AddSeqData (time, itemID, juce::Uuid::null(), 0, 0, false, true);
}

bool AutoChangeEffect::alertSnap()
{
    return DialogManager::alertAutoChangeSnapEffect();
}
} // namespace Riffolo
