/*
 * Lets tests read a body pane's controls and picture directly, with each index passed on unchecked
 * to the pane's own arrays.
 */
#pragma once

#include "ui/effects/CRFFXEffectBodyPane.h"

// Reaches the body pane's controls and its picture.
struct CRFFXEffectBodyPaneTestAccess
{
    static CRFKnob* knob (CRFFXEffectBodyPane& p, int i) { return p.m_apKnobs[i]; }
    static CRFSlider* slider (CRFFXEffectBodyPane& p, int i) { return p.m_apSliders[i]; }
    static CRFTextButton* paramButton (CRFFXEffectBodyPane& p, int i) { return p.m_apParamButtons[i]; }
    static CRFTextButton* bypassButton (CRFFXEffectBodyPane& p, int i) { return p.m_apBypassButtons[i]; }
    // Returned by reference without a copy, so it must not outlive the pane.
    static const juce::Image& background (CRFFXEffectBodyPane& p) { return p.m_Background; }
};
