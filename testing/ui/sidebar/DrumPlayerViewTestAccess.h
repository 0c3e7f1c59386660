#pragma once

#include "ui/sidebar/DrumPlayerView.h"

// Reaches the drum player view's level slider and pattern button.
struct DrumPlayerViewTestAccess
{
    static CRFSlider* levelSlider (DrumPlayerView& v) { return v.m_pLevelSlider.get(); }
    static CRFTextButton* patternButton (DrumPlayerView& v) { return v.m_pPatternButton.get(); }
};
