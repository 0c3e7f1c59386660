#pragma once

#include "ui/effects/EffectEditView.h"

namespace Riffolo
{
// Reaches the pane the effect edit view shows (null when none).
struct EffectEditViewTestAccess
{
    static juce::Component* currentPane (EffectEditView& v) { return v.m_pCurrentPane; }
};
} // namespace Riffolo
