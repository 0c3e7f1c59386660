#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;

// One song marker. Flags bit 0: loop start; bit 1: loop end; 0: an ordinary marker, which may name
// a guitar program and a part-extraction program to apply when playback reaches it.
struct tagRFSeqData
{
    enum { kFlagLoopStart = 1, kFlagLoopEnd = 2 };

    juce::Uuid ID;
    double Time = 0.0;
    juce::Uuid EffectID { juce::Uuid::null() };
    CRFItemData* effectItem = nullptr; // one reference held
    juce::Uuid VuskID { juce::Uuid::null() };
    CRFItemData* vuskItem = nullptr;   // one reference held
    int VuskOnOff = 0;
    int Flags = 0;
    bool selected = false;
    int Colour = 0;

    bool IsOrdinary() const noexcept { return (Flags & (kFlagLoopStart | kFlagLoopEnd)) == 0; }
    // Whether the marker's one-second window covers t.
    bool Covers (double t) const noexcept { return IsOrdinary() && t >= Time && t < Time + 1.0; }
};
