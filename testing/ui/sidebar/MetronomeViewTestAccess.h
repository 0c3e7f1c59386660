/*
 * Gives tests the metronome view's controls together with its tap tempo object, so a test can
 * operate a control and then inspect the result. The view owns them all, and the plain pointers
 * are null for parts that do not exist.
 */
#pragma once

#include "ui/sidebar/MetronomeView.h"

// Reaches the metronome view's fields, buttons, selectors and tap tempo.
struct MetronomeViewTestAccess
{
    static DragValueEditLabel* tempoField (MetronomeView& v) { return v.m_pTempoField.get(); }
    static CRFTextButton* upButton (MetronomeView& v) { return v.m_pUpButton.get(); }
    static CRFTextButton* downButton (MetronomeView& v) { return v.m_pDownButton.get(); }
    static CRFTextButton* tapButton (MetronomeView& v) { return v.m_pTapButton.get(); }
    static CRFTextButton* accentButton (MetronomeView& v) { return v.m_pAccentButton.get(); }
    static CRFSlider* levelSlider (MetronomeView& v) { return v.m_pLevelSlider.get(); }
    static MetronomeBeatSelector* beatSelector (MetronomeView& v) { return v.m_pBeatSelector.get(); }
    static TapTempo* tapTempo (MetronomeView& v) { return v.m_pTapTempo.get(); }
};
