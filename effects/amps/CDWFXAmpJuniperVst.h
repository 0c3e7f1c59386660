#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 5 of the factory; its voice is row kAmpJuniper of the voicing table.
class CDWFXAmpJuniperVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpJuniperVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpJuniper) {}
};
