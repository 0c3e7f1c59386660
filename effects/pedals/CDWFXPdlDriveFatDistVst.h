#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "FAT DIST" (pedal model 13): a drive-family distortion.
class CDWFXPdlDriveFatDistVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveFatDistParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveFatDist;

    explicit CDWFXPdlDriveFatDistVst (audioMasterCallback audioMaster);
};
