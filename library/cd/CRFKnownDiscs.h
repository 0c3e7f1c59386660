#pragma once

#include <juce_core/juce_core.h>

#include <array>

class CRFAudioCDRead;

// One track of a known play-along disc, in the fields the CD import rows carry.
struct CRFKnownTrackRecord
{
    const char* title;
    const char* guitarist; // several names separated by ", "
    const char* artist;
    const char* album;
    const char* length; // minutes and two-digit seconds, "3:05"
    const char* year;
    const char* genre;
    int trackNumber;
    int totalTracks;
    int discNumber;
    int totalDiscs;
};

// The two play-along discs the CD import recognises by their track lengths, and the check.
// Constant tables; any thread.
class CRFKnownDiscs
{
public:
    static constexpr int kNumDiscs = 2;
    // How far a measured track length may be from the table's, in seconds (inclusive).
    static constexpr double kLengthTolerance = 8.0;

    static const std::array<CRFKnownTrackRecord, 16> sm_amKaraokeTrackInfoDisc1;
    static const std::array<CRFKnownTrackRecord, 14> sm_amKaraokeTrackInfoDisc2;
    static const std::array<const char*, kNumDiscs> sm_asKaraokeDiscTitles;

    static int GetNumTracks (int disc);
    // Null outside the table.
    static const CRFKnownTrackRecord* GetRecord (int disc, int track);

    // Whether the opened disc has known disc's track count and every track within the tolerance
    // of its length. Leaves the reader on the last track it selected.
    static bool Matches (CRFAudioCDRead& reader, int disc);
};
