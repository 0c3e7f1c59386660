/*
 * Moves a part-extraction program between its XML element and plain fields. Extract() fills the
 * fields once and keeps a copy of the parameters, isProgramEdited() compares against that copy,
 * and SyncData() writes the fields back. SyncData() leaves the copy alone, so an edited program
 * still counts as edited after it.
 */
#include "engine/CRFPSRProgramItem.h"

#include "base/CHVLNumber.h"
#include "engine/CRFProgramXmlNumbers.h"

namespace
{
// Indexed by the ItemType codes, so the order must follow the enum.
const char* const kTypeNames[] { "PSR", "PSR_200", "PSR_300" };
} // namespace

bool CRFPSRProgramItem::Extract()
{
    const auto* xml = GetProgramXml();
    if (extracted || xml == nullptr)
        return false;
    extracted = true;

    params.assign ((size_t) kNumParams, 0.0);
    // Attribute names count from 1: params[0] is "Param1" and params[8] is "Param9". A missing
    // attribute leaves 0.0.
    for (int k = 0; k < kNumParams; ++k)
        if (const auto name = "Param" + juce::String (k + 1); xml->hasAttribute (name))
            params[(size_t) k] = CHVLNumber::ReadDoubleAttribute (*xml, name);

    instrument = CHVLNumber::ReadIntAttribute (*xml, "Instrument");
    position = CHVLNumber::ReadIntAttribute (*xml, "Position");
    loHiBoost = (double) CHVLNumber::ReadIntAttribute (*xml, "LoHiBoost");

    savedParams = params;
    return true;
}

void CRFPSRProgramItem::SyncData()
{
    auto* xml = GetProgramXml();
    // Before Extract() the fields hold only their defaults, which would overwrite the stored
    // values.
    if (xml == nullptr || ! extracted)
        return;

    for (int k = 0; k < kNumParams && k < (int) params.size(); ++k)
        SetRealAttribute (*xml, "Param" + juce::String (k + 1), params[(size_t) k]);

    xml->setAttribute ("Instrument", instrument);
    xml->setAttribute ("Position", position);
    SetRealAttribute (*xml, "LoHiBoost", loHiBoost);
}

bool CRFPSRProgramItem::isProgramEdited()
{
    previousEdited = edited;
    // Only the parameters are compared; a new instrument, position or boost does not count as an
    // edit.
    edited = params.size() != savedParams.size();
    for (size_t k = 0; ! edited && k < params.size(); ++k)
        edited = ! (params[k] == savedParams[k]);
    return edited;
}

void CRFPSRProgramItem::setItemType (int code)
{
    if (auto* xml = GetProgramXml())
        xml->setAttribute ("Type", code >= kTypePSR && code <= kTypePSR300 ? kTypeNames[code] : "");
}

int CRFPSRProgramItem::getItemType() const
{
    const auto* xml = GetProgramXml();
    const auto type = xml != nullptr ? xml->getStringAttribute ("Type") : juce::String();
    return type == "PSR_200" ? kTypePSR200 : type == "PSR_300" ? kTypePSR300 : kTypePSR;
}
