/*
 * Hands tests plain pointers to the controls that the model selector holds in smart pointers.
 * Ownership stays with the selector, so callers must not delete them, and a control that does not
 * exist comes back as null.
 */
#pragma once

#include "ui/effects/EffectModelSelector.h"

namespace Riffolo
{
// Reaches the model selector's name label and buttons.
struct EffectModelSelectorTestAccess
{
    static CRFLabel* label (EffectModelSelector& s) { return s.m_pLabel.get(); }
    static CRFTextButton* powerButton (EffectModelSelector& s) { return s.m_pPower.get(); }
    static CRFTextButton* catalogButton (EffectModelSelector& s) { return s.m_pCatalog.get(); }
    static CRFTextButton* prevButton (EffectModelSelector& s) { return s.m_pPrev.get(); }
    static CRFTextButton* nextButton (EffectModelSelector& s) { return s.m_pNext.get(); }
};
} // namespace Riffolo
