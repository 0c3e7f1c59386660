#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 0 of the factory; its voice is row kAmpAlder of the voicing table.
class CDWFXAmpAlderVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpAlderVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpAlder) {}
};
