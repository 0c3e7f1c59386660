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
    std::array<tagCatalogCellAttributes, (size_t) (Rows * Columns)> cells {};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            cells[(size_t) (r * Columns + c)].value = c * Rows + r < Used ? c * Rows + r : -1;
    return cells;
}
} // namespace Catalog

// Kinds 0 and 1: the first pedal's catalog, or the second's when the argument is non-zero.
class CRFCatalogPedalPane : public CRFCatalogBasePane
{
public:
    explicit CRFCatalogPedalPane (int pedal) : CRFCatalogBasePane (pedal != 0 ? 1 : 0) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return m_attributes; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 4; }
    int getNumColumns() const override { return 5; }

    static const Catalog::tagCatalogAttributes m_attributes;
    static constexpr auto m_cellAttributes = Catalog::MakeCellTable<4, 5, 18>();
};

class CRFCatalogCombiPane : public CRFCatalogBasePane
{
public:
    CRFCatalogCombiPane() : CRFCatalogBasePane (2) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return m_attributes; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 4; }
    int getNumColumns() const override { return 5; }

    static const Catalog::tagCatalogAttributes m_attributes;
    static constexpr auto m_cellAttributes = Catalog::MakeCellTable<4, 5, 20>();
};

class CRFCatalogAmpPane : public CRFCatalogBasePane
{
public:
    CRFCatalogAmpPane() : CRFCatalogBasePane (3) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return m_attributes; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 4; }
    int getNumColumns() const override { return 5; }

    static const Catalog::tagCatalogAttributes m_attributes;
    static constexpr auto m_cellAttributes = Catalog::MakeCellTable<4, 5, 19>();
};

class CRFCatalogCabPane : public CRFCatalogBasePane
{
public:
    CRFCatalogCabPane() : CRFCatalogBasePane (4) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return sm_amCatalogTypeAttrs; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 3; }
    int getNumColumns() const override { return 4; }

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 4, 12>();
};

class CRFCatalogModPane : public CRFCatalogBasePane
{
public:
    CRFCatalogModPane() : CRFCatalogBasePane (5) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return sm_amCatalogTypeAttrs; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 3; }
    int getNumColumns() const override { return 4; }

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 4, 12>();
};

class CRFCatalogDelayPane : public CRFCatalogBasePane
{
public:
    CRFCatalogDelayPane() : CRFCatalogBasePane (6) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return sm_amCatalogTypeAttrs; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 3; }
    int getNumColumns() const override { return 4; }

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 4, 11>();
};

class CRFCatalogReverbPane : public CRFCatalogBasePane
{
public:
    CRFCatalogReverbPane() : CRFCatalogBasePane (7) {}
    const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const override { return sm_amCatalogTypeAttrs; }
    const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const override;
    int getNumRows() const override { return 3; }
    int getNumColumns() const override { return 5; }

    static const Catalog::tagCatalogAttributes sm_amCatalogTypeAttrs;
    static constexpr auto sm_amCatalogCellAttrs = Catalog::MakeCellTable<3, 5, 15>();
};
