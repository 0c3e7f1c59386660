#pragma once

#include "effects/amps/CAmpTriodeStage.h"
#include "effects/amps/CAmpToneStack.h"
#include "effects/framework/AEffect.h"

#include <cstdint>

// Panel parameters shared by every amplifier model, in this order.
enum AmpParam
{
    kAmpParamGain = 0,
    kAmpParamGlowcoreGain,
    kAmpParamTreble,
    kAmpParamMiddle,
    kAmpParamBass,
    kAmpParamOutput,
    kAmpParamPresence,
    kNumAmpParams
};

// Factory model index of each amplifier (module type 5).
enum AmpModel
{
    kAmpAlder = 0,
    kAmpAspen,
    kAmpBirch,
    kAmpBeech,
    kAmpHemlock,
    kAmpJuniper,
    kAmpLarch,
    kAmpLinden,
    kAmpMaple,
    kAmpRedwood,
    kAmpHickory,
    kAmpMagnoliaOd,
    kAmpMagnoliaCl,
    kAmpEbony2X12,
    kAmpWalnut1X12,
    kAmpWalnut4X10,
    kAmpMaple2,
    kAmpMagnoliaMetal,
    kAmpMahogany,
    kNumAmpModels
};

// The circuit values that give one amplifier model its voice.
struct tagAmpVoicing
{
    const char* szEffectName;
    std::int32_t iUniqueId;  // AEffectFourCC
    float fInputHpfHz;       // input coupling
    float fBrightDb;         // bright-capacitor lift with the Gain knob at 0; gone at full Gain
    float fBrightHz;
    float fInputGain;
    float fGainLoDb;         // gain pot between the first and the second stage
    float fGainHiDb;
    float fMakeup;           // 0..1: how much of the gain pot is given back after the preamp
    int nStages;             // 2 or 3
    tagAmpStageVoicing aStage[3];
    tagToneStackParts cToneStack;
    float fPowerLoDb;        // GlowcoreGain range into the power valves
    float fPowerHiDb;
    float fPowerNegClip;
    float fSag;
    float fPresenceHz;
    float fPresenceMaxDb;
    float afDefault[kNumAmpParams]; // knob defaults, 0..100
    float fLevelDb;          // output trim that makes every model equally loud at its default knobs
};

// One row per model, by factory model index.
extern const tagAmpVoicing sm_amAmpVoicings[kNumAmpModels];
