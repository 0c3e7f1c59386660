#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 7 of the factory; its voice is row kAmpLinden of the voicing table.
class CDWFXAmpLindenVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpLindenVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpLinden) {}
};
