#include "ui/extraction/AutoChangeEffect.h"

#include "app/RFCommon.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"
#include "ui/core/DialogManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
const char* const AutoChangeEffect::m_imageNames[5] = { "MarkerIconEffect1", "MarkerIconEffect2", "MarkerIconEffect3",
                                                        "MarkerIconEffect4", "MarkerIconEffect5" };

AutoChangeEffect::AutoChangeEffect()
{
    for (size_t i = 0; i < m_aImages.size(); ++i)
        m_aImages[i] = Riffolo::Picture::Load (m_imageNames[i]);
}

AutoChangeEffect::~AutoChangeEffect() = default;

CRFItemData* AutoChangeEffect::getProgram()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects != nullptr ? static_cast<CRFItemData*> (effects->GetGuitarProgram (true)) : nullptr;
}

juce::String AutoChangeEffect::getProgramName (Marker* marker)
{
    tagRFSeqData entry;
    if (! getEntry (marker, entry))
        return {};
    return entry.effectItem != nullptr ? entry.effectItem->GetName (true) : juce::String ("No Assign ");
}

CRFItemData* AutoChangeEffect::getItem (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) ? entry.effectItem : nullptr;
}

juce::Image AutoChangeEffect::getImage (int colour)
{
    return juce::isPositiveAndBelow (colour, (int) m_aImages.size()) ? m_aImages[(size_t) colour] : juce::Image();
}

bool AutoChangeEffect::isInterested (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) && entry.IsOrdinary() && entry.effectItem != nullptr && entry.vuskItem == nullptr;
}

bool AutoChangeEffect::isInterestedInSnap (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) && entry.IsOrdinary() && entry.EffectID.isNull() && entry.effectItem == nullptr
        && ! entry.VuskID.isNull() && entry.vuskItem != nullptr;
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
