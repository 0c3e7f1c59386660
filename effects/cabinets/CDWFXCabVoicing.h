#pragma once

#include "effects/framework/AEffect.h"

#include <cstdint>

// Factory model index of each cabinet (module type 6).
enum CabModel
{
    kCabWalnut1X8 = 0,
    kCabWalnut1X12,
    kCabWalnut4X10,
    kCabEbony2X10,
    kCabEbony2X12,
    kCabAlder,
    kCabBirch,
    kCabSpruce,
    kCabSequoia,
    kCabHazel4X12,
    kCabTamarind4X12,
    kCabPoplar4X12,
    kNumCabModels
};

// A bump or dip of the cone's break-up, in decibels over a width in octaves.
struct tagCabBreakup
{
    float fHz;
    float fDb;
    float fOctaves;
};

// The speakers, the enclosure and the microphone that make one cabinet model's response.
struct tagCabVoicing
{
    const char* szEffectName;
    std::int32_t iUniqueId;   // AEffectFourCC
    int iSpeakers;            // what the name promises (the unnamed combos: two 12-inch speakers)
    float fConeInches;
    bool bOpenBack;
    float fResonanceHz;       // speaker resonance in the box
    float fResonanceQ;
    float fLowCutHz;          // fourth-order roll-off below the resonance
    float fBaffleHz;          // open back: the rear wave cancels the front below this, 6 dB per octave
    float fHighCutHz;         // eighth-order roll-off of the cone
    tagCabBreakup aBreakup[4];
    float fMicDelayMs;        // path difference of the reflection the microphone picks up
    float fMicReflection;     // its level relative to the direct sound (< 1)
    float fLevelDb;           // gain at the loudest frequency: every model equally loud behind an amp
};

extern const tagCabVoicing sm_amCabVoicings[kNumCabModels];
