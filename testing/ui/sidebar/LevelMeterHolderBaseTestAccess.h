#pragma once

#include "ui/sidebar/LevelMeterHolder.h"

namespace Riffolo
{
// Reaches a meter group's level knob.
struct LevelMeterHolderBaseTestAccess
{
    static CRFKnob* knob (LevelMeterHolderBase& h) { return h.m_pKnob.get(); }
};
} // namespace Riffolo
