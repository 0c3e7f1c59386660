#pragma once

#include "ui/toolkit/Tooltip.h"

// Reads the component a tooltip was forced to and whether its delay started.
struct TooltipTestAccess
{
    static juce::Component* forcedComponent (Tooltip& v) { return v.m_pForcedComponent; }
    static bool isDelayStarted (Tooltip& v) { return v.m_bDelayStarted; }
};
