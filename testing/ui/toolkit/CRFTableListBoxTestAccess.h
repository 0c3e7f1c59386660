#pragma once

#include "ui/toolkit/CRFTableListBox.h"

// Reads a table's drag-over state and its scroll zones' step and delay.
struct CRFTableListBoxTestAccess
{
    static bool isDragOver (CRFTableListBox& v) { return v.m_bDragOver; }
    static double scrollStep (CRFTableListBox& v) { return v.m_dScrollStep; }
    static double scrollDelay (CRFTableListBox& v) { return v.m_dScrollDelay; }
};
