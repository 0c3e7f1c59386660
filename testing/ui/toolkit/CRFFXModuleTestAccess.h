#pragma once

#include "ui/toolkit/CRFFXModule.h"

// Reads the height a module button draws at and its hover and press overlays.
struct CRFFXModuleTestAccess
{
    static int drawHeight (CRFFXModule& v) { return v.m_iDrawHeight; }
    static const juce::Image& hoverOverlay (CRFFXModule& v) { return v.m_imgHover; }
    static const juce::Image& pressOverlay (CRFFXModule& v) { return v.m_imgPress; }
};
