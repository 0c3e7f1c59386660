/*
 * Gives tests copies of a list label's two editing flags and its timer state, leaving the label
 * unchanged.
 */
#pragma once

#include "ui/toolkit/CRFListItemLabel.h"

// Reads a list label's editing state.
struct CRFListItemLabelTestAccess
{
    static bool isEditPending (CRFListItemLabel& v) { return v.m_bEditPending; }
    static bool isEditing (CRFListItemLabel& v) { return v.m_bEditing; }
    static bool isEditTimerRunning (CRFListItemLabel& v) { return v.isTimerRunning(); }
};
