/*
 * Checks the built-in table of known discs and the comparison of an inserted disc with it. The
 * first test looks at the table's contents and bounds. The second turns the table's own lengths
 * into a simulated disc, changes one track or drops one, and asks Matches about both discs.
 */
#include "library/TimeConverter.h"
#include "library/cd/CRFAudioCDRead.h"
#include "library/cd/CRFKnownDiscs.h"

#include "testing/library/LengthsCDPlatform.h"

#include <gtest/gtest.h>

using riffolo::test::LengthsCDPlatform;

namespace
{
// The table's lengths in samples, with one track moved by delta seconds.
std::vector<long long> tableLengths (int disc, int changedTrack = -1, double delta = 0.0)
{
    std::vector<long long> lengths;
    for (int i = 0; i < CRFKnownDiscs::GetNumTracks (disc); ++i)
    {
        const double seconds = Riffolo::TimeConverter::ConvertTimeStringToSecond (CRFKnownDiscs::GetRecord (disc, i)->length)
                               + (i == changedTrack ? delta : 0.0);
        // Rounding to whole samples keeps the limit exact: a delta of 8.0 s adds 352800 samples.
        lengths.push_back ((long long) std::llround (seconds * 44100.0));
    }
    return lengths;
}
} // namespace

TEST (KnownDiscs, TablesHoldTheirLayout)
{
    for (int disc = 0; disc < CRFKnownDiscs::kNumDiscs; ++disc)
    {
        const int n = CRFKnownDiscs::GetNumTracks (disc);
        EXPECT_EQ (n, disc == 0 ? 16 : 14);
        for (int i = 0; i < n; ++i)
        {
            const auto& record = *CRFKnownDiscs::GetRecord (disc, i);
            EXPECT_STREQ (record.album, CRFKnownDiscs::sm_asKaraokeDiscTitles[(size_t) disc]);
            EXPECT_GT (Riffolo::TimeConverter::ConvertTimeStringToSecond (record.length), 30.0) << record.title;
            // Compares the sum, which is zero when none of the four numbers is filled in.
            EXPECT_EQ (record.trackNumber + record.totalTracks + record.discNumber + record.totalDiscs, 0);
        }
        const auto& last = *CRFKnownDiscs::GetRecord (disc, n - 1);
        EXPECT_STREQ (last.guitarist, "");
        EXPECT_STREQ (last.artist, "");
        EXPECT_STREQ (last.genre, "");
        // An index one past the last track gives null and not a record of the next disc.
        EXPECT_EQ (CRFKnownDiscs::GetRecord (disc, n), nullptr);
    }
}

TEST (KnownDiscs, MatchesWithinEightSecondsPerTrack)
{
    struct Case
    {
        const char* what;
        std::vector<long long> lengths;
        bool disc1, disc2;
    };

    auto fifteen = tableLengths (0);
    // The remaining fifteen lengths still agree with the table, so the number of tracks alone must
    // prevent the match.
    fifteen.pop_back();

    // The limit counts in both directions and includes its end: 8.0 s long or short still matches,
    // while 8.5 s on a single track rejects the disc.
    const std::vector<Case> cases {
        { "disc 1 as in the table", tableLengths (0), true, false },
        { "disc 1, one track exactly 8.0 s long", tableLengths (0, 4, 8.0), true, false },
        { "disc 1, one track exactly 8.0 s short", tableLengths (0, 15, -8.0), true, false },
        { "disc 1, one track 8.5 s long", tableLengths (0, 7, 8.5), false, false },
        { "disc 2 as in the table", tableLengths (1), false, true },
        { "disc 2, last track 9 s short", tableLengths (1, 13, -9.0), false, false },
        { "fifteen tracks", fifteen, false, false },
    };

    for (const auto& c : cases)
    {
        // Built before the reader, so that the reader opens a disc with these lengths, and
        // destroyed after it.
        LengthsCDPlatform platform (c.lengths);
        CRFAudioCDRead reader;
        ASSERT_EQ (reader.OpenFile (0), 0) << c.what;
        EXPECT_EQ (CRFKnownDiscs::Matches (reader, 0), c.disc1) << c.what;
        EXPECT_EQ (CRFKnownDiscs::Matches (reader, 1), c.disc2) << c.what;
    }
}
