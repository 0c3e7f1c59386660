// Searches the part-extraction columns of one easy-edit preset on its measuring mix: coordinate
// descent from a starting program, scored by how far the worst part misses its limit. A tool for
// tuning the preset resources by hand; not part of the program.
//
//   ui_extraction_preset_search reduce|extract vocal|lead|left|right|both p0 ... p8 [eval]
#include "effects/extraction/CGuitarCanceler.h"

#include "testing/effects/SeparationMeasure.h"
#include "testing/SeparationPresetMixes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using namespace riffolo::test;

namespace
{
constexpr size_t kSettled = (size_t) (1.0 * sep::kRate);
constexpr double kMargin = 0.4; // dB of room kept below every limit

// Holds one mix and the direction being tuned, and turns a program into gains per part and then
// into one score. Set the mix before the first run: references are built from it once and are not
// rebuilt if it changes.
struct Search
{
    SeparationMix mix;
    bool extract = false;
    std::map<std::pair<int, int>, std::unique_ptr<SeparationReference>> references;
    int evaluations = 0;

    const SeparationReference& reference (int lo, int hi)
    {
        // A new pair of bins inserts a null pointer, which marks the reference as not yet built.
        // Only columns 6 and 7 pick the reference, so programs that differ elsewhere share it.
        auto& r = references[{ lo, hi }];
        if (r == nullptr)
            r = std::make_unique<SeparationReference> (mix, lo * CGuitarCanceler::kBinHz, hi * CGuitarCanceler::kBinHz, kSettled);
        return *r;
    }

    std::vector<double> run (const std::vector<float>& program)
    {
        ++evaluations;
        const auto& ref = reference ((int) program[6], (int) program[7]);
        // A new unit for each run keeps the audio state of one program from leaking into the
        // measurement of the next.
        CGuitarCanceler unit (nullptr);
        for (int p = 0; p < (int) program.size(); ++p)
            unit.vendorSpecific (kDWFXSetParameterFromGui, p, const_cast<float*> (&program[(size_t) p]), 0.0f);
        std::vector<float> l = mix.left, r = mix.right;
        // The unit's output is late by kLatency samples, so as many zeros are added to push the
        // end of the mix out. The right side takes its length from the left, which must already
        // have grown.
        l.resize (l.size() + CGuitarCanceler::kLatency, 0.0f);
        r.resize (l.size(), 0.0f);
        for (size_t done = 0; done < l.size(); done += 1024)
        {
            // The last block is whatever is left: 2500 samples go through as 1024, 1024 and 452.
            const int n = (int) std::min<size_t> (1024, l.size() - done);
            // Input and output are the same buffers, so after the loop l and r hold the processed
            // mix.
            float* io[2] = { l.data() + done, r.data() + done };
            unit.processReplacing (io, io, n);
        }
        return ref.gainsDb (l, r, CGuitarCanceler::kLatency);
    }

    bool sharesPlace (const SeparationSource& s) const
    {
        for (const auto& t : mix.sources)
            if (t.target && std::abs (t.pan - s.pan) < 0.05)
                return true;
        return false;
    }

    // The worst miss over the parts (positive: a limit is missed), plus a little of the sum.
    double score (const std::vector<double>& db) const
    {
        // Stays at this very low value if no part counts towards the score.
        double worst = -1.0e9, sum = 0.0;
        for (size_t j = 0; j < db.size(); ++j)
        {
            const auto& s = mix.sources[j];
            double miss;
            // The limits are 12 dB down for what should go and 1 dB either way for what should
            // stay. When reducing, a named part at -10 dB misses by 2.
            if (s.target)
                miss = extract ? std::abs (db[j]) - 1.0 : db[j] + 12.0;
            else if (sharesPlace (s))
                continue;
            else
                miss = extract ? db[j] + 12.0 : std::abs (db[j]) - 1.0;
            // With the margin the miss of 2 becomes 2.4, and a part exactly on its limit still
            // counts as 0.4 short.
            miss += kMargin;
            worst = std::max (worst, miss);
            // The floor of -3 stops one part far inside its limit from outweighing the others in
            // the sum.
            sum += std::max (miss, -3.0);
        }
        // The worst part decides and the sum mostly separates near ties: misses of 2.4 and -5 give
        // 2.4 + 0.02 * (2.4 - 3) = 2.388.
        return worst + 0.02 * sum;
    }

    void print (const std::vector<float>& p, const std::vector<double>& db) const
    {
        // The resource attributes count from 1, so column 0 prints as Param1 and the line can be
        // pasted into a preset.
        std::printf ("  Param1=\"%g\" Param2=\"%g\" Param3=\"%g\" Param4=\"%g\" Param5=\"%g\" Param6=\"%g\" Param7=\"%g\" Param8=\"%g\" Param9=\"%g\"\n",
                     p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
        for (size_t j = 0; j < db.size(); ++j)
            std::printf ("    %-28s %+7.2f%s\n", mix.sources[j].name.c_str(), db[j], mix.sources[j].target ? " (named)" : "");
        std::printf ("    score %.2f\n", score (db));
        // Flushed so that progress shows during a long search even when the output goes to a file.
        std::fflush (stdout);
    }
};

SeparationMix mixNamed (const std::string& name)
{
    using namespace presetmix;
    if (name == "vocal") return centredVocal();
    if (name == "lead") return centredLead();
    if (name == "left") return sideBacking (-1.0);
    if (name == "right") return sideBacking (1.0);
    // "both" ends here, and so does any name not matched above.
    return doubledGuitars();
}
} // namespace

int main (int argc, char** argv)
{
    // Twelve arguments are the program name, the direction, the mix and the nine columns; "eval"
    // would be the thirteenth.
    if (argc < 12)
    {
        std::fprintf (stderr, "usage: %s reduce|extract vocal|lead|left|right|both p0 ... p8 [eval]\n", argv[0]);
        return 2;
    }
    Search search;
    search.extract = std::strcmp (argv[1], "extract") == 0;
    search.mix = mixNamed (argv[2]);
    std::vector<float> best;
    for (int k = 0; k < 9; ++k)
        best.push_back ((float) std::atof (argv[3 + k]));

    const auto startDb = search.run (best);
    std::printf ("start\n");
    search.print (best, startDb);
    // With "eval" the given program is only measured and printed, not searched.
    if (argc > 12 && std::strcmp (argv[12], "eval") == 0)
        return 0;

    // Column, step, lower and upper limit.
    struct Axis { int column; float step, lo, hi; };
    // The band limits are tied to the starting band so that the search cannot drift far from it. A
    // low bin of 20 gives a step of 5 between 10 and 34; a high bin of 400 gives a step of 40
    // between 280 and 560.
    const float lo0 = best[6], hi0 = best[7];
    // Columns 0 and 1 have no axis and keep their given values; column 2 is set by the loop over
    // types below.
    const std::vector<Axis> start = { { 3, 0.08f, 0.02f, 1.0f }, { 4, 0.08f, -2.0f, 2.0f }, { 5, 0.16f, 0.3f, 2.0f },
                                      { 6, std::max (2.0f, std::round (lo0 * 0.25f)), std::max (1.0f, std::round (lo0 * 0.5f)), std::min (200.0f, std::round (lo0 * 1.6f) + 2.0f) },
                                      { 7, std::round (hi0 * 0.1f), std::round (hi0 * 0.7f), std::min (3000.0f, std::round (hi0 * 1.4f)) },
                                      { 8, 1.0f, 0.0f, 1.0f } };
    const bool centred = best[4] == 0.0f;
    // A program that starts with type 5 is searched with that type only; others try 0, 1 and 4.
    const bool outside = (int) best[2] == 5;

    // Coordinate descent from every beam type and a few widths; the best end wins.
    auto overall = best;
    auto overallDb = startDb;
    double overallScore = search.score (startDb);
    for (int type : outside ? std::vector<int> { 5 } : std::vector<int> { 0, 1, 4 })
        for (float width : { 0.08f, 0.15f, 0.25f, 0.4f, 0.55f })
        {
            // Each descent shrinks its steps, so it needs its own copy of the full-size ones.
            auto axes = start;
            // Removes the axis of column 4 by its place in the list, so that entry must stay
            // second in start.
            if (centred)
                axes.erase (axes.begin() + 1); // a centred preset stays centred
            auto p = best;
            p[2] = (float) type;
            p[3] = width;
            auto db = search.run (p);
            double score = search.score (db);
            for (int round = 0; round < 12; ++round)
            {
                bool improved = false;
                for (auto& axis : axes)
                    for (float sign : { 1.0f, -1.0f })
                        for (;;)
                        {
                            // Keeps stepping the same way while the score improves, then tries the
                            // other sign and the next axis.
                            auto q = p;
                            float v = std::clamp (q[(size_t) axis.column] + sign * axis.step, axis.lo, axis.hi);
                            // Columns 6 to 8 take whole numbers and the rest hundredths, which
                            // also stops float error from building up over many steps.
                            v = axis.column >= 6 ? std::round (v) : std::round (v * 100.0f) / 100.0f;
                            // At a limit the clamp gives the same value back, so another run would
                            // tell nothing new.
                            if (v == q[(size_t) axis.column])
                                break;
                            q[(size_t) axis.column] = v;
                            const auto d = search.run (q);
                            const double s = search.score (d);
                            // A gain of a thousandth or less does not count, which keeps the
                            // search from creeping along on tiny changes.
                            if (s >= score - 1.0e-3)
                                break;
                            p = q;
                            db = d;
                            score = s;
                            improved = true;
                        }
                // Steps are halved only after a round in which no axis helped: 0.08 goes to 0.04,
                // 0.02 and then stays at 0.01. Whole-number columns stop at 1.
                if (! improved)
                    for (auto& axis : axes)
                        axis.step = axis.column >= 6 ? std::max (1.0f, std::round (axis.step * 0.5f)) : std::max (0.01f, axis.step * 0.5f);
            }
            std::printf ("from type %d width %.2f (%d runs)\n", type, width, search.evaluations);
            search.print (p, db);
            // The starting program's own score is the first to beat, so the result is never scored
            // worse than what was given.
            if (score < overallScore)
            {
                overall = p;
                overallDb = db;
                overallScore = score;
            }
        }
    std::printf ("best\n");
    search.print (overall, overallDb);
    return 0;
}
