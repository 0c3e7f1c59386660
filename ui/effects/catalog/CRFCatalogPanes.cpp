#include "ui/effects/catalog/CRFCatalogPanes.h"

namespace
{
const Catalog::tagCatalogCellAttributes kNoCell { -1 };

template <typename Table>
const Catalog::tagCatalogCellAttributes& cellOf (const Table& table, int row, int column, int rows, int columns)
{
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return kNoCell;
    return table[(size_t) (row * columns + column)];
}
} // namespace

const Catalog::tagCatalogAttributes CRFCatalogPedalPane::m_attributes { "CatalogPedal", 0, 1, 154, 53 };
const Catalog::tagCatalogAttributes CRFCatalogCombiPane::m_attributes { "CatalogCombination", 0, 26, 154, 47 };
const Catalog::tagCatalogAttributes CRFCatalogAmpPane::m_attributes { "CatalogAmp", 0, 26, 154, 47 };
const Catalog::tagCatalogAttributes CRFCatalogCabPane::sm_amCatalogTypeAttrs { "CatalogCabinet", 1, 26, 192, 63 };
const Catalog::tagCatalogAttributes CRFCatalogModPane::sm_amCatalogTypeAttrs { "CatalogModulation", 1, 1, 192, 71 };
const Catalog::tagCatalogAttributes CRFCatalogDelayPane::sm_amCatalogTypeAttrs { "CatalogDelay", 1, 1, 192, 71 };
const Catalog::tagCatalogAttributes CRFCatalogReverbPane::sm_amCatalogTypeAttrs { "CatalogReverb", 0, 1, 154, 71 };

const Catalog::tagCatalogCellAttributes& CRFCatalogPedalPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (m_cellAttributes, row, column, getNumRows(), getNumColumns());
}

const Catalog::tagCatalogCellAttributes& CRFCatalogCombiPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (m_cellAttributes, row, column, getNumRows(), getNumColumns());
}

const Catalog::tagCatalogCellAttributes& CRFCatalogAmpPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (m_cellAttributes, row, column, getNumRows(), getNumColumns());
}

const Catalog::tagCatalogCellAttributes& CRFCatalogCabPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (sm_amCatalogCellAttrs, row, column, getNumRows(), getNumColumns());
}

const Catalog::tagCatalogCellAttributes& CRFCatalogModPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (sm_amCatalogCellAttrs, row, column, getNumRows(), getNumColumns());
}

const Catalog::tagCatalogCellAttributes& CRFCatalogDelayPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (sm_amCatalogCellAttrs, row, column, getNumRows(), getNumColumns());
}

const Catalog::tagCatalogCellAttributes& CRFCatalogReverbPane::getCatalogCellAttrs (int row, int column) const
{
    return cellOf (sm_amCatalogCellAttrs, row, column, getNumRows(), getNumColumns());
}

std::unique_ptr<CRFCatalogBasePane> CRFCatalogBasePane::createForKind (int kind)
{
    switch (kind)
    {
        case 0:
        case 1:  return std::make_unique<CRFCatalogPedalPane> (kind);
        case 2:  return std::make_unique<CRFCatalogCombiPane>();
        case 3:  return std::make_unique<CRFCatalogAmpPane>();
        case 4:  return std::make_unique<CRFCatalogCabPane>();
        case 5:  return std::make_unique<CRFCatalogModPane>();
        case 6:  return std::make_unique<CRFCatalogDelayPane>();
        case 7:  return std::make_unique<CRFCatalogReverbPane>();
        default: return nullptr;
    }
}
