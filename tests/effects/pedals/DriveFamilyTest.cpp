/*
 * Runs one set of checks over eight drive pedals that share a base class and differ in defaults,
 * drive floor, drive law and clean blend. kModels holds those differences, and the parameterised
 * cases take a row, build units with its make function and compare the measured output with the
 * row. The OCTAFUZZ is branched by name where it behaves differently: it does not glide, its
 * pre-equaliser rows are placeholders, and it sounds at twice the input frequency. Separate cases
 * at the end cover text formatting, host value mapping and the rectifier.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "effects/pedals/CDWFXPdlDriveBoutiqueVst.h"
#include "effects/pedals/CDWFXPdlDriveFatDistVst.h"
#include "effects/pedals/CDWFXPdlDriveFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOctaFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOrangeDistVst.h"
#include "effects/pedals/CDWFXPdlDriveSuperOdVst.h"
#include "effects/pedals/CDWFXPdlDriveTrebleBoostVst.h"
#include "effects/pedals/CDWFXPdlDriveTubeOdVst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace riffolo::test;
using namespace riffolo::test::rig;

namespace
{
// One row of expectations. The name is both the expected product string and the key by which the
// cases pick out the OCTAFUZZ.
struct DriveModel
{
    const char* name;
    std::function<std::unique_ptr<CDWFXPdlDriveVst>()> make;
    const char* effectName;
    std::int32_t code;
    float driveFloor;  // drive target at DRIVE 0
    // True when the drive rises with the square of the knob: half travel then gives 0.25 of the
    // rise instead of 0.5.
    bool squareLaw;
    // Marks models that add unclipped signal, which keeps the DRIVE 0 to DRIVE 90 ratio from
    // equalling the floor.
    bool cleanBlend;
    // In parameter order: the three panel knobs first, then the voicing with frequencies in Hz and
    // gains and Qs in tenths, so -170 is -17.0 dB and 7 is 0.7.
    std::array<int, 18> defaults;
};

// Returns a callable that makes a new unit on each call, so units share no history. Deleting
// through the base pointer relies on a virtual destructor in CDWFXPdlDriveVst.
template <typename Unit>
std::function<std::unique_ptr<CDWFXPdlDriveVst>()> maker()
{
    return [] { return std::unique_ptr<CDWFXPdlDriveVst> (new Unit (nullptr)); };
}

// The effect name and the product string are separate expectations: the OCTAFUZZ row has a leading
// space in the first and none in the second.
const DriveModel kModels[] = {
    { "TREBLE BOOST", maker<CDWFXPdlDriveTrebleBoostVst>(), "TREBLE BOOST", AEffectFourCC ("PDTB"), 0.1f, true, false,
      { 60, 60, 50, 3000, 15000, 0, 3, 302, 60, 3, 1306, 30, 12, 9925, 0, 3, 10000, -200 } },
    { "TUBE OD", maker<CDWFXPdlDriveTubeOdVst>(), "TUBE OD", AEffectFourCC ("PDTO"), 0.2f, true, true,
      { 21, 79, 71, 470, 1680, 80, 7, 1000, 0, 3, 3706, 0, 9, 6621, 0, 3, 3111, -190 } },
    { "SUPER OD", maker<CDWFXPdlDriveSuperOdVst>(), "SUPER OD", AEffectFourCC ("PDSO"), 0.073f, false, true,
      { 8, 91, 73, 320, 1300, 100, 5, 750, 0, 7, 1300, 0, 5, 5242, 5, 9, 4195, -170 } },
    { "BOUTIQUE", maker<CDWFXPdlDriveBoutiqueVst>(), "BOUTIQUE", AEffectFourCC ("PDBT"), 0.09f, true, false,
      { 35, 38, 69, 430, 750, 150, 7, 100, 70, 10, 9295, -170, 18, 3652, 100, 3, 10000, -300 } },
    { "FAT DIST", maker<CDWFXPdlDriveFatDistVst>(), "FAT DIST", AEffectFourCC ("PDFD"), 0.01f, true, false,
      { 43, 42, 72, 240, 15000, -110, 6, 130, -20, 10, 8002, 0, 34, 15000, -80, 25, 13110, -360 } },
    { "ORANGE DIST", maker<CDWFXPdlDriveOrangeDistVst>(), "ORANGE DIST", AEffectFourCC ("PDOD"), 0.1f, true, false,
      { 45, 69, 66, 170, 10259, 30, 6, 100, 40, 8, 8679, 110, 7, 2167, 30, 10, 7568, -240 } },
    { "FUZZ", maker<CDWFXPdlDriveFuzzVst>(), "FUZZ", AEffectFourCC ("PDFZ"), 0.1f, true, false,
      { 40, 69, 72, 10, 2885, -240, 24, 110, -80, 19, 190, 40, 12, 6515, 50, 3, 3232, -120 } },
    { "OCTAFUZZ", maker<CDWFXPdlDriveOctaFuzzVst>(), " OCTAFUZZ", AEffectFourCC ("PDOF"), 0.1f, true, false,
      { 54, 65, 74, 290, 0, 0, 0, 200, 110, 7, 4968, 110, 10, 15000, 150, 3, 8893, -150 } },
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the row.
void PrintTo (const DriveModel& model, std::ostream* os)
{
    *os << model.name;
}

constexpr std::size_t kSettle = 13230; // 0.3 s: the 40 ms glide has long settled

// Test names may not contain spaces, so TREBLE BOOST becomes TREBLEBOOST; the results must also
// stay distinct between rows.
std::string ModelName (const testing::TestParamInfo<DriveModel>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        if (*c != ' ')
            name += *c;
    return name;
}

class DriveModels : public testing::TestWithParam<DriveModel>
{
};

// Output of a small 1 kHz tone, where the clipper is still linear, after the glide has settled.
std::vector<float> SettledSmallSignal (CDWFXPdlDriveVst& unit)
{
    const auto out = ProcessFirstChannel (unit, sine (1000.0, kSettle + 8820, 1.0e-5));
    return TailFrom (out, kSettle);
}
} // namespace

TEST_P (DriveModels, IdentityCountsAndDefaults)
{
    const DriveModel& model = GetParam();
    auto unit = model.make();

    EXPECT_EQ (unit->getAeffect()->uniqueID, model.code);
    EXPECT_EQ (unit->GetUniqueId(), 0x6568706C);
    EXPECT_EQ (unit->getVendorVersion(), 0x1000000);
    EXPECT_EQ (EffectName (*unit), model.effectName);
    EXPECT_EQ (ProductString (*unit), model.name);
    EXPECT_EQ (unit->getAeffect()->numInputs, 1);
    EXPECT_EQ (unit->getAeffect()->numOutputs, 1);
    EXPECT_EQ (NumParameters (*unit, 0), 3);
    EXPECT_EQ (NumParameters (*unit, 1), 18);
    EXPECT_FALSE (unit->IsDspRamInitialized());

    for (int i = 0; i < CDWFXPdlDriveVst::kNumParams; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (Get (*unit, i), static_cast<float> (model.defaults[static_cast<std::size_t> (i)]));
        EXPECT_EQ (Field<float> (*unit, i, kParamDescFieldDefault), static_cast<float> (model.defaults[static_cast<std::size_t> (i)]));
    }
    // A read one past the last index answers with the marker -12345 rather than a neighbouring
    // value.
    EXPECT_EQ (Get (*unit, CDWFXPdlDriveVst::kNumParams), -12345.0f);
    EXPECT_EQ (Field<float> (*unit, CDWFXPdlDriveVst::kNumParams, kParamDescFieldDefault), -12345.0f);
}

TEST_P (DriveModels, DriveTaperFromTheModelsFloor)
{
    // A flat pre-equaliser keeps DRIVE out of the pre-emphasis, so in the clipper's linear
    // range the output is the drive target times a fixed path (plus any clean blend).
    const DriveModel& model = GetParam();
    // The OCTAFUZZ has placeholders in its pre-equaliser rows, so there is nothing to flatten, and
    // it is probed with ten times the amplitude. The name is compared through std::string because
    // == on two char pointers compares addresses.
    auto at = [&] (int drive) {
        auto unit = model.make();
        if (model.name != std::string ("OCTAFUZZ"))
            Set (*unit, CDWFXPdlDriveVst::kPreEqGain, 0.0f);
        Set (*unit, CDWFXPdlDriveVst::kDrive, static_cast<float> (drive));
        if (model.name == std::string ("OCTAFUZZ"))
            return TailFrom (ProcessFirstChannel (*unit, sine (1000.0, kSettle + 8820, 1.0e-4)), kSettle);
        return SettledSmallSignal (*unit);
    };
    const auto d0 = at (0);
    const auto d45 = at (45);
    const auto d90 = at (90);

    // Subtracting the DRIVE 0 output sample by sample removes the floor and any clean blend,
    // leaving just the rise. With floor 0.1 and the square law, DRIVE 45 stands at 0.1 + 0.9 x
    // 0.25 = 0.325 of full.
    const double law = rms (Difference (d45, d0)) / rms (Difference (d90, d0));
    EXPECT_NEAR (law, model.squareLaw ? 0.25 : 0.5, 0.01);
    if (! model.cleanBlend)
    {
        EXPECT_NEAR (rms (d0) / rms (d90), model.driveFloor, 0.02 * model.driveFloor);
    }
}

TEST_P (DriveModels, LevelZeroIsSilenceAndZeroInputSettlesToAFixedResidue)
{
    const DriveModel& model = GetParam();
    {
        auto unit = model.make();
        Set (*unit, CDWFXPdlDriveVst::kLevel, 0.0f);
        // The first second is skipped because LEVEL glides down from its default where the model
        // glides.
        const auto out = TailFrom (ProcessFirstChannel (*unit, sine (440.0, 88200, 0.8)), 44100);
        EXPECT_EQ (peak (out.data(), out.size()), 0.0);
    }
    {
        auto unit = model.make();
        // Rounding to the 2^-30 grid leaves a dead band in the recursive sections: the tail
        // settles on a constant residue of a few grid steps (near -100 dBFS), not on zero.
        const auto out = ProcessFirstChannel (*unit, Concat (whiteNoise (22050, 0.9f), Silence (88200)));
        const auto end = TailFrom (out, out.size() - 4410);
        EXPECT_LT (peak (end.data(), end.size()), 2.0e-5);
        // Equal minimum and maximum prove that the last 0.1 s is constant, so no slow oscillation
        // remains.
        EXPECT_EQ (*std::min_element (end.begin(), end.end()), *std::max_element (end.begin(), end.end()));
    }
}

TEST_P (DriveModels, TinyInputIsProcessedAsZeroAndClearedInTheInputBuffer)
{
    auto unit = GetParam().make();
    std::vector<float> in (64, 4.0e-10f); // below 2^-31
    in[10] = -4.0e-10f;
    in[20] = 5.0e-10f; // above 2^-31: kept
    std::vector<float> out (64, 1.0f);
    // processReplacing is called directly because the test inspects the very buffer it is given;
    // the tiny samples are overwritten with zero there, which a caller reusing that buffer would
    // notice.
    float* inputs[1] = { in.data() };
    float* outputs[1] = { out.data() };
    unit->processReplacing (inputs, outputs, 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (in[static_cast<std::size_t> (i)], i == 20 ? 5.0e-10f : 0.0f) << i;
}

TEST_P (DriveModels, InitializeDspRamRestoresTheVoicingButKeepsThePanel)
{
    const DriveModel& model = GetParam();
    auto changed = model.make();
    Set (*changed, CDWFXPdlDriveVst::kDrive, 80.0f);
    // 1500 here and -180 below differ from the defaults of all rows, so a value left unrestored
    // would show.
    Set (*changed, CDWFXPdlDriveVst::kHpfFc, 1500.0f);
    Set (*changed, CDWFXPdlDriveVst::kPstEq2Gain, -180.0f);
    ProcessFirstChannel (*changed, whiteNoise (4410, 0.5f));
    changed->vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_TRUE (changed->IsDspRamInitialized());
    EXPECT_EQ (Get (*changed, CDWFXPdlDriveVst::kHpfFc), static_cast<float> (model.defaults[3]));

    auto fresh = model.make();
    Set (*fresh, CDWFXPdlDriveVst::kDrive, 80.0f);
    const auto input = sine (330.0, 8820, 0.5);
    // DRIVE 80 survives the reset, so the new unit needs the same setting. Sample-exact equality
    // also means that the reset unit starts up just as a new one does.
    EXPECT_EQ (ProcessFirstChannel (*changed, input), ProcessFirstChannel (*fresh, input));
}

TEST_P (DriveModels, ClearDspRamForgetsTheSignalButKeepsTheSettings)
{
    const DriveModel& model = GetParam();
    auto played = model.make();
    ProcessFirstChannel (*played, whiteNoise (kSettle, 0.7f));
    played->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);

    auto quiet = model.make();
    // A new unit would still be fading in on the models that glide, so the reference also plays
    // kSettle samples, of silence, before it is cleared.
    ProcessFirstChannel (*quiet, Silence (kSettle));
    quiet->vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);

    const auto input = sine (220.0, 4410, 0.3);
    EXPECT_EQ (ProcessFirstChannel (*played, input), ProcessFirstChannel (*quiet, input));
}

TEST_P (DriveModels, PanelChangesGlideExceptOnTheOctaFuzz)
{
    const DriveModel& model = GetParam();
    auto unit = model.make();
    Set (*unit, CDWFXPdlDriveVst::kLevel, 100.0f);
    // kSettle is 300 whole cycles at 1 kHz, so the second block continues the tone without a jump.
    const auto input = sine (1000.0, kSettle, 0.5);
    const auto before = ProcessFirstChannel (*unit, input);
    const double loud = peak (before.data() + kSettle - 441, 441);

    Set (*unit, CDWFXPdlDriveVst::kLevel, 0.0f);
    const auto after = ProcessFirstChannel (*unit, input);
    const double first = peak (after.data(), 44);
    // The window is centred on 1720 + 44 = 1764 samples, which is 40 ms at 44.1 kHz.
    const double at40ms = peak (after.data() + 1720, 88);

    if (model.name == std::string ("OCTAFUZZ"))
    {
        EXPECT_EQ (first, 0.0);
    }
    else
    {
        // At 60 dB per 40 ms the first millisecond costs 1.5 dB, leaving a factor of about 0.84.
        EXPECT_GT (first, 0.6 * loud);
        // 40 ms is the time the smoothing takes to fall by 60 dB.
        EXPECT_NEAR (toDecibels (at40ms / loud), -60.0, 8.0);
    }
}

TEST_P (DriveModels, FadesInAfterConstruction)
{
    const DriveModel& model = GetParam();
    auto unit = model.make();
    const auto out = ProcessFirstChannel (*unit, sine (1000.0, 8820, 0.5));
    const double start = rms (out.data(), 22);
    const double settled = rms (out.data() + 4410, 4410);
    ASSERT_GT (settled, 0.0);
    if (model.name == std::string ("OCTAFUZZ"))
    {
        EXPECT_GT (rms (out.data() + 44, 441), 0.1 * settled);
    }
    else
    {
        EXPECT_LT (start, 0.15 * settled);
        // The windows at 1 ms and 10 ms each hold about one cycle, so a rising level reflects the
        // glide and not the waveform.
        EXPECT_LT (rms (out.data() + 44, 44), rms (out.data() + 441, 44));
    }
}

TEST_P (DriveModels, ToneZeroCutsTheTrebleThatToneNinetyKeeps)
{
    // The OCTAFUZZ is measured at the octave it makes.
    const bool octave = GetParam().name == std::string ("OCTAFUZZ");
    auto at = [&] (int tone, double frequency) {
        auto unit = GetParam().make();
        Set (*unit, CDWFXPdlDriveVst::kTone, static_cast<float> (tone));
        Set (*unit, CDWFXPdlDriveVst::kDrive, 0.0f);
        const auto out = TailFrom (ProcessFirstChannel (*unit, sine (frequency, kSettle + 8820, 1.0e-3)), kSettle);
        return amplitudeAt (out, octave ? 2.0 * frequency : frequency);
    };
    // Doubled, 7000 Hz becomes 14000 Hz; 15000 Hz would become 30000 Hz, above the 22050 Hz limit
    // of the sample rate.
    const double high = octave ? 7000.0 : 15000.0;
    EXPECT_NEAR (toDecibels (at (0, 150.0) / at (90, 150.0)), 0.0, 1.0);
    EXPECT_LT (toDecibels (at (0, high) / at (90, high)), -9.0);
}

INSTANTIATE_TEST_SUITE_P (AllModels, DriveModels, testing::ValuesIn (kModels), ModelName);

TEST (DriveFamily, ParameterTexts)
{
    CDWFXPdlDriveBoutiqueVst unit (nullptr);
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kHpfFc), "430Hz");
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kDrive), "4.5");
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kLevel), "3.8");
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kPreEqGain), "+15.0 dB");
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kPreEqQ), "0.7");
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kToneFc), "10000Hz");
    EXPECT_EQ (Display (unit, CDWFXPdlDriveVst::kHpfFc), "430");
    EXPECT_EQ (Display (unit, CDWFXPdlDriveVst::kPreEqGain), "15.0");

    struct Case { int index; float value; const char* expected; };
    // The TONE row shows that fractions are cut: 45.9 counts as 45 and reads 5.5, not 5.6. The
    // minus sign is written as UTF-8 bytes in a separate literal, because a hex escape would
    // otherwise take the digits after it as its own.
    const Case cases[] = {
        { CDWFXPdlDriveVst::kDrive, 0.0f, "1.0" },
        { CDWFXPdlDriveVst::kDrive, 90.0f, "10.0" },
        { CDWFXPdlDriveVst::kTone, 45.9f, "5.5" },
        { CDWFXPdlDriveVst::kLevel, 100.0f, "10.0" },
        { CDWFXPdlDriveVst::kPreEqGain, -480.0f, "\xe2\x88\x92" "48.0 dB" },
        { CDWFXPdlDriveVst::kToneGain, -640.0f, "\xe2\x88\x92" "64.0 dB" },
        { CDWFXPdlDriveVst::kPstEq1Q, 3.0f, "0.3" },
        { CDWFXPdlDriveVst::kPreEqFc, 15000.0f, "15000Hz" },
    };
    for (const Case& c : cases)
        EXPECT_EQ (ValueString (unit, c.index, c.value), c.expected) << c.index << " " << c.value;

    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kNumParams), "");
    EXPECT_EQ (ValueString (unit, CDWFXPdlDriveVst::kNumParams, 1.0f), "");
    EXPECT_EQ (Display (unit, CDWFXPdlDriveVst::kNumParams), "");
    EXPECT_EQ (Name (unit, CDWFXPdlDriveVst::kHpfFc), "HpfFc");

    // An out-of-range DRIVE is stored as given; the position clamps.
    Set (unit, CDWFXPdlDriveVst::kDrive, 200.0f);
    EXPECT_EQ (Text (unit, CDWFXPdlDriveVst::kDrive), "21.0");
    EXPECT_FLOAT_EQ (unit.GetParameter (CDWFXPdlDriveVst::kDrive), 1.0f);
}

TEST (DriveFamily, HostValuesMapThroughTheRowSteps)
{
    CDWFXPdlDriveFuzzVst unit (nullptr);
    unit.setParameter (CDWFXPdlDriveVst::kPreEqGain, 0.5f);
    EXPECT_EQ (Get (unit, CDWFXPdlDriveVst::kPreEqGain), -150.0f); // -480 + 330
    EXPECT_FLOAT_EQ (unit.getParameter (CDWFXPdlDriveVst::kPreEqGain), 330.0f / 660.0f);
    unit.setParameter (CDWFXPdlDriveVst::kDrive, 1.0f);
    EXPECT_EQ (Get (unit, CDWFXPdlDriveVst::kDrive), 90.0f);
    unit.setParameter (40, 0.5f); // outside the table: nothing
    // Read as a host value, an index outside the table gives 0, not the -12345 that Get reports.
    EXPECT_EQ (unit.getParameter (40), 0.0f);
}

TEST (OctaFuzz, RectifierLeavesOnlyMultiplesOfTwiceTheInputFrequency)
{
    CDWFXPdlDriveOctaFuzzVst unit (nullptr);
    const double f = 196.0;
    // The measured second holds whole cycles of 196 Hz and its multiples, so a strong octave does
    // not leak into the other readings.
    const auto out = TailFrom (ProcessFirstChannel (unit, sine (f, 44100 + 22050, 0.5)), 22050);
    const double octave = amplitudeAt (out, 2.0 * f);
    ASSERT_GT (octave, 0.01);
    // Full-wave rectifying makes the two half-waves alike, which halves the period; what is left
    // of f or 3f must be 80 dB below the octave.
    EXPECT_LT (amplitudeAt (out, f), 1.0e-4 * octave);
    EXPECT_LT (amplitudeAt (out, 3.0 * f), 1.0e-4 * octave);
    EXPECT_GT (amplitudeAt (out, 4.0 * f), 1.0e-3 * octave);
}

TEST (OctaFuzz, PlaceholderRowsChangeOnlyTheirValues)
{
    CDWFXPdlDriveOctaFuzzVst reference (nullptr);
    CDWFXPdlDriveOctaFuzzVst changed (nullptr);
    // The three placeholder rows are set to their maximum of 10, as far from the default 0 as they
    // go, and the sound must still match sample for sample.
    for (int i = CDWFXPdlDriveVst::kPreEqFc; i <= CDWFXPdlDriveVst::kPreEqQ; ++i)
    {
        EXPECT_EQ (Name (changed, i), "None");
        EXPECT_EQ (Field<float> (changed, i, kParamDescFieldMax), 10.0f);
        Set (changed, i, 10.0f);
    }
    EXPECT_EQ (Text (changed, CDWFXPdlDriveVst::kPreEqFc), "10");
    EXPECT_EQ (Text (changed, CDWFXPdlDriveVst::kPreEqGain), "1.0");
    const auto input = sine (300.0, 8820, 0.5);
    EXPECT_EQ (ProcessFirstChannel (changed, input), ProcessFirstChannel (reference, input));
}
