#pragma once

#include "ui/toolkit/CRFLookAndFeel.h"

// Reaches the look-and-feel's control colour sets and its toggle and footer pictures.
struct CRFLookAndFeelTestAccess
{
    static const std::vector<std::unique_ptr<Riffolo::ControlColourSet>>& controlColourSets (CRFLookAndFeel& v)
    {
        return v.m_apColourSets;
    }
    static const juce::Image& toggleImage (CRFLookAndFeel& v) { return v.m_imgToggle; }
    static const juce::Image& footerImage (CRFLookAndFeel& v) { return v.m_imgFooter; }
};
