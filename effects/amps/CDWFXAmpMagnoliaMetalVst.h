#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 17 of the factory; its voice is row kAmpMagnoliaMetal of the voicing table.
class CDWFXAmpMagnoliaMetalVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpMagnoliaMetalVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpMagnoliaMetal) {}
};
