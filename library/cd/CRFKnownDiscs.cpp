/*
 * Holds fixed tables for two play-along discs and tells whether an opened CD is one of them by
 * comparing track counts and lengths. GetNumTracks settles which disc indices exist; GetRecord
 * uses it as its bounds check, and Matches uses it to turn away a disc of the wrong size before
 * measuring anything. Discs and tracks are counted from 0, and the rows must stand in the order of
 * the tracks on the disc, because Matches compares row i with track i.
 */
#include "library/cd/CRFKnownDiscs.h"

#include "library/TimeConverter.h"
#include "library/cd/CRFAudioCDRead.h"

#include <cmath>

namespace
{
constexpr const char* kAlbum1 = "Backline Sessions: Blues Rock";
constexpr const char* kAlbum2 = "Backline Sessions: Funk & Soul";
} // namespace

// Indexed by the same disc number as GetNumTracks and GetRecord. A third disc would need its title
// here, a larger kNumDiscs and a branch in both methods, which otherwise give no tracks and no
// record for it.
const std::array<const char*, CRFKnownDiscs::kNumDiscs> CRFKnownDiscs::sm_asKaraokeDiscTitles { kAlbum1, kAlbum2 };

// clang-format off
const std::array<CRFKnownTrackRecord, 16> CRFKnownDiscs::sm_amKaraokeTrackInfoDisc1 { {
    { "Crossroad Shuffle",   "Ada Marlow",              "The Tin Roof Band", kAlbum1, "4:12", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Slow Burn in E",      "Ada Marlow, Jonas Pike",  "The Tin Roof Band", kAlbum1, "5:31", "2009", "Blues",      0, 0, 0, 0 },
    { "Dust Road",           "Jonas Pike",              "The Tin Roof Band", kAlbum1, "3:47", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Midnight Freight",    "Ada Marlow",              "The Tin Roof Band", kAlbum1, "4:05", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Porchlight",          "Ruth Calder",             "The Tin Roof Band", kAlbum1, "3:58", "2009", "Blues",      0, 0, 0, 0 },
    { "Iron Bridge Boogie",  "Jonas Pike, Ruth Calder", "The Tin Roof Band", kAlbum1, "3:22", "2009", "Boogie",     0, 0, 0, 0 },
    { "Rain on the Levee",   "Ada Marlow",              "The Tin Roof Band", kAlbum1, "6:03", "2009", "Blues",      0, 0, 0, 0 },
    { "Gravel and Smoke",    "Ruth Calder",             "The Tin Roof Band", kAlbum1, "4:40", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Twelve Bar Sunday",   "Jonas Pike",              "The Tin Roof Band", kAlbum1, "3:15", "2009", "Blues",      0, 0, 0, 0 },
    { "Cold Coffee Stomp",   "Ada Marlow, Ruth Calder", "The Tin Roof Band", kAlbum1, "2:58", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Lantern Hill",        "Ruth Calder",             "The Tin Roof Band", kAlbum1, "5:09", "2009", "Blues",      0, 0, 0, 0 },
    { "Copper Wire",         "Jonas Pike",              "The Tin Roof Band", kAlbum1, "4:27", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Back Porch Rag",      "Ada Marlow",              "The Tin Roof Band", kAlbum1, "3:36", "2009", "Blues",      0, 0, 0, 0 },
    { "Highway Hum",         "Jonas Pike, Ada Marlow",  "The Tin Roof Band", kAlbum1, "4:51", "2009", "Blues Rock", 0, 0, 0, 0 },
    { "Last Train Out",      "Ruth Calder",             "The Tin Roof Band", kAlbum1, "5:44", "2009", "Blues",      0, 0, 0, 0 },
    { "Tuning Notes",        "",                        "",                  kAlbum1, "0:48", "2009", "",           0, 0, 0, 0 },
} };

// The track count comes from the declared array size, not from the rows written: with one row
// removed, size() would still be 14 and the last record would hold null pointers, its length among
// them. Change the size in the header together with the rows.
const std::array<CRFKnownTrackRecord, 14> CRFKnownDiscs::sm_amKaraokeTrackInfoDisc2 { {
    { "Pocket Change",       "Milo Varga",              "The Quarter Notes", kAlbum2, "3:54", "2010", "Funk",       0, 0, 0, 0 },
    { "Glass Elevator",      "Milo Varga, Dee Harlan",  "The Quarter Notes", kAlbum2, "4:18", "2010", "Funk",       0, 0, 0, 0 },
    { "Velvet Hour",         "Dee Harlan",              "The Quarter Notes", kAlbum2, "5:02", "2010", "Soul",       0, 0, 0, 0 },
    { "Ninth Street Strut",  "Milo Varga",              "The Quarter Notes", kAlbum2, "3:29", "2010", "Funk",       0, 0, 0, 0 },
    { "Golden Static",       "Sam Okafor",              "The Quarter Notes", kAlbum2, "4:45", "2010", "Soul",       0, 0, 0, 0 },
    { "Rubber Band Man",     "Dee Harlan, Sam Okafor",  "The Quarter Notes", kAlbum2, "3:37", "2010", "Funk",       0, 0, 0, 0 },
    { "Honey Drip",          "Sam Okafor",              "The Quarter Notes", kAlbum2, "4:59", "2010", "Soul",       0, 0, 0, 0 },
    { "Clockwork Groove",    "Milo Varga",              "The Quarter Notes", kAlbum2, "4:06", "2010", "Funk",       0, 0, 0, 0 },
    { "Sunday Best",         "Dee Harlan",              "The Quarter Notes", kAlbum2, "5:21", "2010", "Soul",       0, 0, 0, 0 },
    { "Scratch and Sniff",   "Milo Varga, Sam Okafor",  "The Quarter Notes", kAlbum2, "3:12", "2010", "Funk",       0, 0, 0, 0 },
    { "Amber Lights",        "Sam Okafor",              "The Quarter Notes", kAlbum2, "4:33", "2010", "Soul",       0, 0, 0, 0 },
    { "Downbeat Drive",      "Dee Harlan",              "The Quarter Notes", kAlbum2, "3:48", "2010", "Funk",       0, 0, 0, 0 },
    { "Nightcap",            "Milo Varga",              "The Quarter Notes", kAlbum2, "6:10", "2010", "Soul",       0, 0, 0, 0 },
    { "Tuning Notes",        "",                        "",                  kAlbum2, "0:52", "2010", "",           0, 0, 0, 0 },
} };
// clang-format on

int CRFKnownDiscs::GetNumTracks (int disc)
{
    return disc == 0 ? (int) sm_amKaraokeTrackInfoDisc1.size() : disc == 1 ? (int) sm_amKaraokeTrackInfoDisc2.size() : 0;
}

const CRFKnownTrackRecord* CRFKnownDiscs::GetRecord (int disc, int track)
{
    // Rejects negative tracks as well as those past the end: disc index 1 has 14 rows, so 13 is
    // its last valid track. After this check disc can only be 0 or 1, so the choice below needs no
    // third case.
    if (! juce::isPositiveAndBelow (track, GetNumTracks (disc)))
        return nullptr;
    return disc == 0 ? &sm_amKaraokeTrackInfoDisc1[(size_t) track] : &sm_amKaraokeTrackInfoDisc2[(size_t) track];
}

bool CRFKnownDiscs::Matches (CRFAudioCDRead& reader, int disc)
{
    const int n = reader.GetNumTracks();
    // The test for zero matters with an unknown disc index: a reader without tracks would equal
    // its count of 0, skip the loop and match.
    if (n == 0 || n != GetNumTracks (disc))
        return false;

    for (int i = 0; i < n; ++i)
    {
        // The selection has to come first, because the sample count and rate are asked for without
        // naming a track.
        reader.SelectTrack (i);
        const double measured = Riffolo::TimeConverter::ConvertSamplesToSecond ((double) reader.GetNumSamples(),
                                                                                (double) reader.GetSampleRate());
        const double expected = Riffolo::TimeConverter::ConvertTimeStringToSecond (GetRecord (disc, i)->length);

        // A table length of 4:12 is 252 seconds, so 244 to 260 passes. The negated <= also rejects
        // a NaN difference, which a plain > test would let through.
        if (! (std::abs (measured - expected) <= kLengthTolerance))
            return false;
    }

    return true;
}
