#pragma once

#include "ui/main/CRFMainPane.h"

// Reads whether the main pane shows its overlay sheet.
struct CRFMainPaneTestAccess
{
    static bool isOverlayShown (CRFMainPane& v) { return v.m_bOverlayShown; }
};
