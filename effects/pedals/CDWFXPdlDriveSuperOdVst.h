#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "SUPER OD" (pedal model 11): a drive-family overdrive with a clean blend and a linear
// DRIVE taper.
class CDWFXPdlDriveSuperOdVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveSuperOdParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveSuperOd;

    explicit CDWFXPdlDriveSuperOdVst (audioMasterCallback audioMaster);
};
