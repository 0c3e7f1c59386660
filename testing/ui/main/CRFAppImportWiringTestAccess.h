#pragma once

#include "ui/main/CRFAppImportWiring.h"

// Reaches the import wiring's autosaver, while there is one.
struct CRFAppImportWiringTestAccess
{
    static SettingsUpdateChecker* autosaver (CRFAppImportWiring& v) { return v.m_pAutosaver.get(); }
};
