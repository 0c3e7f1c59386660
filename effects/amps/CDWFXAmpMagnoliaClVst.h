#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 12 of the factory; its voice is row kAmpMagnoliaCl of the voicing table.
class CDWFXAmpMagnoliaClVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpMagnoliaClVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpMagnoliaCl) {}
};
