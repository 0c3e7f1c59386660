#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 18 of the factory; its voice is row kAmpMahogany of the voicing table.
class CDWFXAmpMahoganyVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpMahoganyVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpMahogany) {}
};
