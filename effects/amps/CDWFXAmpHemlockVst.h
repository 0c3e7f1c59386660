#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 4 of the factory; its voice is row kAmpHemlock of the voicing table.
class CDWFXAmpHemlockVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpHemlockVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpHemlock) {}
};
