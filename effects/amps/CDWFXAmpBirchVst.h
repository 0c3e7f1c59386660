#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 2 of the factory; its voice is row kAmpBirch of the voicing table.
class CDWFXAmpBirchVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpBirchVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpBirch) {}
};
