#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "TREBLE BOOST" (pedal model 9): the drive family's treble booster.
class CDWFXPdlDriveTrebleBoostVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveTrebleBoostParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveTrebleBoost;

    explicit CDWFXPdlDriveTrebleBoostVst (audioMasterCallback audioMaster);
};
