#pragma once

#include "ui/effects/EffectModelSelector.h"

namespace Riffolo
{
// Reaches the model selector's previous-model button.
struct EffectModelSelectorTestAccess
{
    static CRFTextButton* prevButton (EffectModelSelector& s) { return s.m_pPrev.get(); }
};
} // namespace Riffolo
