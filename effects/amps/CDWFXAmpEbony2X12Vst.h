#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 13 of the factory; its voice is row kAmpEbony2X12 of the voicing table.
class CDWFXAmpEbony2X12Vst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpEbony2X12Vst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpEbony2X12) {}
};
