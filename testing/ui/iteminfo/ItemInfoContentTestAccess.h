#pragma once

#include "ui/iteminfo/ItemInfoContent.h"
#include "ui/toolkit/CRFTextButton.h"

// The information and free-form pages, and the button that turns between them.
struct ItemInfoContentTestAccess
{
    static ItemInfoView* getInfoView (ItemInfoContent& c) { return c.m_pInfoView.get(); }
    static ItemInfoFreeformView* getFreeformView (ItemInfoContent& c) { return c.m_pFreeformView.get(); }
    static CRFTextButton* getToggleButton (ItemInfoContent& c) { return c.m_pToggle.get(); }
};
