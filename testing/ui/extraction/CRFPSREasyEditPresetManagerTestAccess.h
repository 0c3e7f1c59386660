/*
 * Lets tests read the instrument and preset index the manager currently remembers, without
 * triggering a new match.
 */
#pragma once

#include "ui/extraction/CRFPSREasyEditPresetManager.h"

// What the easy-edit presets last matched.
struct CRFPSREasyEditPresetManagerTestAccess
{
    static int getLastInstrument (CRFPSREasyEditPresetManager& m) { return m.m_iLastInstrument; }
    static int getLastPresetIndex (CRFPSREasyEditPresetManager& m) { return m.m_iLastPresetIndex; }
};
