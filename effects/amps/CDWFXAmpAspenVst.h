#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 1 of the factory; its voice is row kAmpAspen of the voicing table.
class CDWFXAmpAspenVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpAspenVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpAspen) {}
};
