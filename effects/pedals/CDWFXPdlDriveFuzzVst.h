#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "FUZZ" (pedal model 16): the drive family's fuzz.
class CDWFXPdlDriveFuzzVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveFuzzParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveFuzz;

    explicit CDWFXPdlDriveFuzzVst (audioMasterCallback audioMaster);
};
