/*
 * Holds the picture names and grid geometry of the catalog panes, and the factory that turns a
 * kind number into a pane. The panes pass these records on by reference, so a record must exist
 * for as long as a pane uses it, which static storage ensures.
 */
#include "ui/effects/catalog/CRFCatalogPanes.h"

const Catalog::tagCatalogCellAttributes Catalog::kNoCell { -1 };

const Catalog::tagCatalogAttributes CRFCatalogPedalPane::m_attributes { "CatalogPedal", 0, 1, 154, 53 };
const Catalog::tagCatalogAttributes CRFCatalogCombiPane::m_attributes { "CatalogCombination", 0, 26, 154, 47 };
const Catalog::tagCatalogAttributes CRFCatalogAmpPane::m_attributes { "CatalogAmp", 0, 26, 154, 47 };
const Catalog::tagCatalogAttributes CRFCatalogCabPane::sm_amCatalogTypeAttrs { "CatalogCabinet", 1, 26, 192, 63 };
const Catalog::tagCatalogAttributes CRFCatalogModPane::sm_amCatalogTypeAttrs { "CatalogModulation", 1, 1, 192, 71 };
const Catalog::tagCatalogAttributes CRFCatalogDelayPane::sm_amCatalogTypeAttrs { "CatalogDelay", 1, 1, 192, 71 };
const Catalog::tagCatalogAttributes CRFCatalogReverbPane::sm_amCatalogTypeAttrs { "CatalogReverb", 0, 1, 154, 71 };

std::unique_ptr<CRFCatalogBasePane> CRFCatalogBasePane::createForKind (int kind)
{
    switch (kind)
    {
        // Both pedal kinds share one class. The kind is passed on as the pedal argument, so 0
        // stays kind 0 and 1 stays kind 1.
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
