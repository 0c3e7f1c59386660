// The delay models: their parameter tables and the character of their loops.

#include "effects/delay/CDWFXDlyDelay2TapVst.h"
#include "effects/delay/CDWFXDlyDelayCrossVst.h"
#include "effects/delay/CDWFXDlyDelayRhythmVst.h"
#include "effects/delay/CDWFXDlyDelayStereoVst.h"
#include "effects/delay/CDWFXDlyEcho1AnalogDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1EchoPlusVst.h"
#include "effects/delay/CDWFXDlyEcho1ModDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1SweepDelayVst.h"
#include "effects/delay/CDWFXDlyHoldDelayHoldVst.h"
#include "effects/delay/CDWFXDlyHoldDelayReverseVst.h"
#include "effects/delay/CDWFXDlyMultiHeadVst.h"
#include "effects/modulation/TimeFxParamRows.h"

#include <iterator>

namespace
{
// clang-format off
#define RF_TIME(def)             { { kParamKindMilliseconds, "TIME", "ms", CDWFXDlyVst::kMaxTimeMs, 1.0f, 1.0f, static_cast<float> (CDWFXDlyVst::kMaxTimeMs), def, kParamFlagExpPedal | kParamFlagTapTempo }, ETimeFxText::kInt, 0, nullptr, kDlyTime }
// At its default of 100 the hidden level is unity, because ApplyValue squares the fraction: 100
// gives 1.0, 50 gives 0.25.
#define RF_INPUT                 RF_TIMEFX_KNOB ("INPUT", 100.0f, kDlyInput)
#define RF_FACTOR                RF_TIMEFX_FACTOR (kDlyFactor)
// clang-format on

constexpr const char* kHeadNames[12] = { "1", "2", "3", "4", "1+2", "2+3", "3+4", "1+3", "2+4", "1+2+3", "2+3+4", "1+2+3+4" };
// The position in this list is the value ApplyValue uses as an index into kRhythms, so both must
// keep the same order and length. The same holds for kHeadNames and kHeadModes.
constexpr const char* kRhythmNames[8] = { "QUARTER", "DOTTED 8TH", "8TH", "TRIPLET", "16TH", "DOT8+QTR", "SHUFFLE", "GALLOP" };
// Index 0 must stay the off state: ApplyValue treats any non-zero value as hold.
constexpr const char* kHoldNames[2] = { "OFF", "ON" };

// ApplyValue finds out what a row does from its role, not from its position, so the tables may
// order rows differently. Moving a row still changes its parameter index, and INPUT has to stay
// last because MakeModel hides the tail.
constexpr STimeFxParam sm_amEchoPlusParams[] = {
    RF_TIME (380.0f), RF_TIMEFX_KNOB ("FEEDBACK", 40.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 60.0f, kDlyTone),
    RF_TIMEFX_KNOB ("LO DAMP", 20.0f, kDlyLoDamp), RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// The MODE default 8 selects "2+4", which is mask 10 in kHeadModes: heads at 0.5 and 1.0 of TIME.
// With TIME at 480 ms they sound at 240 and 480 ms.
constexpr STimeFxParam sm_amMultiHeadParams[] = {
    RF_TIME (480.0f), RF_TIMEFX_KNOB ("FEEDBACK", 35.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 55.0f, kDlyTone),
    RF_TIMEFX_LIST ("MODE", 12, 8.0f, kHeadNames, kDlyHeads), RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// Without a LO DAMP row the target keeps the 1.0 set in the base constructor, and LoopFilter
// leaves the high-pass out.
constexpr STimeFxParam sm_amAnalogDelayParams[] = {
    RF_TIME (320.0f), RF_TIMEFX_KNOB ("FEEDBACK", 45.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 50.0f, kDlyTone),
    RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// SPEED feeds the LFO increment that the 2 ms time swing of kModulated runs on; the two belong
// together.
constexpr STimeFxParam sm_amModDelayParams[] = {
    RF_TIME (400.0f), RF_TIMEFX_KNOB ("FEEDBACK", 40.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 70.0f, kDlyTone),
    RF_TIMEFX_SPEED ("SPEED", 101, 0, 30.0f, 0u, kDlySpeed),
    RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// SENSITIVITY scales the envelope that is followed when the character has its sweep flag set, as
// kSwept does.
constexpr STimeFxParam sm_amSweepDelayParams[] = {
    RF_TIME (420.0f), RF_TIMEFX_KNOB ("FEEDBACK", 40.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 80.0f, kDlyTone),
    RF_TIMEFX_KNOB ("SENSITIVITY", 60.0f, kDlySens), RF_TIMEFX_KNOB ("MIX", 40.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// DUCKING starts at 0, where RenderTapped skips the ducking branch and leaves the wet gain as it
// is.
constexpr STimeFxParam sm_amStereoDelayParams[] = {
    RF_TIME (450.0f), RF_TIMEFX_KNOB ("FEEDBACK", 35.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 80.0f, kDlyTone),
    RF_TIMEFX_KNOB ("DUCKING", 0.0f, kDlyDucking), RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
constexpr STimeFxParam sm_amCrossDelayParams[] = {
    RF_TIME (300.0f), RF_TIMEFX_KNOB ("FEEDBACK", 45.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 80.0f, kDlyTone),
    RF_TIMEFX_KNOB ("DUCKING", 0.0f, kDlyDucking), RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// TAP TIME is a percentage of TIME. At the defaults the left side sounds at 250 ms and the right
// side at 500 ms.
constexpr STimeFxParam sm_am2TapDelayParams[] = {
    RF_TIME (500.0f), RF_TIMEFX_KNOB ("FEEDBACK", 35.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 80.0f, kDlyTone),
    RF_TIMEFX_KNOB ("DUCKING", 0.0f, kDlyDucking), RF_TIMEFX_KNOB ("TAP TIME", 50.0f, kDlyTapTime), RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix),
    RF_FACTOR, RF_INPUT,
};
// RHYTHM starts at index 1, a single tap at 0.75 of TIME, so 500 ms gives repeats 375 ms apart.
constexpr STimeFxParam sm_amRhythmDelayParams[] = {
    RF_TIME (500.0f), RF_TIMEFX_KNOB ("FEEDBACK", 35.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 80.0f, kDlyTone),
    RF_TIMEFX_KNOB ("DUCKING", 0.0f, kDlyDucking), RF_TIMEFX_LIST ("RHYTHM", 8, 1.0f, kRhythmNames, kDlyRhythm),
    RF_TIMEFX_KNOB ("MIX", 35.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};
// While HOLD is on, TIME, FEEDBACK and TONE do not alter the loop being played: its length was
// fixed when the hold began and nothing is written to the memory. MIX still works.
constexpr STimeFxParam sm_amHoldDelayParams[] = {
    RF_TIME (800.0f), RF_TIMEFX_KNOB ("FEEDBACK", 30.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 90.0f, kDlyTone),
    RF_TIMEFX_KNOB ("MIX", 50.0f, kDlyMix),
    RF_TIMEFX_SWITCH ("HOLD", 0.0f, kHoldNames, kDlyHold),
    RF_FACTOR, RF_INPUT,
};
// TIME is the chunk length here, and a new value is taken up when the next chunk begins.
constexpr STimeFxParam sm_amReverseDelayParams[] = {
    RF_TIME (600.0f), RF_TIMEFX_KNOB ("FEEDBACK", 25.0f, kDlyFeedback), RF_TIMEFX_KNOB ("TONE", 85.0f, kDlyTone),
    RF_TIMEFX_KNOB ("MIX", 50.0f, kDlyMix), RF_FACTOR, RF_INPUT,
};

#undef RF_TIME
#undef RF_FACTOR
#undef RF_INPUT

// Every model shows its parameters up to FACTOR; the INPUT after it is hidden.
template <std::size_t N>
constexpr STimeFxModel MakeModel (const char* name, const char (&id)[5], const STimeFxParam (&params)[N])
{
    // The last argument is the number of rows hidden at the end of the table. The array type of id
    // accepts exactly four letters plus the terminator, so a longer or shorter literal does not
    // compile.
    return MakeTimeFxModel (name, id, params, 1);
}

// This is an exponent: 2^18 is 262144 frames. The longest TIME, 5000 ms, needs 220500 of them at
// 44.1 kHz.
constexpr int kFrames = 18;        // 5.9 s per channel
// RenderReverse limits a chunk to just under half the memory. With 2^19 frames that is 262143,
// enough for 5 s at 44.1 kHz; 2^18 would stop at 131071, about 3 s.
constexpr int kReverseFrames = 19; // a chunk is recorded while the one before it plays

// kind, saturation knee, darkening, time swing, envelope sweep, memory
constexpr SDlyCharacter kTape { SDlyCharacter::kTapped, 0.7f, 0.0f, 0.0f, false, kFrames };
// The effects keep a reference to their character, so these objects need static storage. The low
// knee and the 3200 Hz low-pass act on each pass, so later repeats get steadily darker.
constexpr SDlyCharacter kBucketBrigade { SDlyCharacter::kTapped, 0.3f, 3200.0f, 0.0f, false, kFrames };
// The swing is in milliseconds to either side of TIME: 2 ms is 88.2 samples at 44.1 kHz.
constexpr SDlyCharacter kModulated { SDlyCharacter::kTapped, 1.0f, 0.0f, 2.0f, false, kFrames };
// The swept filter sits on the wet output, behind the loop, so its effect does not build up from
// repeat to repeat.
constexpr SDlyCharacter kSwept { SDlyCharacter::kTapped, 1.0f, 0.0f, 0.0f, true, kFrames };
// A knee of 1 and no darkening leave just TONE, and LO DAMP where a model has it, to colour the
// loop.
constexpr SDlyCharacter kDigital { SDlyCharacter::kTapped, 1.0f, 0.0f, 0.0f, false, kFrames };
// Runs in the same render loop as the tapped kind; kCross changes how input and feedback are
// routed into the two lines.
constexpr SDlyCharacter kPingPong { SDlyCharacter::kCross, 1.0f, 0.0f, 0.0f, false, kFrames };
// With the switch off this kind plays as an ordinary tapped delay.
constexpr SDlyCharacter kHoldLoop { SDlyCharacter::kHold, 1.0f, 0.0f, 0.0f, false, kFrames };
constexpr SDlyCharacter kBackwards { SDlyCharacter::kReverse, 1.0f, 0.0f, 0.0f, false, kReverseFrames };

const STimeFxModel sm_mEchoPlus = MakeModel ("ECHO PLUS", "DEPL", sm_amEchoPlusParams);
const STimeFxModel sm_mMultiHead = MakeModel ("MULTI HEAD", "DMHD", sm_amMultiHeadParams);
const STimeFxModel sm_mAnalogDelay = MakeModel ("ANALOG DELAY", "DANA", sm_amAnalogDelayParams);
const STimeFxModel sm_mModDelay = MakeModel ("MOD DELAY", "DMOD", sm_amModDelayParams);
const STimeFxModel sm_mSweepDelay = MakeModel ("SWEEP DELAY", "DSWP", sm_amSweepDelayParams);
const STimeFxModel sm_mStereoDelay = MakeModel ("STEREO DELAY", "DSTR", sm_amStereoDelayParams);
const STimeFxModel sm_mCrossDelay = MakeModel ("CROSS DELAY", "DCRS", sm_amCrossDelayParams);
const STimeFxModel sm_m2TapDelay = MakeModel ("2TAP DELAY", "D2TP", sm_am2TapDelayParams);
const STimeFxModel sm_mRhythmDelay = MakeModel ("RHYTHM DELAY", "DRHY", sm_amRhythmDelayParams);
const STimeFxModel sm_mHoldDelay = MakeModel ("HOLD DELAY", "DHLD", sm_amHoldDelayParams);
const STimeFxModel sm_mReverseDelay = MakeModel ("REVERSE DELAY", "DREV", sm_amReverseDelayParams);
} // namespace

// ApplyDefaults runs once the base constructor has placed the work area and set a single tap at
// TIME, so taps set by a MODE, RHYTHM or TAP TIME default replace that tap.
#define RF_DELAY_MODEL(ClassName, model, character)                                                  \
    ClassName::ClassName (audioMasterCallback audioMaster) : CDWFXDlyVst (audioMaster, model, character) \
    {                                                                                                \
        ApplyDefaults();                                                                             \
    }

// A table and its character must fit each other: the roles in the table write the targets that the
// character's branches read. Models sharing a character, such as the two on kTape, differ in their
// tables alone.
RF_DELAY_MODEL (CDWFXDlyEcho1EchoPlusVst, sm_mEchoPlus, kTape)
RF_DELAY_MODEL (CDWFXDlyMultiHeadVst, sm_mMultiHead, kTape)
RF_DELAY_MODEL (CDWFXDlyEcho1AnalogDelayVst, sm_mAnalogDelay, kBucketBrigade)
RF_DELAY_MODEL (CDWFXDlyEcho1ModDelayVst, sm_mModDelay, kModulated)
RF_DELAY_MODEL (CDWFXDlyEcho1SweepDelayVst, sm_mSweepDelay, kSwept)
RF_DELAY_MODEL (CDWFXDlyDelayStereoVst, sm_mStereoDelay, kDigital)
RF_DELAY_MODEL (CDWFXDlyDelayCrossVst, sm_mCrossDelay, kPingPong)
RF_DELAY_MODEL (CDWFXDlyDelay2TapVst, sm_m2TapDelay, kDigital)
RF_DELAY_MODEL (CDWFXDlyDelayRhythmVst, sm_mRhythmDelay, kDigital)
RF_DELAY_MODEL (CDWFXDlyHoldDelayHoldVst, sm_mHoldDelay, kHoldLoop)
RF_DELAY_MODEL (CDWFXDlyHoldDelayReverseVst, sm_mReverseDelay, kBackwards)

#undef RF_DELAY_MODEL
