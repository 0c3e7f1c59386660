#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 10 of the factory; its voice is row kAmpHickory of the voicing table.
class CDWFXAmpHickoryVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpHickoryVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpHickory) {}
};
