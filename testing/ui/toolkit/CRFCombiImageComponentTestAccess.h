#pragma once

#include "ui/toolkit/CRFImageComponents.h"

// Reads where a combined picture places its two images.
struct CRFCombiImageComponentTestAccess
{
    static juce::Point<int> firstPosition (CRFCombiImageComponent& v) { return v.m_ptFirst; }
    static juce::Point<int> secondPosition (CRFCombiImageComponent& v) { return v.m_ptSecond; }
};
