#pragma once

#include "ui/toolkit/CRFKnob.h"

// Reads whether a knob drags finely.
struct CRFKnobTestAccess
{
    static bool isFineDragging (CRFKnob& v) { return v.m_bFineDrag; }
};
