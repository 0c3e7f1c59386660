#pragma once

#include "ui/toolkit/CRFModalBasePane.h"

// Reaches the pane a modal base pane holds.
struct CRFModalBasePaneTestAccess
{
    static juce::Component* content (CRFModalBasePane& v) { return v.m_pContent; }
};
