#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 8 of the factory; its voice is row kAmpMaple of the voicing table.
class CDWFXAmpMapleVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpMapleVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpMaple) {}
};
