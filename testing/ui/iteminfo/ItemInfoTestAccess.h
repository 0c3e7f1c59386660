#pragma once

#include "ui/iteminfo/ItemInfo.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"

// The dialog's page, its buttons, its name line and its author line.
struct ItemInfoTestAccess
{
    static ItemInfoContent& getContent (ItemInfo& d) { return *d.m_pContent; }
    static CRFTextButton& getOKButton (ItemInfo& d) { return *d.m_pOK; }
    static CRFLabel& getNameLabel (ItemInfo& d) { return *d.m_pNameLabel; }
    static CRFTextButton& getCancelButton (ItemInfo& d) { return *d.m_pCancel; }
    static CRFLabel& getByLabel (ItemInfo& d) { return *d.m_pByLabel; }
    static CRFLabel& getAuthorLabel (ItemInfo& d) { return *d.m_pAuthorLabel; }
};
