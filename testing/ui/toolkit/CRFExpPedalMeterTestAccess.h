#pragma once

#include "ui/toolkit/CRFImageComponents.h"

// Reads how many LEDs the pedal meter lights.
struct CRFExpPedalMeterTestAccess
{
    static int ledCount (CRFExpPedalMeter& v) { return v.m_iLeds; }
};
