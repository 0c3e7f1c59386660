/*
 * Holds the tunings that make one shared reverb network sound like a slap, spring, plate, chamber,
 * room or hall. A model's constructor passes its constants to the common base, which does all the
 * work, and GetReverbModelConstants gives the same objects by kind number. A new model needs a
 * constants object, a case in the switch, a constructor line here and a declaration in the header.
 * The first six taps must stay below 8192 and the last two below 32768, the lengths of the lines
 * they read.
 */
#include "effects/reverb/CDWFXRvbReverbModels.h"

namespace
{
// name, id, defaults (TIME, LO DAMP, HI DAMP, PRE DELAY, MIX, INPUT), f, g1-g4, t1-t8,
// TIME range, LO DAMP lower corner
const ReverbModelConstants sm_aSlap = {
    "SLAP", AEffectFourCC ("RSLP"), { 53, 37, 54, 0, 46, 100 }, 0.6399999f,
    0.33331302f, 0.36361697f, 0.40148932f, 0.24243167f,
    { 248, 496, 1086, 341, 900, 504, 86, 72 }, 0.0f, 0.625f, 1.0f };
// The TIME range bounds the tank's feedback gain. This model has the highest upper limit, 0.875;
// all limits are below one, so the tail dies away.
const ReverbModelConstants sm_aSpring1 = {
    "SPRING 1", AEffectFourCC ("RSP1"), { 60, 16, 26, 0, 42, 100 }, 0.59289986f,
    0.27270508f, 0.32574463f, 0.28030396f, 0.30300903f,
    { 621, 496, 541, 622, 680, 806, 2079, 2110 }, 0.5f, 0.875f, 160.0f };
const ReverbModelConstants sm_aSpring2 = {
    "SPRING 2", AEffectFourCC ("RSP2"), { 50, 16, 26, 0, 42, 100 }, 0.59289986f,
    0.31060794f, 0.28030398f, 0.34848025f, 0.4090882f,
    { 589, 745, 1032, 2730, 1464, 3103, 3692, 3878 }, 0.25f, 0.75f, 160.0f };
// Shares its first six taps with SPRING 1; the shorter last two bring the cross-feed back sooner.
const ReverbModelConstants sm_aPlate1 = {
    "PLATE 1", AEffectFourCC ("RPL1"), { 33, 17, 25, 30, 42, 100 }, 0.7224999f,
    0.5f, 0.5f, 0.5f, 0.5f,
    { 621, 496, 541, 622, 680, 806, 1738, 1862 }, 0.125f, 0.75f, 160.0f };
const ReverbModelConstants sm_aPlate2 = {
    "PLATE 2", AEffectFourCC ("RPL2"), { 42, 0, 30, 46, 43, 100 }, 0.59289986f,
    0.6287537f, 0.6287537f, 0.5f, 0.5f,
    { 589, 745, 1032, 2730, 1464, 3103, 3692, 3878 }, 0.125f, 0.75f, 160.0f };
const ReverbModelConstants sm_aChamber1 = {
    "CHAMBER 1", AEffectFourCC ("RCH1"), { 44, 18, 13, 42, 39, 100 }, 0.59289986f,
    0.54544073f, 0.5075684f, 0.5151368f, 0.49240118f,
    { 341, 620, 1303, 1799, 1086, 1551, 3754, 4095 }, 0.125f, 0.625f, 1.0f };
// Differs from CHAMBER 1 in the input filter and in the TIME and damping defaults; the network
// itself is the same.
const ReverbModelConstants sm_aChamber2 = {
    "CHAMBER 2", AEffectFourCC ("RCH2"), { 51, 0, 32, 42, 39, 100 }, 0.7224999f,
    0.54544073f, 0.5075684f, 0.5151368f, 0.49240118f,
    { 341, 620, 1303, 1799, 1086, 1551, 3754, 4095 }, 0.125f, 0.625f, 1.0f };
// The low g1 and g2 diffuse the input only lightly, so single echoes stay more distinct.
const ReverbModelConstants sm_aRoom1 = {
    "ROOM 1", AEffectFourCC ("RRM1"), { 35, 46, 25, 0, 59, 100 }, 0.7224999f,
    0.08334351f, 0.113647476f, 0.4090882f, 0.43939215f,
    { 379, 277, 672, 1489, 908, 2079, 2885, 2544 }, 0.125f, 0.5f, 1.0f };
const ReverbModelConstants sm_aRoom2 = {
    "ROOM 2", AEffectFourCC ("RRM2"), { 64, 0, 12, 32, 58, 100 }, 0.59289986f,
    0.4242249f, 0.3863526f, 0.5f, 0.5f,
    { 589, 745, 1032, 2606, 1464, 2761, 3164, 3878 }, 0.125f, 0.5f, 1.0f };
const ReverbModelConstants sm_aHall1 = {
    "HALL 1", AEffectFourCC ("RHL1"), { 59, 0, 17, 0, 44, 100 }, 0.59289986f,
    0.18939212f, 0.17422487f, 0.41665655f, 0.39392096f,
    { 1675, 1985, 993, 1799, 1954, 776, 3816, 4002 }, 0.25f, 0.75f, 1.0f };
const ReverbModelConstants sm_aHall2 = {
    "HALL 2", AEffectFourCC ("RHL2"), { 63, 18, 21, 23, 43, 100 }, 0.59289986f,
    0.34848025f, 0.2348328f, 0.56057745f, 0.58331305f,
    { 1923, 1241, 807, 1923, 869, 2141, 3785, 4033 }, 0.25f, 0.75f, 1.0f };
} // namespace

// The objects have static storage, so the pointer stays valid for the whole run. Kind 1 has no
// entry and gives null like an unknown number, so callers must check.
const ReverbModelConstants* GetReverbModelConstants (int kind) noexcept
{
    switch (kind)
    {
        case 0: return &sm_aSlap;
        case 2: return &sm_aSpring1;
        case 3: return &sm_aSpring2;
        case 4: return &sm_aPlate1;
        case 5: return &sm_aPlate2;
        case 6: return &sm_aChamber1;
        case 7: return &sm_aChamber2;
        case 8: return &sm_aRoom1;
        case 9: return &sm_aRoom2;
        case 10: return &sm_aHall1;
        case 11: return &sm_aHall2;
        default: return nullptr;
    }
}

// The constants are local to this file, so the constructors that name them have to be defined here
// as well. The expansion brings its own semicolons.
#define RF_DEFINE_REVERB_MODEL(ClassName, constants)                                                \
    ClassName::ClassName (audioMasterCallback audioMaster) : CDWFXRvbReverbVst (audioMaster, constants) {} \
    ClassName::~ClassName() = default;

RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbSlapVst, sm_aSlap)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbSpring1Vst, sm_aSpring1)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbSpring2Vst, sm_aSpring2)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbPlate1Vst, sm_aPlate1)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbPlate2Vst, sm_aPlate2)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbChamber1Vst, sm_aChamber1)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbChamber2Vst, sm_aChamber2)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbRoom1Vst, sm_aRoom1)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbRoom2Vst, sm_aRoom2)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbHall1Vst, sm_aHall1)
RF_DEFINE_REVERB_MODEL (CDWFXRvbReverbHall2Vst, sm_aHall2)

#undef RF_DEFINE_REVERB_MODEL
