/*
 * Describes the controls that the editing panel of each effect model shows, and answers questions
 * about them by row. The data sits in constant tables, one per model; per-module arrays indexed by
 * model number pair each table with its length, and paramListOf chooses among them. The member
 * functions resolve the module first, then the model within it, fetch a row and return one of its
 * fields, or a neutral value when there is no such row. Bypass switches have their own numbering
 * from 0, which is turned into a row by adding the count of parameter rows. That sum is right only
 * while parameter rows come before bypass rows in each table.
 */
#include "engine/CRFEffectManager.h"

#include "base/CHVLResource.h"

// The controls of every model's editing panel: parameter rows first, then the bypass switches.
// Row fields: row kind, control kind, image, second image, multiple states, position, hint key,
// tooltip offset.

namespace
{
// The smallest mix of both row kinds shows the indexing. Row 0 is the parameter, so
// countParameterRows gives 1, and bypass switch 0 is found at row 1 + 0 = 1. The fields are filled
// by position, and neighbours such as the two leading integers or the two image names have like
// types, so swapping them still compiles and only shows up on screen.
const tagParamAttributes sm_amGainAttrs[] {
    { 0, 0, "KnobComp", "", true, { 504, 16 }, "Hint_Gain_Level", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Two parameters, so the bypass switch is row 2. A row is known to callers only by its place in
// the table: putting a new knob between these two would make Level row 2 and move the bypass
// switch to row 3, while the bypass getters would follow by themselves because they count the
// parameter rows.
const tagParamAttributes sm_amPedalCompAttrs[] {
    { 0, 0, "KnobComp", "", true, { 53, 46 }, "Hint_Pedal_Comp_Sensitivity", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 129, 46 }, "Hint_Pedal_Comp_Level", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The coordinates are literal values for each row and nothing computes a spacing. Here the knobs
// stand 50 apart, from x 50 to x 200, while many other tables use steps of about 75, so a new knob
// needs its own x worked out from its neighbours.
const tagParamAttributes sm_amPedalAcousticAttrs[] {
    { 0, 0, "KnobComp", "", true, { 50, 19 }, "Hint_Pedal_Acoustic_Body", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 100, 19 }, "Hint_Pedal_Acoustic_Bass", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 150, 19 }, "Hint_Pedal_Acoustic_Treble", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 200, 19 }, "Hint_Pedal_Acoustic_Type", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The parameter is a slider drawn from two images, which GetParamControlImageName returns
// together, back first and top second. The bypass row borrows the button image of the PexaWah
// pedal, so a change to that picture shows in both pedals.
const tagParamAttributes sm_amPedalVolumeAttrs[] {
    { 0, 2, "SliderVolumePedalBack", "SliderVolumePedalTop", true, { 77, 57 }, "Hint_Pedal_Volume_Volume", { 0, 0 } },
    { 1, 1, "EffectButtonPexaWah", "", true, { 0, 0 }, "", { 8, 8 } },
};

// Rows 3 and 4 use the same button image and differ in row kind: row 3 is the Type parameter and
// row 4 the bypass switch. Marking row 3 as kind 1 would cut the parameter count from 4 to 3 and
// raise the bypass count to 2, so bypass switch 0 would land on Type. The rows do not run left to
// right either: Manual is row 2 but has the smallest x of the three placed controls, 125.
const tagParamAttributes sm_amPedalPexaWahAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 196, 17 }, "Hint_Pedal_PexaWah_Close", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 495, 17 }, "Hint_Pedal_PexaWah_Open", { 0, 0 } },
    { 0, 2, "SliderPexaWahBack", "SliderVolumePedalTop", true, { 125, 57 }, "Hint_Pedal_PexaWah_Manual", { 5, 5 } },
    { 0, 1, "EffectButtonPexaWah", "", true, { 0, 0 }, "Hint_Pedal_PexaWah_Type", { 8, 8 } },
    { 1, 1, "EffectButtonPexaWah", "", true, { 0, 0 }, "", { 8, 8 } },
};

// The Type knob carries a tooltip offset of (60, 12), which GetParamTooltipOffset hands back as it
// stands. The other rows have a zero offset, so moving an offset to another row shifts the wrong
// tooltip.
const tagParamAttributes sm_amPedalAutoWahAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_AutoWah_Sens", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_AutoWah_Polarity", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_AutoWah_Attack", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Pedal_AutoWah_Type", { 60, 12 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The bypass row is the same as the one in the amp and cabinet tables: same toggle image, multiple
// states and position (37, 15). It is a separate copy, so moving the amp toggle leaves this one
// where it is.
const tagParamAttributes sm_amPedalUVibeAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 196, 15 }, "Hint_Pedal_UVibe_Speed", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 271, 15 }, "Hint_Pedal_UVibe_Depth", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 346, 15 }, "Hint_Pedal_UVibe_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Five parameters put the bypass switch at row 5. The x values step by 75, 76, 75 and 75, which is
// one more reason to read them from the row and not derive them from the row number.
const tagParamAttributes sm_amPedalBlackOrangePhaseAttrs[] {
    { 0, 0, "KnobComp", "", true, { 201, 16 }, "Hint_Pedal_BlackOrangePhase_Speed", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 276, 16 }, "Hint_Pedal_BlackOrangePhase_Depth", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 352, 16 }, "Hint_Pedal_BlackOrangePhase_Resonance", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 427, 16 }, "Hint_Pedal_BlackOrangePhase_Manual", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 502, 16 }, "Hint_Pedal_BlackOrangePhase_Type", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The bypass image belongs to this pedal alone, while the three knobs share the KnobStomp image
// with many other tables. Replacing the button picture is therefore a local change, and replacing
// the knob picture is not.
const tagParamAttributes sm_amPedalOctaveAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_Octave_Direct", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_Octave_1Octave", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_Octave_2Octave", { 0, 0 } },
    { 1, 1, "EffectButtonOctave", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The hint keys say RingModulator where the table name says RingMod. The two are unrelated: the
// table is reached through its place in kPedalLists, and the text through the key string, which
// the compiler cannot check against the resource.
const tagParamAttributes sm_amPedalRingModAttrs[] {
    { 0, 0, "KnobComp", "", true, { 201, 16 }, "Hint_Pedal_RingModulator_Direct", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 276, 16 }, "Hint_Pedal_RingModulator_Effect", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 351, 16 }, "Hint_Pedal_RingModulator_Filter", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 426, 16 }, "Hint_Pedal_RingModulator_Manual", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Rows 0 to 2 are Drive, Level and Tone, in the same order as in the TubeOD, SuperOD, Boutique,
// FatDist, OrgangeDist, Fuzz and OctaFuzz tables. Reordering the rows here alone would break that
// match for a caller that keeps a row number while the model changes.
const tagParamAttributes sm_amPedalTrebleBoostAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 196, 19 }, "Hint_Pedal_TrebleBoost_Drive", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 271, 19 }, "Hint_Pedal_TrebleBoost_Level", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 346, 19 }, "Hint_Pedal_TrebleBoost_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// With three parameters the bypass switch is row 3. Its multiple-states flag is false, as for the
// other stomp-style buttons, and HasParamBypassMultipleStates reports exactly this field.
const tagParamAttributes sm_amPedalTubeODAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_TubeOD_Drive", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_TubeOD_Level", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_TubeOD_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonTubeOD", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Has the same knob layout as the TubeOD table and differs in the hint keys and the bypass image.
// Since the keys name the model, one table cannot serve both pedals without giving one of them the
// other's tooltips.
const tagParamAttributes sm_amPedalSuperODAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_SuperOD_Drive", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_SuperOD_Level", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_SuperOD_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonSuperOD", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The bypass switch has a position of (60, 0), where most stomp switches have (0, 0).
// GetParamBypassPosition returns the value unchanged, so whatever draws the switch has to take the
// position into account even for this kind of button.
const tagParamAttributes sm_amPedalBoutiqueAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_Boutique_Drive", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_Boutique_Level", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_Boutique_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 60, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amPedalFatDistAttrs[] {
    { 0, 0, "KnobComp", "", true, { 201, 16 }, "Hint_Pedal_FatDist_Drive", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 276, 16 }, "Hint_Pedal_FatDist_Level", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 351, 16 }, "Hint_Pedal_FatDist_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The identifier and the hint keys are spelled differently and do not depend on each other.
// Renaming the table means changing its entry in kPedalLists too, whereas changing a key means
// changing the localized text it looks up.
const tagParamAttributes sm_amPedalOrgangeDistAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_OrangeDist_Drive", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_OrangeDist_Level", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_OrangeDist_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonOrangeDist", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Unlike the other distortion pedals this one has Treble, Middle and Bass in place of a single
// Tone, so row 2 is Treble and there are five parameters. The bypass switch moves to row 5
// accordingly: 5 + 0.
const tagParamAttributes sm_amPedalMetalDistAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Pedal_MetalDist_Drive", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Pedal_MetalDist_Level", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Pedal_MetalDist_Treble", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Pedal_MetalDist_Middle", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 505, 16 }, "Hint_Pedal_MetalDist_Bass", { 0, 0 } },
    { 1, 1, "EffectButtonMetalDist", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amPedalFuzzAttrs[] {
    { 0, 0, "KnobComp", "", true, { 202, 16 }, "Hint_Pedal_Fuzz_Drive", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 277, 16 }, "Hint_Pedal_Fuzz_Level", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 352, 16 }, "Hint_Pedal_Fuzz_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The last entry of the pedal list, model 17. A further pedal needs its own table, an entry after
// this one in kPedalLists and a larger kNumPedalModels, all three together.
const tagParamAttributes sm_amPedalOctaFuzzAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 205, 18 }, "Hint_Pedal_OctaFuzz_Drive", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 280, 18 }, "Hint_Pedal_OctaFuzz_Level", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 355, 18 }, "Hint_Pedal_OctaFuzz_Tone", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Row order and screen order differ here: Output is row 5 at x 456, and Presence is row 6 at x
// 381, to its left. The other amp tables have Output at the smaller x. Code that needs a neighbour
// on screen must compare positions, not row numbers. The hint keys are the common amp keys, used
// by all the amp tables, so editing one of those texts changes the tooltip for each amp.
const tagParamAttributes sm_amAmpALDERAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 6, 47 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 81, 47 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 156, 47 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 231, 47 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 306, 47 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 456, 47 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 381, 47 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Seven knobs 75 apart, from x 6 to x 456, followed by the toggle, so the parameter count is 7 and
// the bypass switch is row 7. BEECH and Mahogany hold the same values in their own copies.
const tagParamAttributes sm_amAmpASPENAttrs[] {
    { 0, 0, "KnobLaurel", "", true, { 6, 47 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 81, 47 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 156, 47 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 231, 47 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 306, 47 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 381, 47 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 456, 47 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Uses the same positions and hint keys as ASPEN with a different knob image. The image name is
// repeated in each row, so changing the look of this amp means editing all seven parameter rows.
const tagParamAttributes sm_amAmpBIRCHAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 6, 47 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 81, 47 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 156, 47 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 231, 47 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 306, 47 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 381, 47 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 456, 47 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Holds the same values as ASPEN but is a separate object with its own place in kAmpLists. An edit
// to one of the two tables does not reach the other.
const tagParamAttributes sm_amAmpBEECHAttrs[] {
    { 0, 0, "KnobLaurel", "", true, { 6, 47 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 81, 47 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 156, 47 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 231, 47 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 306, 47 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 381, 47 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 456, 47 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// The first knob sits at x -4. Negative coordinates are valid data here, and the getters pass them
// on unclamped, so a negative value must not be read as a sign that the row is missing. The same
// eight rows are repeated in the tables from Juniper to MagnoliaMetal, and a layout change meant
// for all of them has to be made in each.
const tagParamAttributes sm_amAmpHemlockAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpJuniperAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpLarchAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpLindenAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Maple and Maple2 have equal rows but are two models, at places 8 and 16 of kAmpLists. Merging
// them into one entry would shift the numbers of all the amps that follow.
const tagParamAttributes sm_amAmpMapleAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpRedwoodAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpHickoryAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// The OD, CL and Metal tables of Magnolia are three separate models and not one amp with a channel
// setting. Each has its own index in kAmpLists, and since the rows are equal, the panel data alone
// cannot tell them apart.
const tagParamAttributes sm_amAmpMagnoliaODAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpMagnoliaCLAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// This amp table and the cabinet table for Ebony2x12 share part of a name only. The module number
// decides which one is used, and the cabinet table has a single row where this one has eight.
const tagParamAttributes sm_amAmpEbony2x12Attrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpWalnut1x12Attrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpWalnut4x10Attrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amAmpMaple2Attrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// The last of the amp tables with the layout that starts at x -4. The Mahogany table after it goes
// back to the one that starts at x 6, so a bulk edit of the amps must not run on past this point.
const tagParamAttributes sm_amAmpMagnoliaMetalAttrs[] {
    { 0, 0, "KnobWillow", "", true, { -4, 45 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 71, 45 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 146, 45 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 221, 45 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 294, 45 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 371, 45 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 446, 45 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Model 18, the end of kAmpLists. It uses the KnobLaurel image at y 47, like ASPEN and BEECH, and
// not the layout of the tables just above it.
const tagParamAttributes sm_amAmpMahoganyAttrs[] {
    { 0, 0, "KnobLaurel", "", true, { 6, 47 }, "Hint_Amp_Common_Gain", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 81, 47 }, "Hint_Amp_Common_GlowcoreGain", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 156, 47 }, "Hint_Amp_Common_Treble", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 231, 47 }, "Hint_Amp_Common_Middle", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 306, 47 }, "Hint_Amp_Common_Bass", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 381, 47 }, "Hint_Amp_Common_Output", { 0, 0 } },
    { 0, 0, "KnobLaurel", "", true, { 456, 47 }, "Hint_Amp_Common_Presence", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Cabinets have no parameter rows, only a bypass switch. GetNumVstParamsOf therefore gives 0 and
// GetNumBypassParams 1, and bypass switch 0 is row 0 + 0 = 0. Callers must cope with a model that
// has a panel but no parameters.
const tagParamAttributes sm_amCabWalnut1x8Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabWalnut1x12Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabWalnut4x10Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabEbony2x10Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// The cabinet tables are equal in content, yet each model needs an entry of its own in
// kCabinetLists, because the index into that array is the model number.
const tagParamAttributes sm_amCabEbony2x12Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabAlderAttrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabBirchAttrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabSpruceAttrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabSequoiaAttrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabHazel4x12Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amCabTamarind4x12Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// The last cabinet, model 11. Model 12 would fall outside the array, and pick would answer with an
// empty list instead of reading past the end.
const tagParamAttributes sm_amCabPoplar4x12Attrs[] {
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Returned for its module without looking at the model, like the gain table. Its knob also has the
// same position as the gain knob, (504, 16), but with another image.
const tagParamAttributes sm_amNoiseReductionAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_NoiseRed_Sens", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The modulation tables do not agree on what a row means: row 3 is Mode here but Mix in the two
// chorus tables that follow. A row number is useful only together with the model it was taken
// from.
const tagParamAttributes sm_amModClassicChorusAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Mod_ClassicChorus_Speed", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Mod_ClassicChorus_Depth", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Mod_ClassicChorus_Manual", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Mod_ClassicChorus_Mode", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Row 2 is Time here, where the classic and stereo chorus have Manual. All three have four
// parameters, so the count does not reveal the difference and a stale model number would quietly
// give the wrong tooltip.
const tagParamAttributes sm_amModMultiTapChorusAttrs[] {
    { 0, 0, "KnobComp", "", true, { 204, 16 }, "Hint_Mod_MultiTapChorus_Speed", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 279, 16 }, "Hint_Mod_MultiTapChorus_Depth", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 354, 16 }, "Hint_Mod_MultiTapChorus_Time", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 429, 16 }, "Hint_Mod_MultiTapChorus_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amModStereoChorusAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Mod_StereoChorus_Speed", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Mod_StereoChorus_Depth", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Mod_StereoChorus_Manual", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Mod_StereoChorus_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Row 6 is a button, yet it is a parameter row, so it counts among the seven parameters and not
// among the bypass switches. With eight rows in all, the bypass count is 8 - 7 = 1, and bypass
// switch 0 is row 7. Row kind and control kind are independent, and only the row kind decides how
// a row is counted.
const tagParamAttributes sm_amModClassicFlangerAttrs[] {
    { 0, 0, "KnobComp", "", true, { 201, 15 }, "Hint_Mod_ClassicFlanger_Speed", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 276, 15 }, "Hint_Mod_ClassicFlanger_Depth", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 352, 15 }, "Hint_Mod_ClassicFlanger_Resonance", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 427, 15 }, "Hint_Mod_ClassicFlanger_Manual", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 502, 15 }, "Hint_Mod_ClassicFlanger_Offset", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 577, 15 }, "Hint_Mod_ClassicFlanger_Mix", { 0, 0 } },
    { 0, 1, "EffectButtonClassicFlanger", "", false, { 0, 35 }, "Hint_Mod_ClassicFlanger_LFOTrigger", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Six knobs, all with an image of their own type, before the bypass switch at row 6. Speed1 and
// Speed2 are rows 0 and 3, not neighbours, so code that treats them as a pair has to name both
// rows.
const tagParamAttributes sm_amModBiChorusAttrs[] {
    { 0, 0, "KnobBiChorus", "", true, { 204, 16 }, "Hint_Mod_BiChorus_Speed1", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 279, 16 }, "Hint_Mod_BiChorus_Depth", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 354, 16 }, "Hint_Mod_BiChorus_Resonance", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 429, 16 }, "Hint_Mod_BiChorus_Speed2", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 503, 16 }, "Hint_Mod_BiChorus_Mode", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 578, 16 }, "Hint_Mod_BiChorus_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The one table with two bypass switches. There are seven rows and five parameters, so
// GetNumBypassParams gives 2: switch 0 is row 5 with the rack button image, and switch 1 is row 6
// with the DuoPhase one. Both have the same position, (100, 0). Code that assumes one bypass
// switch per model misses the second one here.
const tagParamAttributes sm_amModDuoPhaseAttrs[] {
    { 0, 0, "KnobDuoPhase", "", true, { 203, 16 }, "Hint_Mod_DuoPhase_Speed1", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 278, 16 }, "Hint_Mod_DuoPhase_Depth", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 353, 16 }, "Hint_Mod_DuoPhase_Resonance", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 428, 16 }, "Hint_Mod_DuoPhase_Speed2", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 503, 16 }, "Hint_Mod_DuoPhase_Mode", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 100, 0 }, "", { 0, 0 } },
    { 1, 1, "EffectButtonDuoPhase", "", true, { 100, 0 }, "", { 0, 0 } },
};

// Uses the KnobWillow image and the toggle at (37, 15), as many amps do, although it belongs to
// the modulation module. Images and styles follow the table, not the module.
const tagParamAttributes sm_amModTextremAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 195, 16 }, "Hint_Mod_Textrem_Speed", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 270, 16 }, "Hint_Mod_Textrem_Depth", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 345, 16 }, "Hint_Mod_Textrem_Spread", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 420, 16 }, "Hint_Mod_Textrem_Level", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// SpeedSW is row 4 and has control kind 0 like the knobs beside it, with the same knob image. Its
// key ends in SW, as does the hold switch of the HoldDelay table, but that one has control kind 1,
// so the control to build must be taken from GetParamControlType and not from the key.
const tagParamAttributes sm_amModRotaryAttrs[] {
    { 0, 0, "KnobDuoPhase", "", true, { 202, 16 }, "Hint_Mod_Rotary_Speed1", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 277, 16 }, "Hint_Mod_Rotary_Depth", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 352, 16 }, "Hint_Mod_Rotary_Speed2", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 427, 16 }, "Hint_Mod_Rotary_Accel", { 0, 0 } },
    { 0, 0, "KnobDuoPhase", "", true, { 502, 16 }, "Hint_Mod_Rotary_SpeedSW", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The bypass position is (100, -100), so a switch may have a negative y as well.
// GetParamBypassPosition gives it back untouched.
const tagParamAttributes sm_amModPitchShifterAttrs[] {
    { 0, 0, "KnobStage2", "", true, { 204, 15 }, "Hint_Mod_PitchShifter_Pitch", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 279, 15 }, "Hint_Mod_PitchShifter_Fine", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 354, 15 }, "Hint_Mod_PitchShifter_Tracking", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 429, 15 }, "Hint_Mod_PitchShifter_Direct", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 504, 15 }, "Hint_Mod_PitchShifter_Effect", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 100, -100 }, "", { 0, 0 } },
};

// A modulation model, not to be mixed up with the ModDelay table of the delay module, which has
// other rows, images and hint keys. The bypass position is (-100, -20), negative on both axes.
const tagParamAttributes sm_amModModDelayAttrs[] {
    { 0, 0, "KnobComp", "", true, { 201, 16 }, "Hint_Mod_ModDelay_Speed", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 276, 16 }, "Hint_Mod_ModDelay_Depth", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 352, 16 }, "Hint_Mod_ModDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 427, 16 }, "Hint_Mod_ModDelay_Time", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 502, 16 }, "Hint_Mod_ModDelay_Mode", { 0, 0 } },
    { 0, 0, "KnobComp", "", true, { 577, 16 }, "Hint_Mod_ModDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { -100, -20 }, "", { 0, 0 } },
};

// Shares the knob image of BiChorus. The bypass switch has x 150 where most stomp switches have 0,
// so copying a bypass row from another table would move it.
const tagParamAttributes sm_amModFiltronAttrs[] {
    { 0, 0, "KnobBiChorus", "", true, { 201, 16 }, "Hint_Mod_Filtron_Attack", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 276, 16 }, "Hint_Mod_Filtron_Depth", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 352, 16 }, "Hint_Mod_Filtron_Resonance", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 427, 16 }, "Hint_Mod_Filtron_Manual", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 502, 16 }, "Hint_Mod_Filtron_Polarity", { 0, 0 } },
    { 0, 0, "KnobBiChorus", "", true, { 577, 16 }, "Hint_Mod_Filtron_Sensitivity", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 150, 0 }, "", { 0, 0 } },
};

// Matches Filtron row for row in its hints except for row 2, which is Type here and Resonance
// there. Both have six parameters and one bypass switch at row 6.
const tagParamAttributes sm_amModTalkModAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 201, 16 }, "Hint_Mod_TalkMod_Attack", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 276, 16 }, "Hint_Mod_TalkMod_Depth", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 352, 16 }, "Hint_Mod_TalkMod_Type", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 427, 16 }, "Hint_Mod_TalkMod_Manual", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 502, 16 }, "Hint_Mod_TalkMod_Polarity", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 577, 16 }, "Hint_Mod_TalkMod_Sensitivity", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// In all the delay tables rows 0, 1 and 2 are Time, Feedback and Tone. Mix has no fixed row: it is
// row 4 here, row 3 in AnalogDelay, HoldDelay and ReverseDelay, and row 5 in 2TapDelay and
// RhythmDelay.
const tagParamAttributes sm_amDelayEchoPlusAttrs[] {
    { 0, 0, "KnobWillow", "", true, { 196, 17 }, "Hint_Delay_EchoPlus_Time", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 271, 17 }, "Hint_Delay_EchoPlus_Feedback", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 346, 17 }, "Hint_Delay_EchoPlus_Tone", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 421, 17 }, "Hint_Delay_EchoPlus_LoDamp", { 0, 0 } },
    { 0, 0, "KnobWillow", "", true, { 496, 17 }, "Hint_Delay_EchoPlus_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Has stomp-style knobs but the amp-style toggle for its bypass, so the knob image of a model says
// nothing about its bypass button. Row 3 is Mode, where EchoPlus has LoDamp.
const tagParamAttributes sm_amDelayMultiHeadAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Delay_MultiHead_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Delay_MultiHead_Feedback", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Delay_MultiHead_Tone", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Delay_MultiHead_Mode", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Delay_MultiHead_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonAmpToggle", "", true, { 37, 15 }, "", { 0, 0 } },
};

// Four parameters, one fewer than the two delays above, so Mix is row 3 and the bypass switch is
// row 4. A caller that keeps row 4 from another delay would reach the bypass switch here.
const tagParamAttributes sm_amDelayAnalogDelayAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Delay_AnalogDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Delay_AnalogDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Delay_AnalogDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Delay_AnalogDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonAnalogDelay", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Speed is row 3 and Mix row 4. The SweepDelay table after it has the same layout and images, with
// Sensitivity in place of Speed.
const tagParamAttributes sm_amDelayModDelayAttrs[] {
    { 0, 0, "KnobStage1", "", true, { 204, 16 }, "Hint_Delay_ModDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 279, 16 }, "Hint_Delay_ModDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 354, 16 }, "Hint_Delay_ModDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 429, 16 }, "Hint_Delay_ModDelay_Speed", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 504, 16 }, "Hint_Delay_ModDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackRect", "", true, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amDelaySweepDelayAttrs[] {
    { 0, 0, "KnobStage1", "", true, { 204, 16 }, "Hint_Delay_SweepDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 279, 16 }, "Hint_Delay_SweepDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 354, 16 }, "Hint_Delay_SweepDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 429, 16 }, "Hint_Delay_SweepDelay_Sensitivity", { 0, 0 } },
    { 0, 0, "KnobStage1", "", true, { 504, 16 }, "Hint_Delay_SweepDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackRect", "", true, { 0, 0 }, "", { 0, 0 } },
};

// Row 3 is Ducking, as in the CrossDelay, 2TapDelay and RhythmDelay tables. The bypass button is
// the rack image that DuoPhase and PitchShifter also use, here at position (0, 0).
const tagParamAttributes sm_amDelayStereoDelayAttrs[] {
    { 0, 0, "KnobStage2", "", true, { 204, 16 }, "Hint_Delay_StereoDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 279, 16 }, "Hint_Delay_StereoDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 354, 16 }, "Hint_Delay_StereoDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 429, 16 }, "Hint_Delay_StereoDelay_Ducking", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 504, 16 }, "Hint_Delay_StereoDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amDelayCrossDelayAttrs[] {
    { 0, 0, "KnobStage2", "", true, { 204, 16 }, "Hint_Delay_CrossDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 279, 16 }, "Hint_Delay_CrossDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 354, 16 }, "Hint_Delay_CrossDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 429, 16 }, "Hint_Delay_CrossDelay_Ducking", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 504, 16 }, "Hint_Delay_CrossDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

// TapTime is placed before Mix, which makes six parameters and moves Mix to row 5 and the bypass
// switch to row 6. RhythmDelay has the same shape, with Rhythm in row 4.
const tagParamAttributes sm_amDelay2TapDelayAttrs[] {
    { 0, 0, "KnobStage2", "", true, { 204, 16 }, "Hint_Delay_2TapDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 279, 16 }, "Hint_Delay_2TapDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 354, 16 }, "Hint_Delay_2TapDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 429, 16 }, "Hint_Delay_2TapDelay_Ducking", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 504, 16 }, "Hint_Delay_2TapDelay_TapTime", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 579, 16 }, "Hint_Delay_2TapDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amDelayRhythmDelayAttrs[] {
    { 0, 0, "KnobStage2", "", true, { 204, 16 }, "Hint_Delay_RhythmDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 279, 16 }, "Hint_Delay_RhythmDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 354, 16 }, "Hint_Delay_RhythmDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 429, 16 }, "Hint_Delay_RhythmDelay_Ducking", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 504, 16 }, "Hint_Delay_RhythmDelay_Rhythm", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 579, 16 }, "Hint_Delay_RhythmDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

// Mix is not the last parameter in this table. The hold button follows it as row 4 and is a
// parameter row, so there are five parameters and the bypass switch is row 5. Placing the button
// after the bypass row would leave the count at 5 and make bypass switch 0 point at the button.
const tagParamAttributes sm_amDelayHoldDelayAttrs[] {
    { 0, 0, "KnobStage2", "", true, { 204, 16 }, "Hint_Delay_HoldDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 279, 16 }, "Hint_Delay_HoldDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 354, 16 }, "Hint_Delay_HoldDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStage2", "", true, { 429, 16 }, "Hint_Delay_HoldDelay_Mix", { 0, 0 } },
    { 0, 1, "EffectButtonDelayHold", "", true, { 516, 36 }, "Hint_Delay_HoldDelay_HoldSW", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

// Model 10, the end of kDelayLists. It has the shape of AnalogDelay, four parameters and then the
// bypass switch, but uses the shared stomp button.
const tagParamAttributes sm_amDelayReverseDelayAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Delay_ReverseDelay_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Delay_ReverseDelay_Feedback", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Delay_ReverseDelay_Tone", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Delay_ReverseDelay_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The pattern for the plain reverbs: Time, LoDamp, HiDamp, PreDelay, Mix and then the bypass
// switch at row 5. Apart from Gate and the three HD tables, the other reverbs repeat it with the
// same positions and images and differ in the hint keys.
const tagParamAttributes sm_amReverbSlapAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Slap_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Slap_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Slap_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Slap_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Slap_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Shape is inserted before Mix, so Mix is row 5 and not row 4, and the bypass switch is row 6. It
// is the exception among the reverbs with stomp knobs.
const tagParamAttributes sm_amReverbGateAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Gate_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Gate_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Gate_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Gate_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Gate_Shape", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 579, 16 }, "Hint_Reverb_Gate_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbSpringAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Spring_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Spring_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Spring_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Spring_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Spring_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbBounceAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Bounce_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Bounce_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Bounce_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Bounce_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Bounce_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbPlateAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Plate_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Plate_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Plate_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Plate_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Plate_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbGarageAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Garage_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Garage_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Garage_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Garage_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Garage_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// Not the same model as HDChamber, which has six parameters in another order. The two sit at
// places 6 and 13 of kReverbLists.
const tagParamAttributes sm_amReverbChamberAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Chamber_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Chamber_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Chamber_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Chamber_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Chamber_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbCanyonAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Canyon_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Canyon_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Canyon_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Canyon_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Canyon_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbRoomAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Room_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Room_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Room_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Room_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Room_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbStudioAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Studio_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Studio_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Studio_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Studio_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Studio_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

const tagParamAttributes sm_amReverbHallAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Hall_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Hall_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Hall_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Hall_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Hall_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The last reverb with the five-knob layout, model 11. From model 12 on, the rows have other
// meanings and another control kind.
const tagParamAttributes sm_amReverbArenaAttrs[] {
    { 0, 0, "KnobStomp", "", true, { 204, 16 }, "Hint_Reverb_Arena_Time", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 279, 16 }, "Hint_Reverb_Arena_LoDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 354, 16 }, "Hint_Reverb_Arena_HiDamp", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 429, 16 }, "Hint_Reverb_Arena_PreDelay", { 0, 0 } },
    { 0, 0, "KnobStomp", "", true, { 504, 16 }, "Hint_Reverb_Arena_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonStompSwitch", "", false, { 0, 0 }, "", { 0, 0 } },
};

// The HD reverbs use control kind 3 for their parameters, which appears in no other table, and
// need both images of each slider. The order differs from the plain reverbs as well: row 0 is
// PreLPF, Time is row 2 and Mix is row 5, so row numbers cannot be carried over between the two
// groups.
const tagParamAttributes sm_amReverbHDRoomAttrs[] {
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 206, 16 }, "Hint_Reverb_HDRoom_PreLPF", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 281, 16 }, "Hint_Reverb_HDRoom_PreDelay", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 356, 16 }, "Hint_Reverb_HDRoom_Time", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 431, 16 }, "Hint_Reverb_HDRoom_HiDamp", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 506, 16 }, "Hint_Reverb_HDRoom_LoGain", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 581, 16 }, "Hint_Reverb_HDRoom_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

// The slider images are named after this model but serve all three HD tables. Changing the
// pictures for HDChamber alone would need new image names in its rows.
const tagParamAttributes sm_amReverbHDChamberAttrs[] {
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 206, 16 }, "Hint_Reverb_HDChamber_PreLPF", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 281, 16 }, "Hint_Reverb_HDChamber_PreDelay", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 356, 16 }, "Hint_Reverb_HDChamber_Time", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 431, 16 }, "Hint_Reverb_HDChamber_HiDamp", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 506, 16 }, "Hint_Reverb_HDChamber_LoGain", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 581, 16 }, "Hint_Reverb_HDChamber_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

// Model 14, the end of kReverbLists. Six parameters put its bypass switch at row 6.
const tagParamAttributes sm_amReverbHDHallAttrs[] {
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 206, 16 }, "Hint_Reverb_HDHall_PreLPF", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 281, 16 }, "Hint_Reverb_HDHall_PreDelay", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 356, 16 }, "Hint_Reverb_HDHall_Time", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 431, 16 }, "Hint_Reverb_HDHall_HiDamp", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 506, 16 }, "Hint_Reverb_HDHall_LoGain", { 0, 0 } },
    { 0, 3, "SliderHDChamberBack", "SliderHDChamberTop", true, { 581, 16 }, "Hint_Reverb_HDHall_Mix", { 0, 0 } },
    { 1, 1, "EffectButtonRackSquare", "", true, { 0, 0 }, "", { 0, 0 } },
};

// Pairs a table with its length, because the tables differ in size and a bare pointer would lose
// that. It does not own the rows; they are constants that live as long as the program, so copying
// a ParamList by value is cheap and cannot leave it dangling.
struct ParamList
{
    const tagParamAttributes* rows;
    int count;
};

// Takes the table as a reference to an array, so N is deduced and the count cannot drift from the
// rows when one is added. The DuoPhase table, for example, gives a count of 7. A plain pointer
// would not match the parameter and fails to compile.
template <size_t N>
constexpr ParamList list (const tagParamAttributes (&rows)[N]) noexcept
{
    return { rows, (int) N };
}

// The position in this array is the model number: 0 is PedalComp and 17 is OctaFuzz. Reordering
// entries gives models each other's panels without any compile error. Too many entries for
// kNumPedalModels do not compile, but too few do: the places left over hold a null pointer and a
// count of 0, and such a model has no rows.
const ParamList kPedalLists[CRFEffectManager::kNumPedalModels] {
    list (sm_amPedalCompAttrs), list (sm_amPedalAcousticAttrs), list (sm_amPedalVolumeAttrs),
    list (sm_amPedalPexaWahAttrs), list (sm_amPedalAutoWahAttrs), list (sm_amPedalUVibeAttrs),
    list (sm_amPedalBlackOrangePhaseAttrs), list (sm_amPedalOctaveAttrs), list (sm_amPedalRingModAttrs),
    list (sm_amPedalTrebleBoostAttrs), list (sm_amPedalTubeODAttrs), list (sm_amPedalSuperODAttrs),
    list (sm_amPedalBoutiqueAttrs), list (sm_amPedalFatDistAttrs), list (sm_amPedalOrgangeDistAttrs),
    list (sm_amPedalMetalDistAttrs), list (sm_amPedalFuzzAttrs), list (sm_amPedalOctaFuzzAttrs),
};

// Indexed by amp model, 0 for ALDER to 18 for Mahogany. Many of these tables have equal rows, so
// two swapped entries could go unnoticed until one of the tables is edited.
const ParamList kAmpLists[CRFEffectManager::kNumAmpModels] {
    list (sm_amAmpALDERAttrs), list (sm_amAmpASPENAttrs), list (sm_amAmpBIRCHAttrs), list (sm_amAmpBEECHAttrs),
    list (sm_amAmpHemlockAttrs), list (sm_amAmpJuniperAttrs), list (sm_amAmpLarchAttrs), list (sm_amAmpLindenAttrs),
    list (sm_amAmpMapleAttrs), list (sm_amAmpRedwoodAttrs), list (sm_amAmpHickoryAttrs),
    list (sm_amAmpMagnoliaODAttrs), list (sm_amAmpMagnoliaCLAttrs), list (sm_amAmpEbony2x12Attrs),
    list (sm_amAmpWalnut1x12Attrs), list (sm_amAmpWalnut4x10Attrs), list (sm_amAmpMaple2Attrs),
    list (sm_amAmpMagnoliaMetalAttrs), list (sm_amAmpMahoganyAttrs),
};

// Twelve entries, one per cabinet model, kept in model order although their contents are equal.
// The order starts to matter as soon as one cabinet gets a control of its own.
const ParamList kCabinetLists[CRFEffectManager::kNumCabinetModels] {
    list (sm_amCabWalnut1x8Attrs), list (sm_amCabWalnut1x12Attrs), list (sm_amCabWalnut4x10Attrs),
    list (sm_amCabEbony2x10Attrs), list (sm_amCabEbony2x12Attrs), list (sm_amCabAlderAttrs),
    list (sm_amCabBirchAttrs), list (sm_amCabSpruceAttrs), list (sm_amCabSequoiaAttrs),
    list (sm_amCabHazel4x12Attrs), list (sm_amCabTamarind4x12Attrs), list (sm_amCabPoplar4x12Attrs),
};

// The order here fixes the meaning of a modulation model number. Model 5 is DuoPhase, for
// instance, and so the only index for which GetNumBypassParams gives 2.
const ParamList kModLists[CRFEffectManager::kNumModModels] {
    list (sm_amModClassicChorusAttrs), list (sm_amModMultiTapChorusAttrs), list (sm_amModStereoChorusAttrs),
    list (sm_amModClassicFlangerAttrs), list (sm_amModBiChorusAttrs), list (sm_amModDuoPhaseAttrs),
    list (sm_amModTextremAttrs), list (sm_amModRotaryAttrs), list (sm_amModPitchShifterAttrs),
    list (sm_amModModDelayAttrs), list (sm_amModFiltronAttrs), list (sm_amModTalkModAttrs),
};

// Eleven entries in model order, with HoldDelay at 9. Appending a model leaves existing numbers
// alone; inserting one in the middle renumbers all the later ones.
const ParamList kDelayLists[CRFEffectManager::kNumDelayModels] {
    list (sm_amDelayEchoPlusAttrs), list (sm_amDelayMultiHeadAttrs), list (sm_amDelayAnalogDelayAttrs),
    list (sm_amDelayModDelayAttrs), list (sm_amDelaySweepDelayAttrs), list (sm_amDelayStereoDelayAttrs),
    list (sm_amDelayCrossDelayAttrs), list (sm_amDelay2TapDelayAttrs), list (sm_amDelayRhythmDelayAttrs),
    list (sm_amDelayHoldDelayAttrs), list (sm_amDelayReverseDelayAttrs),
};

// The plain reverbs take models 0 to 11 and the HD ones 12 to 14. The array bound comes from
// kNumReverbModels, so that constant and this list have to grow together.
const ParamList kReverbLists[CRFEffectManager::kNumReverbModels] {
    list (sm_amReverbSlapAttrs), list (sm_amReverbGateAttrs), list (sm_amReverbSpringAttrs),
    list (sm_amReverbBounceAttrs), list (sm_amReverbPlateAttrs), list (sm_amReverbGarageAttrs),
    list (sm_amReverbChamberAttrs), list (sm_amReverbCanyonAttrs), list (sm_amReverbRoomAttrs),
    list (sm_amReverbStudioAttrs), list (sm_amReverbHallAttrs), list (sm_amReverbArenaAttrs),
    list (sm_amReverbHDRoomAttrs), list (sm_amReverbHDChamberAttrs), list (sm_amReverbHDHallAttrs),
};

// Checks the model against the real array length, which is deduced, so the same function serves
// arrays of different sizes. A negative or too large model gives an empty list, not a crash: with
// the 12 cabinets, models -1 and 12 both return a null pointer and count 0.
template <size_t N>
ParamList pick (const ParamList (&lists)[N], int model) noexcept
{
    return model >= 0 && model < (int) N ? lists[model] : ParamList { nullptr, 0 };
}

// Modules 0 and 5 use one list whatever the model.
ParamList paramListOf (int module, int model) noexcept
{
    using M = CRFEffectManager;
    // Expects a module and model that are already resolved; callers run ResolveModule and
    // ResolveModel first. It does no translation itself, so an unresolved number would be looked
    // up literally or fall through to the empty list.
    switch (module)
    {
        // The model is not consulted, so even a model number outside any range still gets the gain
        // rows. The same holds for noise reduction below.
        case M::kModuleGain:           return list (sm_amGainAttrs);
        // Both pedal slots read the same array, so a pedal model has the same number and the same
        // controls in either slot.
        case M::kModulePedalFx1:
        case M::kModulePedalFx2:       return pick (kPedalLists, model);
        case M::kModuleAmp:            return pick (kAmpLists, model);
        case M::kModuleCabinet:        return pick (kCabinetLists, model);
        case M::kModuleNoiseReduction: return list (sm_amNoiseReductionAttrs);
        case M::kModuleModulation:     return pick (kModLists, model);
        case M::kModuleDelay:          return pick (kDelayLists, model);
        case M::kModuleReverb:         return pick (kReverbLists, model);
        // An unknown module gives an empty list and not an error. Because its count is 0, the
        // range checks and loops of the callers never touch the null pointer.
        default:                       return { nullptr, 0 };
    }
}

// Counts the rows marked as parameters over the whole list. Since those rows come first, the
// result is also the row number of the first bypass switch, and the bypass getters rely on this.
// For the classic flanger it gives 7 out of 8 rows, and for an empty list 0.
int countParameterRows (const ParamList& l) noexcept
{
    int count = 0;
    for (int i = 0; i < l.count; ++i)
        if (l.rows[i].rowKind == tagParamAttributes::kParameter)
            ++count;
    return count;
}

// Turns the plain point stored in the tables into the JUCE type that the public getters return.
// The values are copied without scaling or clamping, so negative coordinates survive.
juce::Point<int> toPoint (tagAttrPoint p) noexcept
{
    return { p.x, p.y };
}
} // namespace

// The lookup on which the other row getters rest. It returns a pointer into the constant tables,
// which the caller must not free and may keep, or null when the module, model or row does not
// exist.
const tagParamAttributes* CRFEffectManager::GetParamAttrs (int row, int module, int model) const
{
    // The module has to be resolved before the model, because ResolveModel takes the module as an
    // argument. Swapping the two steps would resolve the model against the number the caller
    // passed in.
    module = ResolveModule (module);
    const ParamList l = paramListOf (module, ResolveModel (module, model));
    // The row is checked before the address is formed. For an empty list the count is 0, so no row
    // passes and the null rows pointer is not used. For HoldDelay with its 6 rows, 0 to 5 are
    // accepted, and -1 and 6 give null.
    return row >= 0 && row < l.count ? &l.rows[row] : nullptr;
}

// Counts all rows, bypass switches included, so it is the upper limit for the row argument of the
// getters; use GetNumVstParamsOf for parameters alone. Mind the argument order: model comes first
// here and module second, the reverse of the other functions. Both are integers, so a mix-up
// compiles and silently asks about something else.
int CRFEffectManager::GetNumParamAttrs (int model, int module) const
{
    module = ResolveModule (module);
    return paramListOf (module, ResolveModel (module, model)).count;
}

// Returns -1 when there is no such row. The tables use control kinds 0 to 3, so -1 cannot be
// confused with a real one, and 0 must not be tested for as a failure.
int CRFEffectManager::GetParamControlType (int row, int module, int model) const
{
    const auto* r = GetParamAttrs (row, module, model);
    return r != nullptr ? r->controlKind : -1;
}

// The table stores a key, and the text is looked up at each call, so the result depends on what
// the resource object returns at that moment.
juce::String CRFEffectManager::GetParamTooltip (int row, int module, int model) const
{
    const auto* r = GetParamAttrs (row, module, model);
    // Without a row or a resource object the result is an empty string. The row is tested first,
    // and both tests are needed, since the line below goes through both pointers.
    if (r == nullptr || m_pResource == nullptr)
        return {};
    return m_pResource->GetLocalizedString (r->hintKey);
}

// A missing row gives (0, 0), which is also the offset of most existing rows. The result therefore
// cannot show whether the row exists; GetParamAttrs can.
juce::Point<int> CRFEffectManager::GetParamTooltipOffset (int row, int module, int model) const
{
    const auto* r = GetParamAttrs (row, module, model);
    return r != nullptr ? toPoint (r->tooltipOffset) : juce::Point<int>();
}

// Falls back to (0, 0) for a missing row, a position that many bypass rows really have. Check the
// row against GetNumParamAttrs first if the difference matters.
juce::Point<int> CRFEffectManager::GetParamControlPosition (int row, int module, int model) const
{
    const auto* r = GetParamAttrs (row, module, model);
    return r != nullptr ? toPoint (r->position) : juce::Point<int>();
}

// False means either that the control has a single state or that there is no such row. The null
// test comes first, so the field is read only from a real row.
bool CRFEffectManager::HasParamMultipleStates (int row, int module, int model) const
{
    const auto* r = GetParamAttrs (row, module, model);
    return r != nullptr && r->multipleStates;
}

// An existing row gives exactly two entries, the main image at index 0 and the second image at
// index 1, whichever control kind it has. A missing row gives an array with no entries, so a
// caller should check the size before it reads index 0 or 1.
juce::StringArray CRFEffectManager::GetParamControlImageName (int row, int module, int model) const
{
    const auto* r = GetParamAttrs (row, module, model);
    if (r == nullptr)
        return {};
    return juce::StringArray { juce::String (r->imageName), juce::String (r->secondImageName) };
}

// Takes everything that is not a parameter row as a bypass switch. DuoPhase gives 7 - 5 = 2, a
// cabinet 1 - 0 = 1 and an unknown module 0 - 0 = 0. A new row kind added to the tables would be
// counted here as well.
int CRFEffectManager::GetNumBypassParams (int module, int model) const
{
    module = ResolveModule (module);
    // The list is fetched once and used for both the total and the parameter count, so the
    // subtraction compares figures from the same table.
    const ParamList l = paramListOf (module, ResolveModel (module, model));
    return l.count - countParameterRows (l);
}

// Here n numbers the bypass switches from 0 and is not a row number. The module and model are
// passed on as they came in, because each function called resolves them itself.
bool CRFEffectManager::HasParamBypassMultipleStates (int n, int module, int model) const
{
    // The lower bound matters most: for HoldDelay, n = -1 would give row 5 - 1 = 4, the hold
    // parameter, and a plausible but wrong answer. The upper bound also keeps a huge n from
    // overflowing the addition below.
    if (n < 0 || n >= GetNumBypassParams (module, model))
        return false;
    // Skips the parameter rows to reach the switch. For DuoPhase and n = 1 this is row 5 + 1 = 6.
    // With a bypass row placed among the parameters, the sum would point at the wrong row.
    return HasParamMultipleStates (GetNumVstParamsOf (module, model) + n, module, model);
}

// Uses the same translation from switch number to row as the function above. An n out of range
// gives (0, 0), the same as a switch that really has that position, so loop up to
// GetNumBypassParams instead of probing for the end.
juce::Point<int> CRFEffectManager::GetParamBypassPosition (int n, int module, int model) const
{
    if (n < 0 || n >= GetNumBypassParams (module, model))
        return {};
    return GetParamControlPosition (GetNumVstParamsOf (module, model) + n, module, model);
}

// Returns only the first image of the switch, unlike GetParamControlImageName, which returns both.
// A bypass row that needed a second image would have to be read through that function with its row
// number.
juce::String CRFEffectManager::GetParamBypassImageName (int n, int module, int model) const
{
    if (n < 0 || n >= GetNumBypassParams (module, model))
        return {};
    // Goes to the row itself because only one of its fields is wanted. The null test on the next
    // line guards the access independently of the range check above.
    const auto* r = GetParamAttrs (GetNumVstParamsOf (module, model) + n, module, model);
    return r != nullptr ? juce::String (r->imageName) : juce::String();
}

// The number of parameter rows, which the bypass getters also use as the row of switch 0. It is 7
// for an amp, 0 for a cabinet and 0 for an unknown module, so a result of 0 does not mean that the
// model is invalid.
int CRFEffectManager::GetNumVstParamsOf (int module, int model) const
{
    module = ResolveModule (module);
    return countParameterRows (paramListOf (module, ResolveModel (module, model)));
}
