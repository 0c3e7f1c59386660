#pragma once

#include "ui/iteminfo/ItemInfo.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"

// The dialog's cancel button and its author line.
struct ItemInfoTestAccess
{
    static CRFTextButton& getCancelButton (ItemInfo& d) { return *d.m_pCancel; }
    static CRFLabel& getByLabel (ItemInfo& d) { return *d.m_pByLabel; }
    static CRFLabel& getAuthorLabel (ItemInfo& d) { return *d.m_pAuthorLabel; }
};
