#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "TUBE OD" (pedal model 10): a drive-family overdrive with a clean blend.
class CDWFXPdlDriveTubeOdVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveTubeOdParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveTubeOd;

    explicit CDWFXPdlDriveTubeOdVst (audioMasterCallback audioMaster);
};
