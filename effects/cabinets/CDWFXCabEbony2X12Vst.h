#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 4 of the factory; its response is row kCabEbony2X12 of the voicing table.
class CDWFXCabEbony2X12Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabEbony2X12Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabEbony2X12) {}
};
