#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 9 of the factory; its voice is row kAmpRedwood of the voicing table.
class CDWFXAmpRedwoodVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpRedwoodVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpRedwood) {}
};
