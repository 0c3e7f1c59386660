#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 11 of the factory; its voice is row kAmpMagnoliaOd of the voicing table.
class CDWFXAmpMagnoliaOdVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpMagnoliaOdVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpMagnoliaOd) {}
};
