// The part extractor with the factory programs on six mixes of other instruments than the ones it
// was set up on: what it does to the centred target and to every part beside it, inside its band,
// next to the best that any shared gain per bin of the same transform could do; and designs other
// than a gain per bin on the same mixes.
#include "effects/extraction/CGuitarCanceler.h"

#include "base/CHVLXml.h"
#include "support/EffectUnitRig.h"
#include "testing/effects/SeparationMeasure.h"
#include "testing/SeparationMixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace riffolo::test;
using riffolo::test::rig::Set;

namespace
{
constexpr double kSeconds = 6.0;
constexpr size_t kSettled = (size_t) (1.0 * sep::kRate);

const std::vector<SeparationMix>& mixes()
{
    static const auto instance = separationMixes (kSeconds);
    return instance;
}

// The nine parameters of a factory program, by its name.
std::vector<float> factoryProgram (const char* name)
{
    const char* root = std::getenv ("RIFFOLO_SOURCE_DIR");
    auto doc = CHVLXml::ParseFile (juce::File (juce::String (root != nullptr ? root : ".")).getChildFile ("resources/PresetPSRPrograms.xml"));
    std::vector<float> params;
    if (doc == nullptr)
        return params;
    for (auto* item : doc->getChildByName ("Templates")->getChildIterator())
        if (item->getStringAttribute ("Name") == name)
            for (int k = 1; k <= 9; ++k)
                params.push_back ((float) item->getDoubleAttribute ("Param" + juce::String (k)));
    return params;
}

struct Measured
{
    std::vector<double> unitDb, boundDb;
};

Measured measure (const SeparationReference& reference, const std::vector<float>& program, bool extract)
{
    const SeparationMix& mix = *reference.mix;
    CGuitarCanceler unit (nullptr);
    for (int p = 0; p < (int) program.size(); ++p)
        Set (unit, p, program[(size_t) p]);
    Set (unit, CGuitarCanceler::kReductionExtraction, extract ? 1.0f : 0.0f);

    std::vector<float> l = mix.left, r = mix.right;
    l.resize (l.size() + CGuitarCanceler::kLatency, 0.0f);
    r.resize (l.size(), 0.0f);
    for (size_t done = 0; done < l.size(); done += 1024)
    {
        const int n = (int) std::min<size_t> (1024, l.size() - done);
        float* io[2] = { l.data() + done, r.data() + done };
        unit.processReplacing (io, io, n);
    }
    Measured run;
    run.unitDb = reference.gainsDb (l, r, CGuitarCanceler::kLatency);
    std::vector<float> bl, br;
    oracleBinMask (mix, extract, reference.loHz, reference.hiHz, CGuitarCanceler::kFftOrder, bl, br);
    run.boundDb = reference.gainsDb (bl, br, 0);
    return run;
}

// What the unit holds on these mixes. A shared gain per bin of this transform, chosen with the
// sources known (the bound printed beside), reaches about 14 dB on the target and keeps the parts
// beside it within about 1 dB; the unit's estimate from the mix alone stays short of that.
constexpr double kTargetReducedDb = -9.5, kTargetKeptDb = 1.5, kSideKeptDb = 2.5, kSideRemovedDb = -7.5;

bool offCentre (const SeparationSource& s) { return std::abs (s.pan) >= 0.3 - 1e-9; }
} // namespace

TEST (GuitarCancelerMixes, FactoryProgramsReduceAndExtractTheCentredPartOfEveryMix)
{
    const auto guitar = factoryProgram ("Reduce Centre Guitar"), vocal = factoryProgram ("Reduce Vocal");
    ASSERT_EQ (guitar.size(), 9u);
    ASSERT_EQ (vocal.size(), 9u);

    double worstTarget = -100.0, worstSide = 0.0, worstKeep = 0.0, worstOther = -100.0;
    double worstShortfall = -100.0;
    std::string worstMix;
    for (const auto& mix : mixes())
    {
        const auto& program = mix.vocalTarget ? vocal : guitar;
        const SeparationReference reference (mix, program[6] * CGuitarCanceler::kBinHz, program[7] * CGuitarCanceler::kBinHz, kSettled);
        const Measured reduce = measure (reference, program, false), extract = measure (reference, program, true);
        std::printf ("%s (%s, band %.0f-%.0f Hz)\n   %-28s %10s %10s   %10s %10s\n", mix.name.c_str(),
                     mix.vocalTarget ? "Reduce Vocal" : "Reduce Centre Guitar", program[6] * CGuitarCanceler::kBinHz,
                     program[7] * CGuitarCanceler::kBinHz, "source", "reduce", "(bound)", "extract", "(bound)");
        double mixWorst = 0.0;
        for (size_t j = 0; j < mix.sources.size(); ++j)
        {
            const auto& s = mix.sources[j];
            std::printf ("   %-28s %+9.1f  %+9.1f    %+9.1f  %+9.1f\n", s.name.c_str(), reduce.unitDb[j], reduce.boundDb[j],
                         extract.unitDb[j], extract.boundDb[j]);
            if (s.target)
            {
                worstTarget = std::max (worstTarget, reduce.unitDb[j]);
                worstKeep = std::max (worstKeep, std::abs (extract.unitDb[j]));
                mixWorst = std::max ({ mixWorst, reduce.unitDb[j] + 12.0, std::abs (extract.unitDb[j]) - 1.0 });
                EXPECT_LE (reduce.unitDb[j], kTargetReducedDb) << mix.name << ": reduction leaves the target";
                EXPECT_NEAR (extract.unitDb[j], 0.0, kTargetKeptDb) << mix.name << ": extraction loses the target";
            }
            else if (offCentre (s))
            {
                worstSide = std::max (worstSide, std::abs (reduce.unitDb[j]));
                worstOther = std::max (worstOther, extract.unitDb[j]);
                mixWorst = std::max ({ mixWorst, std::abs (reduce.unitDb[j]) - 1.0, extract.unitDb[j] + 12.0 });
                EXPECT_NEAR (reduce.unitDb[j], 0.0, kSideKeptDb) << mix.name << ": reduction takes " << s.name;
                EXPECT_LE (extract.unitDb[j], kSideRemovedDb) << mix.name << ": extraction keeps " << s.name;
            }
        }
        if (mixWorst > worstShortfall)
        {
            worstShortfall = mixWorst;
            worstMix = mix.name;
        }
    }
    std::printf ("worst over the mixes: target reduced to %+.1f dB, a side part changed by %.1f dB (reduction); "
                 "target off by %.1f dB, a side part at %+.1f dB (extraction)\n",
                 worstTarget, worstSide, worstKeep, worstOther);
    std::printf ("worst mix: %s (%.1f dB short of 12 dB down and 1 dB kept)\n", worstMix.c_str(), worstShortfall);
}

namespace
{
// What a design does to the target and to the parts beside it on one mix: target reduced, the worst
// side part's change when reducing, the target's change and the worst side part kept when extracting.
struct Figures
{
    double targetReduced = -100.0, sideChanged = 0.0, targetChanged = 0.0, sideKept = -100.0;

    // How far the worst of the four falls short of 12 dB down and 1 dB kept.
    double shortfall() const
    {
        return std::max ({ targetReduced + 12.0, sideChanged - 1.0, targetChanged - 1.0, sideKept + 12.0 });
    }
};

// The designs have no latency and need no settling; only the start, where the band limit wraps
// around, is left out.
constexpr size_t kEdge = (size_t) (0.25 * sep::kRate);
// Shorter mixes than the unit's test: the switched design's worst figures stay within a few tenths of
// a decibel of the full mixes' (its side removal within 4 dB, far past 12 dB); the others move by
// several decibels between 2 s and 6 s, which is why they are printed, not held.
constexpr double kShortSeconds = 2.0;

using Design = void (*) (const SeparationMix&, bool, double, double, int, std::vector<float>&, std::vector<float>&);

struct Candidate
{
    const char* label;
    Design design;
    int order;
};
} // namespace

// Designs beyond a shared gain per bin, with the sources known or from the mix alone, on the same
// mixes and bands: which of them reaches 12 dB down and 1 dB kept everywhere.
TEST (GuitarCancelerMixes, OtherDesignsOnEveryMix)
{
    const auto guitar = factoryProgram ("Reduce Centre Guitar"), vocal = factoryProgram ("Reduce Vocal");
    ASSERT_EQ (guitar.size(), 9u);
    ASSERT_EQ (vocal.size(), 9u);

    const Candidate candidates[] = {
        { "mask13", oracleBinMask, 13 },           { "mask14", oracleBinMask, 14 },
        { "mask15", oracleBinMask, 15 },           { "chan13", oracleChannelMask, 13 },
        { "csub-o", oracleCentreSubtraction, 13 }, { "csub-b", blindCentreSubtraction, 13 },
        { "overlp", oracleOverlapSwitched, 13 },   { "switch", oracleSwitched, 13 },
    };
    constexpr size_t count = std::size (candidates);
    Figures worst[count];
    std::string worstMix[count];

    for (const auto& mix : separationMixes (kShortSeconds))
    {
        const auto& program = mix.vocalTarget ? vocal : guitar;
        const SeparationReference reference (mix, program[6] * CGuitarCanceler::kBinHz, program[7] * CGuitarCanceler::kBinHz, kEdge);
        // Reduction and extraction side by side: the designs and the measurement share nothing they write.
        std::vector<std::vector<double>> reduced (count), extracted (count);
        const auto runAll = [&] (bool extract, std::vector<std::vector<double>>& db) {
            for (size_t c = 0; c < count; ++c)
            {
                std::vector<float> l, r;
                candidates[c].design (mix, extract, reference.loHz, reference.hiHz, candidates[c].order, l, r);
                db[c] = reference.gainsDb (l, r, 0);
            }
        };
        std::thread extraction (runAll, true, std::ref (extracted));
        runAll (false, reduced);
        extraction.join();

        std::printf ("%s (band %.0f-%.0f Hz), reduce | extract\n   %-28s", mix.name.c_str(), reference.loHz, reference.hiHz, "source");
        for (const auto& c : candidates)
            std::printf (" %7s", c.label);
        std::printf (" |");
        for (const auto& c : candidates)
            std::printf (" %7s", c.label);
        std::printf ("\n");
        for (size_t j = 0; j < mix.sources.size(); ++j)
        {
            std::printf ("   %-28s", mix.sources[j].name.c_str());
            for (size_t c = 0; c < count; ++c)
                std::printf (" %+7.1f", reduced[c][j]);
            std::printf (" |");
            for (size_t c = 0; c < count; ++c)
                std::printf (" %+7.1f", extracted[c][j]);
            std::printf ("\n");
        }

        for (size_t c = 0; c < count; ++c)
        {
            Figures f;
            for (size_t j = 0; j < mix.sources.size(); ++j)
                if (mix.sources[j].target)
                {
                    f.targetReduced = reduced[c][j];
                    f.targetChanged = std::abs (extracted[c][j]);
                }
                else if (offCentre (mix.sources[j]))
                {
                    f.sideChanged = std::max (f.sideChanged, std::abs (reduced[c][j]));
                    f.sideKept = std::max (f.sideKept, extracted[c][j]);
                }
            if (worstMix[c].empty() || f.shortfall() > worst[c].shortfall())
            {
                worst[c] = f;
                worstMix[c] = mix.name;
            }
        }
    }

    std::printf ("worst mix per design: target reduced, worst side part changed (reduction); target changed, worst side part kept (extraction)\n");
    for (size_t c = 0; c < count; ++c)
        std::printf ("   %-7s %+6.1f %5.1f  %5.1f %+6.1f   %s (%+.1f dB short)\n", candidates[c].label, worst[c].targetReduced,
                     worst[c].sideChanged, worst[c].targetChanged, worst[c].sideKept, worstMix[c].c_str(), worst[c].shortfall());

    // What the switched design reaches on its worst mix (-27.8, 0.2, 0.4 and -33.4 dB), with a
    // little room; the gains per bin, shared or per channel, at any of the three sizes fall short.
    const Figures& best = worst[count - 1];
    EXPECT_LE (best.targetReduced, -25.0) << worstMix[count - 1];
    EXPECT_LE (best.sideChanged, 0.5) << worstMix[count - 1];
    EXPECT_LE (best.targetChanged, 0.7) << worstMix[count - 1];
    EXPECT_LE (best.sideKept, -30.0) << worstMix[count - 1];
    for (size_t c = 0; c < 4; ++c)
        EXPECT_GT (worst[c].shortfall(), 0.0) << candidates[c].label;
}
