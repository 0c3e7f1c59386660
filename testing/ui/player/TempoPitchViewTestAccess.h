#pragma once

#include "ui/player/TempoPitchEditHolder.h"
#include "ui/player/TempoPitchView.h"

namespace Riffolo
{
// Reaches the tempo and pitch selectors, an editor's value label and its remembered ratio.
struct TempoPitchViewTestAccess
{
    static CRFTextButton& selector (TempoPitchView& v, int index) { return *v.m_apSelectors[index]; }
};

struct TempoPitchEditHolderTestAccess
{
    static DragValueEditLabel& valueLabel (TempoPitchEditHolder& e) { return *e.m_pValueLabel; }
    static double rememberedRatio (const TempoPitchEditHolder& e) { return e.m_dRememberedRatio; }
};
} // namespace Riffolo
