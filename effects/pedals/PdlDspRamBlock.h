#pragma once

#include "effects/framework/DspRam.h"

#include <cstddef>

// A unit's whole DSP RAM block: the constants and common words, the unit's own area (a struct
// of its words in their fixed order) and the spare words behind it. CDWFXVst::m_pDspRam points
// at afCommon, the first word of the block.
template <typename Area, int SpareWords>
struct TPdlDspRamBlock
{
    float afCommon[DspRam::kUnitAreaWord];
    Area area;
    float afSpare[SpareWords];
};

// The spare words every pedal block ends with (400 bytes).
constexpr int kPdlSpareWords = 100;
