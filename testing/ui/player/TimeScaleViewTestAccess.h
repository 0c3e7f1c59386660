#pragma once

#include "ui/player/TimeScaleView.h"

namespace Riffolo
{
// Reads where the ruler's first label starts.
struct TimeScaleViewTestAccess
{
    static int labelStart (const TimeScaleView& v) { return v.m_iLabelStart; }
};
} // namespace Riffolo
