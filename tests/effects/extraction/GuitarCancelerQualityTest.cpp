// Separation quality of the part extractor on a mix of synthetic instruments, measured the way
// source-separation work does (BSS-eval style): the output is projected onto every source's stereo
// image, which gives the gain the unit applied to each source, and the rest is artefact.
#include "effects/extraction/CGuitarCanceler.h"

#include "SongMix.h"
#include "base/CHVLMath.h"
#include "support/EffectUnitRig.h"
#include "testing/effects/SeparationMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace riffolo::test;
using riffolo::test::rig::Set;

namespace
{
constexpr int kLatency = CGuitarCanceler::kLatency;
constexpr double kSeconds = 7.0;

struct Song
{
    std::vector<MixSource> sources = songSources (kSeconds);
    std::vector<float> left, right;

    Song()
    {
        left.assign (sources[0].mono.size() + kLatency, 0.0f);
        right.assign (left.size(), 0.0f);
        for (const auto& s : sources)
            for (size_t n = 0; n < s.mono.size(); ++n)
            {
                left[n] += s.gainLeft() * s.mono[n];
                right[n] += s.gainRight() * s.mono[n];
            }
    }
};

const Song& song()
{
    static const Song instance;
    return instance;
}

struct Separation
{
    std::vector<double> changeDb; // per source: the level the unit gave it
    double sdr, sir, sar;         // of the wanted output, in dB
};

// Runs the song through a unit set up by `setUp`; `wanted[j]` says whether source j belongs in the
// output. Measured from the second second on, when the unit has settled.
Separation separate (void (*setUp) (CGuitarCanceler&), const std::vector<bool>& wanted)
{
    const Song& s = song();
    CGuitarCanceler unit (nullptr);
    setUp (unit);
    std::vector<float> l = s.left, r = s.right;
    for (size_t done = 0; done < l.size(); done += 512)
    {
        const int n = (int) std::min<size_t> (512, l.size() - done);
        float* io[2] = { l.data() + done, r.data() + done };
        unit.processReplacing (io, io, n);
    }

    const size_t first = (size_t) (1.0 * mix::kRate), last = s.sources[0].mono.size();
    const size_t count = s.sources.size();
    const auto image = [&s] (size_t j, int channel, size_t n)
    {
        const auto& source = s.sources[j];
        return (double) (channel == 0 ? source.gainLeft() : source.gainRight()) * source.mono[n];
    };
    const auto output = [&] (int channel, size_t n) { return (double) (channel == 0 ? l : r)[n + kLatency]; };

    std::vector<std::vector<double>> gram (count, std::vector<double> (count, 0.0));
    std::vector<double> projection (count, 0.0), energy (count, 0.0);
    for (int c = 0; c < 2; ++c)
        for (size_t n = first; n < last; ++n)
            for (size_t i = 0; i < count; ++i)
            {
                const double si = image (i, c, n);
                projection[i] += si * output (c, n);
                for (size_t j = i; j < count; ++j)
                    gram[i][j] += si * image (j, c, n);
            }
    for (size_t i = 0; i < count; ++i)
    {
        energy[i] = gram[i][i];
        for (size_t j = 0; j < i; ++j)
            gram[i][j] = gram[j][i];
    }
    const auto gains = sepmeasure::solve (gram, projection);

    // Wanted part, interference and artefacts of the output.
    double target = 0.0, interference = 0.0, artefact = 0.0, distortion = 0.0;
    for (int c = 0; c < 2; ++c)
        for (size_t n = first; n < last; ++n)
        {
            double t = 0.0, i = 0.0, reference = 0.0;
            for (size_t j = 0; j < count; ++j)
            {
                (wanted[j] ? t : i) += gains[j] * image (j, c, n);
                reference += wanted[j] ? image (j, c, n) : 0.0;
            }
            const double e = output (c, n) - t - i;
            target += t * t;
            interference += i * i;
            artefact += e * e;
            distortion += (output (c, n) - reference) * (output (c, n) - reference);
            reference = 0.0;
        }
    double wantedEnergy = 0.0;
    for (size_t j = 0; j < count; ++j)
        wantedEnergy += wanted[j] ? energy[j] : 0.0;

    Separation result;
    for (size_t j = 0; j < count; ++j)
        result.changeDb.push_back (HVLGainToDb (std::max (std::fabs (gains[j]), 1e-6)));
    result.sdr = 10.0 * std::log10 (wantedEnergy / distortion);
    result.sir = 10.0 * std::log10 (target / interference);
    result.sar = 10.0 * std::log10 ((target + interference) / artefact);
    return result;
}

void print (const char* mode, const Separation& s)
{
    std::printf ("%s: SDR %.1f dB, SIR %.1f dB, SAR %.1f dB\n", mode, s.sdr, s.sir, s.sar);
    for (size_t j = 0; j < s.changeDb.size(); ++j)
        std::printf ("  %-22s %+6.1f dB\n", song().sources[j].name.c_str(), s.changeDb[j]);
}

// The centre of the image, a beam that ends just short of a part panned 30 % off centre (position
// 0.21); the band from 300 Hz (Band Min 56 bins) to the default 8.6 kHz, above the bass.
void centreBeam (CGuitarCanceler& unit)
{
    Set (unit, CGuitarCanceler::kBeamDirection, 0.0f);
    Set (unit, CGuitarCanceler::kBeamType, (float) CGuitarCanceler::kBeamCosine);
    Set (unit, CGuitarCanceler::kBeamWidth, 0.2f);
    Set (unit, CGuitarCanceler::kBeamGain, 1.0f);
    Set (unit, CGuitarCanceler::kBandMin, 56.0f);
}

enum Source { kVoice, kBass, kGuitarLeft, kGuitarRight, kKeys, kDrums };
} // namespace

TEST (GuitarCancelerQuality, ReductionTakesTheCentredVoiceOutOfASongAndLeavesThePannedParts)
{
    const auto result = separate ([] (CGuitarCanceler& unit) { centreBeam (unit); },
                                  { false, true, true, true, true, true });
    print ("reduction", result);
    EXPECT_LE (result.changeDb[kVoice], -12.0) << "the centred voice inside the band";
    EXPECT_NEAR (result.changeDb[kBass], 0.0, 1.0) << "the centred bass below the band";
    for (int j : { kGuitarLeft, kGuitarRight, kKeys, kDrums })
        EXPECT_NEAR (result.changeDb[(size_t) j], 0.0, 1.0) << song().sources[(size_t) j].name;
}

TEST (GuitarCancelerQuality, ExtractionKeepsTheCentredVoiceAlone)
{
    const auto result = separate ([] (CGuitarCanceler& unit)
                                  {
                                      centreBeam (unit);
                                      Set (unit, CGuitarCanceler::kReductionExtraction, 1.0f);
                                  },
                                  { true, false, false, false, false, false });
    print ("extraction", result);
    EXPECT_NEAR (result.changeDb[kVoice], 0.0, 1.0);
    for (int j : { kBass, kGuitarLeft, kGuitarRight, kKeys, kDrums })
        EXPECT_LE (result.changeDb[(size_t) j], -12.0) << song().sources[(size_t) j].name;
}
