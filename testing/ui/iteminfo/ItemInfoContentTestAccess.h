#pragma once

#include "ui/iteminfo/ItemInfoContent.h"
#include "ui/toolkit/CRFTextButton.h"

// The free-form page and the button that turns to it.
struct ItemInfoContentTestAccess
{
    static ItemInfoFreeformView* getFreeformView (ItemInfoContent& c) { return c.m_pFreeformView.get(); }
    static CRFTextButton* getToggleButton (ItemInfoContent& c) { return c.m_pToggle.get(); }
};
