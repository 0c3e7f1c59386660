#pragma once

#include "ui/toolkit/CRFFXModelLabel.h"

// Reaches the menu arrow a model label draws beside its text.
struct CRFFXModelLabelTestAccess
{
    static const juce::Path& arrow (CRFFXModelLabel& v) { return v.m_arrow; }
};
