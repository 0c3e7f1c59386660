#pragma once

#include "effects/cabinets/CDWFXCabVst.h"

// Cabinet model 3 of the factory; its response is row kCabEbony2X10 of the voicing table.
class CDWFXCabEbony2X10Vst : public CDWFXCabVst
{
public:
    explicit CDWFXCabEbony2X10Vst (audioMasterCallback audioMaster) : CDWFXCabVst (audioMaster, kCabEbony2X10) {}
};
