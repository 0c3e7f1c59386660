#pragma once

#include "ui/toolkit/CRFTextEditor.h"

// Reads the highlight colour a text editor keeps for its selection.
struct CRFTextEditorTestAccess
{
    static juce::Colour rememberedHighlightColour (CRFTextEditor& v) { return v.m_cHighlight; }
};
