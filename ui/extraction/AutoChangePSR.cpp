#include "ui/extraction/AutoChangePSR.h"

#include "app/RFCommon.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFPSRData.h"
#include "ui/core/DialogManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
const char* const AutoChangePSR::m_imageNames[5] = { "MarkerIconPSR1", "MarkerIconPSR2", "MarkerIconPSR3",
                                                        "MarkerIconPSR4", "MarkerIconPSR5" };

AutoChangePSR::AutoChangePSR()
{
    for (size_t i = 0; i < m_aImages.size(); ++i)
        m_aImages[i] = Riffolo::Picture::Load (m_imageNames[i]);
}

AutoChangePSR::~AutoChangePSR() = default;

CRFItemData* AutoChangePSR::getProgram()
{
    auto* effects = CRFEffectManager::GetInstance();
    return effects != nullptr ? static_cast<CRFItemData*> (effects->GetPSRProgram (true)) : nullptr;
}

juce::String AutoChangePSR::getProgramName (Marker* marker)
{
    tagRFSeqData entry;
    if (! getEntry (marker, entry))
        return {};
    return entry.vuskItem != nullptr ? entry.vuskItem->GetName (true) : juce::String ("No Assign ");
}

CRFItemData* AutoChangePSR::getItem (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) ? entry.vuskItem : nullptr;
}

juce::Image AutoChangePSR::getImage (int colour)
{
    return juce::isPositiveAndBelow (colour, (int) m_aImages.size()) ? m_aImages[(size_t) colour] : juce::Image();
}

bool AutoChangePSR::isInterested (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) && entry.IsOrdinary() && entry.vuskItem != nullptr && entry.effectItem == nullptr;
}

bool AutoChangePSR::isInterestedInSnap (Marker* marker)
{
    tagRFSeqData entry;
    return getEntry (marker, entry) && entry.IsOrdinary() && ! entry.EffectID.isNull() && entry.effectItem != nullptr
        && entry.VuskID.isNull() && entry.vuskItem == nullptr;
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
