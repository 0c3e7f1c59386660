#pragma once

#include "effects/amps/CDWFXAmpVst.h"

// Amplifier model 6 of the factory; its voice is row kAmpLarch of the voicing table.
class CDWFXAmpLarchVst : public CDWFXAmpVst
{
public:
    explicit CDWFXAmpLarchVst (audioMasterCallback audioMaster) : CDWFXAmpVst (audioMaster, kAmpLarch) {}
};
