/*
 * Runs a table of pedal units through hostile parameter values and checks that the output stays
 * finite and within bounds. The table holds factories, not units, so a trial starts from fresh
 * state and one bad value cannot spoil the next. A trial sets parameters, plays a shared stimulus
 * through both channels and turns the first problem into a text, where an empty text means a pass.
 * One test moves a single parameter at a time, the other moves them all to the same end together.
 */
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include "effects/pedals/CDWFXPdlAcousticLeVst.h"
#include "effects/pedals/CDWFXPdlCompLeVst.h"
#include "effects/pedals/CDWFXPdlDriveBoutiqueVst.h"
#include "effects/pedals/CDWFXPdlDriveFatDistVst.h"
#include "effects/pedals/CDWFXPdlDriveFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOctaFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOrangeDistVst.h"
#include "effects/pedals/CDWFXPdlDriveSuperOdVst.h"
#include "effects/pedals/CDWFXPdlDriveTrebleBoostVst.h"
#include "effects/pedals/CDWFXPdlDriveTubeOdVst.h"
#include "effects/pedals/CDWFXPdlMetalDistVst.h"
#include "effects/pedals/CDWFXPdlOctaveVst.h"
#include "effects/pedals/CDWFXPdlRingModulatorVst.h"
#include "effects/pedals/CDWFXPdlVolumeVst.h"
#include "effects/pedals/CDWFXProgramLevelVst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace riffolo::test::rig;

namespace
{
struct UnitKind
{
    const char* name;
    std::function<std::unique_ptr<CDWFXVst>()> make;
    // Selects the bound used in the range check: 1 when true, 100 when false, which still catches
    // a runaway output.
    bool limited; // output stays within [-1, +1]
};

template <typename Unit>
std::function<std::unique_ptr<CDWFXVst>()> maker()
{
    // Ownership passes to a base-class pointer, which lets unrelated unit types share one table
    // and one test body.
    return [] { return std::unique_ptr<CDWFXVst> (new Unit (nullptr)); };
}

const UnitKind kUnits[] = {
    { "TrebleBoost", maker<CDWFXPdlDriveTrebleBoostVst>(), true },
    { "TubeOd", maker<CDWFXPdlDriveTubeOdVst>(), true },
    { "SuperOd", maker<CDWFXPdlDriveSuperOdVst>(), true },
    { "Boutique", maker<CDWFXPdlDriveBoutiqueVst>(), true },
    { "FatDist", maker<CDWFXPdlDriveFatDistVst>(), true },
    { "OrangeDist", maker<CDWFXPdlDriveOrangeDistVst>(), true },
    { "Fuzz", maker<CDWFXPdlDriveFuzzVst>(), true },
    { "OctaFuzz", maker<CDWFXPdlDriveOctaFuzzVst>(), true },
    { "MetalDist", maker<CDWFXPdlMetalDistVst>(), true },
    { "Octave", maker<CDWFXPdlOctaveVst>(), false },
    { "Compressor", maker<CDWFXPdlCompLeVst>(), true },
    { "Acoustic", maker<CDWFXPdlAcousticLeVst>(), true },
    { "RingModulator", maker<CDWFXPdlRingModulatorVst>(), false },
    { "Volume", maker<CDWFXPdlVolumeVst>(), false },
    { "ProgramLevel", maker<CDWFXProgramLevelVst>(), false },
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages; without
// it a parameter would be shown as raw bytes.
void PrintTo (const UnitKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class PedalExtremes : public testing::TestWithParam<UnitKind>
{
};

// A loud, busy signal: full-scale noise over a low sine, then a burst of silence.
const std::vector<float>& Stimulus()
{
    // Built once on first use and then shared, so callers copy it before processing in place.
    static const std::vector<float> signal = [] {
        auto x = riffolo::test::whiteNoise (6615, 0.9f);
        const auto s = riffolo::test::sine (82.0, x.size(), 0.5);
        // Noise at 0.9 plus a sine at 0.5 can reach 1.4, so the sum is clamped to full scale.
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = std::max (-1.0f, std::min (1.0f, x[i] + s[i]));
        // The 2205 silent samples bring the total to 8820 and show whether a unit's decay stays
        // finite after loud input.
        return Concat (x, Silence (2205));
    }();
    return signal;
}

// Checks one processed run; returns a description of the first fault, or nothing.
std::string Fault (const UnitKind& kind, CDWFXVst& unit)
{
    std::vector<float> left = Stimulus();
    std::vector<float> right = Stimulus();
    for (std::size_t start = 0; start < left.size(); start += 256)
    {
        // The last block is shorter: 8820 samples make 34 blocks of 256 and one of 116.
        const int n = static_cast<int> (std::min<std::size_t> (256, left.size() - start));
        float* channels[2] = { left.data() + start, right.data() + start };
        unit.processReplacing (channels, channels, n);
    }
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        // This has to come before the range check, since a comparison with NaN is false and would
        // let it pass.
        if (! std::isfinite (left[i]) || ! std::isfinite (right[i]))
            return "non-finite at " + std::to_string (i);
        const float bound = kind.limited ? 1.0f : 100.0f;
        if (std::fabs (left[i]) > bound)
            return "out of range at " + std::to_string (i) + ": " + std::to_string (left[i]);
    }
    return {};
}

std::vector<float> ValuesFor (CDWFXVst& unit, int index)
{
    // The limits come from the unit's own description table. A range of 0 to 100 yields 0, 100,
    // -1000, 1100, both billions and NaN.
    const float lo = Field<float> (unit, index, kParamDescFieldMin);
    const float hi = Field<float> (unit, index, kParamDescFieldMax);
    // The table's ends, then what a damaged program file might hold.
    return { lo, hi, lo - 1000.0f, hi + 1000.0f, -1.0e9f, 1.0e9f, std::numeric_limits<float>::quiet_NaN() };
}
} // namespace

TEST_P (PedalExtremes, EveryParameterAtItsEndsAndBeyondKeepsTheOutputSound)
{
    const UnitKind& kind = GetParam();
    // The probe supplies the count and limits and is never given a test value, so its table is
    // read from an undisturbed unit.
    auto probe = kind.make();
    const int count = NumParameters (*probe, 1);
    // With a count of zero the loops below would do nothing and the test would pass without
    // checking anything.
    ASSERT_GT (count, 0);

    for (int index = 0; index < count; ++index)
        for (float value : ValuesFor (*probe, index))
        {
            auto unit = kind.make();
            Set (*unit, index, value);
            const std::string fault = Fault (kind, *unit);
            // A non-fatal check lets the remaining values run, so one pass reports all failing
            // combinations.
            EXPECT_TRUE (fault.empty()) << "parameter " << index << " = " << value << ": " << fault;
        }
}

TEST_P (PedalExtremes, AllParametersAtOnceAtEitherEnd)
{
    const UnitKind& kind = GetParam();
    for (int end : { kParamDescFieldMin, kParamDescFieldMax })
    {
        auto unit = kind.make();
        const int count = NumParameters (*unit, 1);
        // All values are in place before the first block, which exposes interactions that the
        // one-at-a-time test cannot reach.
        for (int index = 0; index < count; ++index)
            Set (*unit, index, Field<float> (*unit, index, end));
        const std::string fault = Fault (kind, *unit);
        EXPECT_TRUE (fault.empty()) << (end == kParamDescFieldMin ? "minimum: " : "maximum: ") << fault;
    }
}

// The entry names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P (AllUnits, PedalExtremes, testing::ValuesIn (kUnits),
                          [] (const testing::TestParamInfo<UnitKind>& info) { return std::string (info.param.name); });
