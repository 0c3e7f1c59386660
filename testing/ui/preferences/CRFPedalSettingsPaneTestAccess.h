#pragma once

#include "ui/preferences/CRFPedalSettingsPane.h"

// Reaches the calibration pane that the pedal settings pane opened, if any.
struct CRFPedalSettingsPaneTestAccess
{
    static CRFPedalCalibrationPane* calibrationPane (CRFPedalSettingsPane& v) { return v.m_pCalibration; }
};
