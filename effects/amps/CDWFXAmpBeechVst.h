#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 3 of the factory; its voice is row kAmpBeech of the voicing table.
class CDWFXAmpBeechVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpBeechVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpBeech) {}
};
