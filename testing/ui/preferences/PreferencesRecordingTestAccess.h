/*
 * Gives tests references to the recording pane's controls, which must exist before a call because
 * the pointers are dereferenced unchecked.
 */
#pragma once

#include "ui/preferences/PreferencesRecording.h"

// Reaches the recording pane's controls.
struct PreferencesRecordingTestAccess
{
    static CRFComboBox& formatBox (PreferencesRecording& v) { return *v.m_pFormat; }
    static CRFComboBox& bitRateBox (PreferencesRecording& v) { return *v.m_pBitRate; }
    static CRFToggleButton& autoStopToggle (PreferencesRecording& v) { return *v.m_pAutoRecStop; }
};
