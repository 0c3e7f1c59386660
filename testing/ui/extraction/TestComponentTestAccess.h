/*
 * Gives tests references to the editor panel's child controls by dereferencing the panel's
 * pointers. The controls must therefore exist before a call, as there is no null result to test
 * for.
 */
#pragma once

#include "ui/extraction/InsttypeSelector.h"
#include "ui/extraction/TestComponent.h"

namespace Riffolo
{
// The editor panel's controls.
struct TestComponentTestAccess
{
    // Pictures are numbered from 1 here but stored from 0, so number 1 reads element 0 and number
    // 0 is not valid.
    static PSRInstrumentSelector& getPicture (TestComponent& p, int number) { return *p.m_apPictures[(size_t) (number - 1)]; }
    static MovableField& getMovableField (TestComponent& p) { return *p.m_pField; }
    static ReduceExtractSelector& getReduceExtract (TestComponent& p) { return *p.m_pReduceExtract; }
    static PositionArea& getPositionArea (TestComponent& p) { return *p.m_pArea; }
    static ToggledContainer& getToggledContainer (TestComponent& p) { return *p.m_pToggle; }
    static PSRDetailParameterView& getDetailView (TestComponent& p) { return *p.m_pDetail; }
    static PSREasyParameterView& getEasyView (TestComponent& p) { return *p.m_pEasy; }
    static PSRInstrumentSelectView& getInstrumentSelectView (TestComponent& p) { return *p.m_pSelectView; }
    // The strip belongs to the instrument select view, so it is reached through that view.
    static InsttypeSelector& getTypeStrip (TestComponent& p) { return p.m_pSelectView->m_strip; }
    static DummySliderV& getSpeakerSlider (TestComponent& p, int index) { return *p.m_apSpeakerSliders[(size_t) index]; }
};
} // namespace Riffolo
