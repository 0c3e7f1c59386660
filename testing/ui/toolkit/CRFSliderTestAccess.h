#pragma once

#include "ui/toolkit/CRFSlider.h"

// Reads whether a slider drags by velocity.
struct CRFSliderTestAccess
{
    static bool isVelocityMode (CRFSlider& v) { return v.m_bVelocityMode; }
};
