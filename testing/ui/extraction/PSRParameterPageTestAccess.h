#pragma once

#include "ui/extraction/PSRParameterViews.h"

namespace Riffolo
{
// A parameter page's sliders and the detail page's beam buttons.
struct PSRParameterPageTestAccess
{
    static DummySliderH& getSlider (PSRParameterPage& p, int index) { return *p.m_apSliders[(size_t) index]; }
    static AreaSelector& getAreaSelector (PSRDetailParameterView& p) { return *p.m_pArea; }
};
} // namespace Riffolo
