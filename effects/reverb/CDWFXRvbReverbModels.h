#pragma once

#include "effects/reverb/CDWFXRvbReverbVst.h"

// The reverb models: one network, their own constants (CDWFXRvbReverbModelTable.cpp).

#define RF_DECLARE_REVERB_MODEL(ClassName)                                                          \
    class ClassName : public CDWFXRvbReverbVst                                                      \
    {                                                                                               \
    public:                                                                                         \
        explicit ClassName (audioMasterCallback audioMaster);                                       \
        ~ClassName() override;                                                                      \
    };

RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbSlapVst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbSpring1Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbSpring2Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbPlate1Vst) // also the base of the vocal echo
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbPlate2Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbChamber1Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbChamber2Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbRoom1Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbRoom2Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbHall1Vst)
RF_DECLARE_REVERB_MODEL (CDWFXRvbReverbHall2Vst)

#undef RF_DECLARE_REVERB_MODEL

// Model constants by reverb kind (0, 2-11); null for a kind that is not one of these models.
const ReverbModelConstants* GetReverbModelConstants (int kind) noexcept;
