#pragma once

#include "ui/main/CRFMainWindow.h"

// Reads whether the main window has been fitted to the desktop and whether it shows the
// disconnection warning.
struct CRFMainWindowTestAccess
{
    static bool isFittedToDesktop (CRFMainWindow& v) { return v.m_bFitted; }
    static bool isDisconnectionWarningShown (CRFMainWindow& v) { return v.m_bDisconnectionWarningShown; }
};
