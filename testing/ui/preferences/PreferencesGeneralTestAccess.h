/*
 * Gives tests references to the general pane's controls. Each call dereferences a pointer held by
 * the pane, so the control must already exist, and the reference is valid only while that control
 * lives.
 */
#pragma once

#include "ui/preferences/PreferencesGeneral.h"

namespace Riffolo
{
// Reaches the general pane's controls.
struct PreferencesGeneralTestAccess
{
    static CRFComboBox& knobModeBox (PreferencesGeneral& v) { return *v.m_pKnobMode; }
    static CRFLabel& addressField (PreferencesGeneral& v) { return *v.m_pAddress; }
    static CRFLabel& knobModeLabel (PreferencesGeneral& v) { return *v.m_pKnobModeLabel; }
    static CRFTextButton& resetButton (PreferencesGeneral& v) { return *v.m_pReset; }
    static CRFToggleButton& hintsToggle (PreferencesGeneral& v) { return *v.m_pHints; }
};
} // namespace Riffolo
