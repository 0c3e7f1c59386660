#pragma once

#include "ui/main/CRFAppViews.h"

// Reaches the import wiring of the application's views and reads whether the menu bar is enabled.
struct CRFAppViewsTestAccess
{
    static CRFAppImportWiring& imports (CRFAppViews& v) { return v.m_imports; }
    static bool isMenuBarEnabled (CRFAppViews& v) { return v.m_bMenuBarEnabled; }
};
