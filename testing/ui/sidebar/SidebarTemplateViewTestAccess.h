#pragma once

#include "ui/sidebar/SidebarTemplateView.h"

// Reaches a sidebar tool's power button.
struct SidebarTemplateViewTestAccess
{
    static CRFTextButton* powerButton (SidebarTemplateView& v) { return v.m_pPowerButton.get(); }
};
