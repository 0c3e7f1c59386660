/*
 * Gives tests a catalog pane's cells, switches and selection through static functions that keep no
 * state and look everything up afresh on each call.
 */
#pragma once

#include "ui/effects/catalog/CRFCatalogBasePane.h"

// Reaches a catalog pane's cells, switches and selection.
struct CRFCatalogBasePaneTestAccess
{
    static CRFCatalogCell* cell (CRFCatalogBasePane& p, int row, int column) { return p.getCell (row, column); }
    // The index counts from 0 and is not checked here, so the caller must keep it in range.
    static CRFTextButton* switchButton (CRFCatalogBasePane& p, int index) { return p.m_apSwitchButtons[(size_t) index].get(); }
    static int selectedRow (CRFCatalogBasePane& p) { return p.m_iSelectedRow; }
    static int selectedColumn (CRFCatalogBasePane& p) { return p.m_iSelectedColumn; }
};
