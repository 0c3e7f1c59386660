#pragma once

#include "ui/sidebar/TunerView.h"

// Reaches the tuner view's meter segments, pitch field and step buttons.
struct TunerViewTestAccess
{
    static juce::ImageComponent* segment (const TunerView& v, int i) { return v.m_apSegments[i]; }
    static DragValueEditLabel* pitchField (TunerView& v) { return v.m_pPitchField.get(); }
    static CRFTextButton* upButton (TunerView& v) { return v.m_pUpButton.get(); }
    static CRFTextButton* downButton (TunerView& v) { return v.m_pDownButton.get(); }
};
