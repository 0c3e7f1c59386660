#pragma once

#include "ui/preferences/CRFPedalCalibrationPane.h"

// Reads the step the calibration is at and reaches its retry button.
struct CRFPedalCalibrationPaneTestAccess
{
    static int step (CRFPedalCalibrationPane& v) { return v.m_iStep; }
    static CRFTextButton& retryButton (CRFPedalCalibrationPane& v) { return *v.m_pCancelRedo; }
};
