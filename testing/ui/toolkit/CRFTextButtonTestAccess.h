#pragma once

#include "ui/toolkit/CRFTextButton.h"

// Reads the row a blinking button shows.
struct CRFTextButtonTestAccess
{
    static int blinkRow (CRFTextButton& v) { return v.m_iBlinkRow; }
};
