#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "BOUTIQUE" (pedal model 12): the drive family's low-gain overdrive.
class CDWFXPdlDriveBoutiqueVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveBoutiqueParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveBoutique;

    explicit CDWFXPdlDriveBoutiqueVst (audioMasterCallback audioMaster);
};
