#pragma once

#include "ui/core/DragValueEditLabel.h"

// The number of decimals the label derived from its interval.
struct DragValueEditLabelTestAccess
{
    static int decimals (DragValueEditLabel& l) { return l.m_iDecimals; }
};
