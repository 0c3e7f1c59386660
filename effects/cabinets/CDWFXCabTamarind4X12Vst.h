#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 10 of the factory; its response is row kCabTamarind4X12 of the voicing table.
class CDWFXCabTamarind4X12Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabTamarind4X12Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabTamarind4X12) {}
};
