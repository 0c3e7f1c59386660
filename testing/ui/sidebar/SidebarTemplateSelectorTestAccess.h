#pragma once

#include "ui/sidebar/SidebarTemplateSelector.h"

// Reaches a selector's label and the face it draws.
struct SidebarTemplateSelectorTestAccess
{
    static CRFLabel* label (SidebarTemplateSelector& s) { return s.m_pLabel.get(); }
    static const juce::Image* shownFace (SidebarTemplateSelector& s) { return s.getShownFace(); }
};
