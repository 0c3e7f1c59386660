// The chorus-family models: parameter tables and how their knobs set the swept delay.

#include "effects/modulation/CDWFXModChorusClassicFlangerVst.h"
#include "effects/modulation/CDWFXModChorusClassicVst.h"
#include "effects/modulation/CDWFXModChorusDelayVst.h"
#include "effects/modulation/CDWFXModChorusStereoVst.h"
#include "effects/modulation/ModParamRows.h"

namespace
{
constexpr const char* kChorusModeNames[2] = { "CHORUS", "VIBRATO" };
constexpr const char* kStereoModeNames[2] = { "MONO", "STEREO" };
// TRIGGER's minimum and maximum are both 1, so a lookup by value lands on the second entry.
constexpr const char* kTriggerNames[2] = { "TRIG", "TRIG" };

// A row's position is the index its ApplyValue switches on (0 is SPEED, 3 is MODE), so moving a
// row means moving its case too.
constexpr STimeFxParam sm_amChorusClassicParams[] = {
    RF_MOD_SPEED ("SPEED", 101, 0, 35.0f, 0u), RF_MOD_KNOB ("DEPTH", 50.0f), RF_MOD_KNOB ("MANUAL", 40.0f),
    RF_MOD_LIST ("MODE", 2, 0.0f, kChorusModeNames),
};
constexpr STimeFxParam sm_amChorusStereoParams[] = {
    RF_MOD_SPEED ("SPEED", 101, 0, 30.0f, 0u), RF_MOD_KNOB ("DEPTH", 50.0f), RF_MOD_KNOB ("MANUAL", 40.0f),
    RF_MOD_KNOB ("MIX", 50.0f),
};
// TRIGGER has one value: every set restarts the LFO (a one-state button on the panel).
constexpr STimeFxParam sm_amFlangerParams[] = {
    RF_MOD_SPEED ("SPEED", 101, 0, 20.0f, kParamFlagTapTempo), RF_MOD_KNOB ("DEPTH", 50.0f),
    RF_MOD_KNOB ("RESONANCE", 50.0f), RF_MOD_KNOB ("MANUAL", 30.0f), RF_MOD_KNOB ("OFFSET", 0.0f),
    RF_MOD_KNOB ("MIX", 50.0f),
    { { kParamKindSwitch, "TRIGGER", "", 1, 1.0f, 1.0f, 1.0f, 1.0f, kParamFlagSwitch }, ETimeFxText::kList, 0, kTriggerNames, 0 },
    RF_MOD_FACTOR,
};
constexpr STimeFxParam sm_amChorusDelayParams[] = {
    RF_MOD_SPEED ("SPEED", 101, 0, 20.0f, 0u), RF_MOD_KNOB ("DEPTH", 30.0f), RF_MOD_KNOB ("FEEDBACK", 40.0f),
    RF_MOD_KNOB ("TIME", 40.0f), RF_MOD_LIST ("MODE", 2, 1.0f, kStereoModeNames), RF_MOD_KNOB ("MIX", 40.0f),
};

const STimeFxModel sm_mChorusClassic = MakeModModel ("CLASSIC CHORUS", "MCCH", sm_amChorusClassicParams);
const STimeFxModel sm_mChorusStereo = MakeModModel ("STEREO CHORUS", "MSCH", sm_amChorusStereoParams);
const STimeFxModel sm_mFlanger = MakeModModel ("CLASSIC FLANGER", "MCFL", sm_amFlangerParams);
const STimeFxModel sm_mChorusDelay = MakeModModel ("MOD DELAY", "MMDL", sm_amChorusDelayParams);

constexpr float kUnit = 0.01f; // a 0..100 knob as 0..1
} // namespace

// ---- Classic chorus: SPEED, DEPTH, MANUAL, MODE ------------------------------------------

CDWFXModChorusClassicVst::CDWFXModChorusClassicVst (audioMasterCallback audioMaster)
    : CDWFXModChorusVst (audioMaster, sm_mChorusClassic, 12, false)
{
    // The 12 passed to the base gives 4096 samples per channel. The longest sweep, 15 + 6 = 21 ms,
    // takes about 926 of them at 44100 Hz.
    ApplyDefaults();
}

// Sets delay and level targets for Render to glide to. No case touches kFeedback or kOffset, so
// those keep the value the base class left them with.
void CDWFXModChorusClassicVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * kUnit;
    switch (index)
    {
        case 0: SetSpeedRow (value); break;
        case 1: SetTarget (kSwing, MsToSamples (6.0f * t)); break;
        // MANUAL is the short end of the sweep and DEPTH adds to it: the defaults, 40 and 50, give
        // 6.6 ms plus up to 3 ms.
        case 2: SetTarget (kBase, MsToSamples (1.0f + 14.0f * t)); break;
        case 3:
            // Chorus mixes both paths at equal power (0.707 squared is 0.5 each). Vibrato drops
            // the dry path and raises the voice to full level, so just the pitch movement is
            // heard.
            SetTarget (kDry, value == 0 ? 0.70710678f : 0.0f);
            SetTarget (kWet, value == 0 ? 0.70710678f : 1.0f);
            break;
        default: break;
    }
}

// ---- Stereo chorus: SPEED, DEPTH, MANUAL, MIX --------------------------------------------

CDWFXModChorusStereoVst::CDWFXModChorusStereoVst (audioMasterCallback audioMaster)
    : CDWFXModChorusVst (audioMaster, sm_mChorusStereo, 12, false)
{
    // Half a cycle puts the right channel's sweep opposite the left's. No case in ApplyValue
    // writes kOffset, so this setting holds whatever the knobs do.
    SetTarget (kOffset, 0.5f);
    ApplyDefaults();
}

void CDWFXModChorusStereoVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * kUnit;
    switch (index)
    {
        case 0: SetSpeedRow (value); break;
        case 1: SetTarget (kSwing, MsToSamples (6.0f * t)); break;
        case 2: SetTarget (kBase, MsToSamples (1.0f + 14.0f * t)); break;
        case 3: SetMixTargets (kDry, kWet, t); break;
        default: break;
    }
}

// ---- Flanger ------------------------------------------------------------------------------

CDWFXModChorusClassicFlangerVst::CDWFXModChorusClassicFlangerVst (audioMasterCallback audioMaster)
    : CDWFXModChorusVst (audioMaster, sm_mFlanger, 12, true)
{
    // The final argument selects the triangle LFO, where the other chorus models use the sine.
    ApplyDefaults();
}

void CDWFXModChorusClassicFlangerVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * kUnit;
    switch (index)
    {
        case kSpeed: SetSpeedRow (value); break;
        case kDepth: SetTarget (kSwing, MsToSamples (6.0f * t)); break;
        // At most 0.9 of the delayed signal returns, keeping the loop gain below 1 at full
        // resonance.
        case kResonance: SetTarget (kFeedback, 0.9f * t); break;
        // Even MANUAL 0 leaves 0.1 ms, about 4.4 samples at 44100 Hz, which is above the
        // two-sample floor in Render. The default 30 gives 1.57 ms.
        case kManual: SetTarget (kBase, MsToSamples (0.1f + 4.9f * t)); break;
        // Full OFFSET is half a cycle, the furthest apart the two channels can be; beyond that
        // they would approach each other again.
        case kOffsetParam: SetTarget (kOffset, 0.5f * t); break;
        case kMix: SetMixTargets (kDry, kWet, t); break;
        case kTrigger: TriggerLfo(); break;
        default: break; // FACTOR is read when a tap arrives
    }
}

// ---- Mod delay: SPEED, DEPTH, FEEDBACK, TIME, MODE, MIX ------------------------------------

CDWFXModChorusDelayVst::CDWFXModChorusDelayVst (audioMasterCallback audioMaster)
    : CDWFXModChorusVst (audioMaster, sm_mChorusDelay, 16, false)
{
    // The 16 gives 65536 samples per channel. The longest delay, 1000 + 5 ms, needs about 44321 at
    // 44100 Hz; at rates where it would not fit, Render's clamp shortens it.
    ApplyDefaults();
}

void CDWFXModChorusDelayVst::ApplyValue (int index, int value)
{
    const float t = static_cast<float> (value) * kUnit;
    switch (index)
    {
        case 0: SetSpeedRow (value); break;
        case 1: SetTarget (kSwing, MsToSamples (5.0f * t)); break;
        // Full FEEDBACK loses 5 percent per pass, so the echoes last long but still fade.
        case 2: SetTarget (kFeedback, 0.95f * t); break;
        // TIME runs from 10 to 1000 ms; the default 40 gives 406 ms, to which the sway adds its
        // swing.
        case 3: SetTarget (kBase, MsToSamples (10.0f + 990.0f * t)); break;
        // MODE changes the LFO relation, not the routing: MONO sweeps both sides together, STEREO
        // in opposite phase, and each channel keeps its own delay line either way.
        case 4: SetTarget (kOffset, value == 0 ? 0.0f : 0.5f); break;
        case 5: SetMixTargets (kDry, kWet, t); break;
        default: break;
    }
}
