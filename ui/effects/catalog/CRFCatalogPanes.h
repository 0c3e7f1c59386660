/*
 * Supplies the fixed-size grids behind the catalog panes: a table built at compile time says which
 * value each cell holds, and a shared template answers the base pane's questions about geometry,
 * size and cell values from it. A concrete pane only picks its kind, grid size, number of used
 * cells and picture record. The template keeps references to static members of the pane classes,
 * so no pane owns or copies its table.
 */
#pragma once

#include "ui/effects/catalog/CRFCatalogBasePane.h"

#include <array>

namespace Catalog
{
// Cells numbered down each column, then across: the cell in row r and column c holds c × rows + r
// while that is below the number of cells used, -1 after.
template <int Rows, int Columns, int Used>
constexpr std::array<tagCatalogCellAttributes, (size_t) (Rows * Columns)> MakeCellTable()
{
    // The braces are needed: before C++20 a constexpr function may not leave a variable
    // uninitialised.
    std::array<tagCatalogCellAttributes, (size_t) (Rows * Columns)> cells {};
    // Storage runs along rows while values run down columns. With 4 rows, 5 columns and 18 used,
    // row 1, column 2 gets 2 × 4 + 1 = 9 at index 7; row 2, column 4 would get 18, which is not
    // below 18, and holds -1.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            cells[(size_t) (r * Columns + c)].value = c * Rows + r < Used ? c * Rows + r : -1;
    return cells;
}

// The cell outside every grid.
extern const tagCatalogCellAttributes kNoCell;

// A pane of a fixed grid: the four operations over the pane class's own record and table.
template <int Rows, int Columns>
class GridPane : public CRFCatalogBasePane
{
public:
    using CellTable = std::array<tagCatalogCellAttributes, (size_t) (Rows * Columns)>;

    // Only binds references, so both arguments must outlive the pane. The pane classes pass static
    // members, which exist before the pane itself is constructed.
    GridPane (int kind, const tagCatalogAttributes& attributes, const CellTable& cells)
        : CRFCatalogBasePane (kind), m_rAttributes (attributes), m_rCells (cells)
    {
    }

    const tagCatalogAttributes& getCatalogTypeAttrs() const override { return m_rAttributes; }
    const tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override
    {
        // Tested before the index is formed: column 5 of a 4 by 5 grid would otherwise land on the
        // first cell of the next row.
        if (row < 0 || column < 0 || row >= Rows || column >= Columns)
            return kNoCell;
        return m_rCells[(size_t) (row * Columns + column)];
    }
    int getNumRows() const override { return Rows; }
    int getNumColumns() const override { return Columns; }

private:
    const tagCatalogAttributes& m_rAttributes;
    const CellTable& m_rCells;
};
} // namespace Catalog

// Kinds 0 and 1: the first pedal's catalog, or the second's when the argument is non-zero.
class CRFCatalogPedalPane : public Catalog::GridPane<4, 5>
{
public:
    explicit CRFCatalogPedalPane (int pedal) : GridPane (pedal != 0 ? 1 : 0, m_attributes, m_cellAttributes) {}

    static const Catalog::tagCatalogAttributes m_attributes;
    static constexpr auto m_cellAttributes = Catalog::MakeCellTable<4, 5, 18>();
};

class CRFCatalogCombiPane : public Catalog::GridPane<4, 5>
{
public:
    CRFCatalogCombiPane() : GridPane (2, m_attributes, m_cellAttributes) {}

    static const Catalog::tagCatalogAttributes m_attributes;
    static constexpr auto m_cellAttributes = Catalog::MakeCellTable<4, 5, 20>();
};

class CRFCatalogAmpPane : public Catalog::GridPane<4, 5>
{
public:
    CRFCatalogAmpPane() : GridPane (3, m_attributes, m_cellAttributes) {}

    static const Catalog::tagCatalogAttributes m_attributes;
    static constexpr auto m_cellAttributes = Catalog::MakeCellTable<4, 5, 19>();
};

class CRFCatalogCabPane : public Catalog::GridPane<3, 4>
{
public:
    CRFCatalogCabPane() : GridPane (4, sm_amCatalogTypeAttrs, sm_amCatalogCellAttrs) {}

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 4, 12>();
};

class CRFCatalogModPane : public Catalog::GridPane<3, 4>
{
public:
    CRFCatalogModPane() : GridPane (5, sm_amCatalogTypeAttrs, sm_amCatalogCellAttrs) {}

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 4, 12>();
};

class CRFCatalogDelayPane : public Catalog::GridPane<3, 4>
{
public:
    CRFCatalogDelayPane() : GridPane (6, sm_amCatalogTypeAttrs, sm_amCatalogCellAttrs) {}

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    // One cell stays empty: row 2, column 3 would be 3 × 3 + 2 = 11, so it holds -1.
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 4, 11>();
};

class CRFCatalogReverbPane : public Catalog::GridPane<3, 5>
{
public:
    CRFCatalogReverbPane() : GridPane (7, sm_amCatalogTypeAttrs, sm_amCatalogCellAttrs) {}

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 5, 15>();
};
