/*
 * Typed wrappers around an effect unit's single vendorSpecific() entry point. Each passes a
 * command, an index, a pointer to a local buffer and a float option, and the getters return what
 * the unit left in that buffer. Buffers start at zero, so a null unit yields 0, false or empty
 * text.
 */
#pragma once

#include "effects/framework/AudioEffectX.h"

#include <juce_core/juce_core.h>

// The effect units' command channel, as the effect manager uses it. A null unit answers zeros.
namespace CRFUnitCommands
{
enum Command
{
    kSetParameterFromGui = 0,
    kGetParameterFromGui = 1,
    kGetParameterDescription = 2,
    kGetParameterString = 3,
    kGetDspValue = 4,
    kGetNumParameters = 5,
    kNotifyDsp = 7,
    kClearDspRam = 10,
    kGetParameterValueString = 12
};

// These codes select what kGetParameterDescription returns and travel in the float option
// argument.
enum Field { kName = 1, kLabel = 2, kNumItems = 3, kStep = 4, kMin = 5, kMax = 6, kDefault = 7, kPedal = 8, kTapTempo = 10 };
enum Tap { kArm = 0, kTap = 1, kCancel = 2 };

inline void SetParam (AudioEffectX* unit, int param, float value)
{
    // The pointer refers to this call's own copy of value, so it is valid only until the call
    // returns.
    if (unit != nullptr)
        unit->vendorSpecific (kSetParameterFromGui, param, &value, -1.0f);
}

inline float GetParam (AudioEffectX* unit, int param)
{
    float value = 0.0f;
    if (unit != nullptr)
        unit->vendorSpecific (kGetParameterFromGui, param, &value, -1.0f);
    return value;
}

// 0: user parameters, 1: all parameters.
inline int NumParams (AudioEffectX* unit, int which)
{
    int count = 0;
    if (unit != nullptr)
        unit->vendorSpecific (kGetNumParameters, which, &count, -1.0f);
    return count;
}

// DescFloat, DescInt, DescFlag and DescText send the same command and differ only in the buffer
// they offer. The caller's choice therefore decides how the answer's bytes are read.
inline float DescFloat (AudioEffectX* unit, int param, int field)
{
    float value = 0.0f;
    if (unit != nullptr)
        unit->vendorSpecific (kGetParameterDescription, param, &value, (float) field);
    return value;
}

inline int DescInt (AudioEffectX* unit, int param, int field)
{
    int value = 0;
    if (unit != nullptr)
        unit->vendorSpecific (kGetParameterDescription, param, &value, (float) field);
    return value;
}

inline bool DescFlag (AudioEffectX* unit, int param, int field)
{
    unsigned char flag[8] {};
    if (unit != nullptr)
        unit->vendorSpecific (kGetParameterDescription, param, flag, (float) field);
    // Only the first byte decides the answer; the others are spare room.
    return flag[0] != 0;
}

inline juce::String DescText (AudioEffectX* unit, int param, int field)
{
    // Room for 32 bytes of UTF-8 text, with the last zero left as terminator.
    char text[33] {};
    if (unit != nullptr)
        unit->vendorSpecific (kGetParameterDescription, param, text, (float) field);
    return juce::String::fromUTF8 (text);
}

inline juce::String Text (AudioEffectX* unit, int command, int param, float opt)
{
    char text[33] {};
    if (unit != nullptr)
        unit->vendorSpecific (command, param, text, opt);
    return juce::String::fromUTF8 (text);
}

inline void NotifyDsp (AudioEffectX* unit, int what)
{
    // The call gets a zeroed scratch buffer, and whatever comes back in it is dropped.
    unsigned char data[8] {};
    if (unit != nullptr)
        unit->vendorSpecific (kNotifyDsp, what, data, -1.0f);
}

inline void ClearDspRam (AudioEffectX* unit)
{
    if (unit != nullptr)
        unit->vendorSpecific (kClearDspRam, 0, nullptr, 0.0f);
}
} // namespace CRFUnitCommands
