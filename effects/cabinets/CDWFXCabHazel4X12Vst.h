#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 9 of the factory; its response is row kCabHazel4X12 of the voicing table.
class CDWFXCabHazel4X12Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabHazel4X12Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabHazel4X12) {}
};
