#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 11 of the factory; its response is row kCabPoplar4X12 of the voicing table.
class CDWFXCabPoplar4X12Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabPoplar4X12Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabPoplar4X12) {}
};
