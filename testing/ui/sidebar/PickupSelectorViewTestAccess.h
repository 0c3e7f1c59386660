#pragma once

#include "ui/sidebar/PickupSelectorView.h"

// Reaches the pickup view's power button and tone slider.
struct PickupSelectorViewTestAccess
{
    static CRFTextButton* powerButton (PickupSelectorView& v) { return v.m_pPowerButton.get(); }
    static CRFSlider* toneSlider (PickupSelectorView& v) { return v.m_pToneSlider.get(); }
};

// Reaches the pickup type selector's label, menu, type and the face it draws.
struct PickupTypeSelectorTestAccess
{
    static CRFLabel* label (PickupTypeSelector& s) { return s.m_pLabel.get(); }
    static const juce::PopupMenu& menu (PickupTypeSelector& s) { return s.m_menu; }
    static int type (PickupTypeSelector& s) { return s.getType(); }
    static const juce::Image* shownFace (PickupTypeSelector& s) { return s.getShownFace(); }
};
