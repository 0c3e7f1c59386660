#pragma once

#include "ui/effects/EffectEditView.h"
#include "ui/effects/EffectToolbarView.h"
#include "ui/effects/EffectView.h"

namespace Riffolo
{
// Reaches the effect view's toolbar and separator.
struct EffectViewTestAccess
{
    static EffectToolbarView* toolbar (EffectView& v) { return dynamic_cast<EffectToolbarView*> (v.m_apViews[0]); }
    static SeparatorView* separator (EffectView& v) { return dynamic_cast<SeparatorView*> (v.m_apViews[2]); }
};
} // namespace Riffolo
