/*
 * Declares a drive-family model that supplies its own defaults and start image and inherits the
 * processing from its base.
 */
#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "ORANGE DIST" (pedal model 14): a drive-family distortion.
class CDWFXPdlDriveOrangeDistVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveOrangeDistParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveOrangeDist;

    explicit CDWFXPdlDriveOrangeDistVst (audioMasterCallback audioMaster);
};
