/*
 * Renders four further kinds of mix with the generators and assemble from the header above, each a
 * function that builds its mix afresh on every call. Two have a single target in the centre, one
 * has it off to a chosen side, and one has a pair of targets on opposite sides. Targets are marked
 * per source, so a reader has to go through the flags and not assume one centred target. All of
 * them share one length and use fixed notes, levels and seeds.
 */
#pragma once

#include "testing/SeparationMixes.h"

// Mixes for measuring the easy-edit presets, one per preset measured: the parts the preset names
// are marked as targets. Built apart from the unit's own quality mixes.
namespace riffolo::test::presetmix
{
// At 44100 Hz this gives 132300 samples per part. Longer melodies are cut off, and some chords may
// never be reached.
constexpr double kSeconds = 3.0;

// The voice is the one target. There are no drums, so it shares the centre with the bass alone.
inline SeparationMix centredVocal()
{
    using namespace sep;
    const auto n = (size_t) (kSeconds * kRate);
    // In 3 s the piano strikes all four chords, while the strings, changing every 1.3 s, reach
    // only the first three.
    const std::vector<std::vector<int>> chords = { { 57, 61, 64, 69 }, { 62, 66, 69, 74 }, { 59, 62, 66, 71 }, { 64, 68, 71, 76 } };
    const std::vector<std::vector<int>> strum = { { 45, 52, 57, 61, 64 }, { 50, 57, 62, 66 }, { 47, 54, 59, 62, 66 } };
    // At 0.5 s a note, the voice sings the first six of its eight notes; the sixth starts the
    // vowels over.
    return assemble ("centred vocal, parts 30-70 % out", true,
                     { { "voice (centre)", 0.0, voice (n, { 69, 71, 73, 74, 76, 74, 71, 69 }, 0.5, 31), true },
                       { "lead guitar (left 30 %)", -0.3, leadGuitar (n, { 76, 78, 81, 83, 81, 78 }, 0.45, 5.7) },
                       { "piano (right 45 %)", 0.45, piano (n, chords, 0.8) },
                       { "strings (right 30 %)", 0.3, strings (n, chords, 1.3) },
                       { "rhythm guitar (left 70 %)", -0.7, rhythmGuitar (n, strum, 0.1, 0.5, 33) },
                       { "bass (centre)", 0.0, bass (n, 1.0) } },
                     { -22, -23, -24, -24, -23, -22 });
}

// The reverse case: the lead guitar is the target, and a voice sits 35 % to the right as one of
// the parts to be told apart from it.
inline SeparationMix centredLead()
{
    using namespace sep;
    const auto n = (size_t) (kSeconds * kRate);
    // Piano and strings share these chords but change every 0.9 s and 1.1 s, so after the start
    // their changes drift apart.
    const std::vector<std::vector<int>> chords = { { 55, 59, 62, 67 }, { 60, 64, 67, 72 }, { 57, 60, 64, 69 } };
    const std::vector<std::vector<int>> strum = { { 43, 50, 55, 59, 62 }, { 48, 55, 60, 64 }, { 45, 52, 57, 60, 64 } };
    return assemble ("centred lead guitar, parts 30-60 % out", false,
                     { { "lead guitar (centre)", 0.0, leadGuitar (n, { 67, 70, 72, 74, 72, 70, 67, 65 }, 0.4, 6.2), true },
                       { "voice (right 35 %)", 0.35, voice (n, { 62, 64, 65, 67, 65, 64 }, 0.55, 41) },
                       { "piano (left 50 %)", -0.5, piano (n, chords, 0.9) },
                       { "rhythm guitar (right 60 %)", 0.6, rhythmGuitar (n, strum, 0.0, 0.5, 43) },
                       { "strings (left 30 %)", -0.3, strings (n, chords, 1.1) },
                       { "bass (centre)", 0.0, bass (n, -1.0) } },
                     { -22, -23, -24, -23, -24, -22 });
}

// A backing guitar 40 % to one side (where the editor's side range ends), the rest elsewhere.
inline SeparationMix sideBacking (double side)
{
    using namespace sep;
    // side is meant as -1 or +1 and multiplies every pan that is off centre. With -1 the backing
    // guitar is at -0.4, the piano at +0.5 and the strings at -0.8. A size above 1.25 would push
    // the strings past the end of the pan range.
    const auto n = (size_t) (kSeconds * kRate);
    const std::vector<std::vector<int>> chords = { { 52, 56, 59, 64 }, { 57, 61, 64, 69 }, { 54, 57, 61, 66 } };
    const std::vector<std::vector<int>> strum = { { 40, 47, 52, 56, 59, 64 }, { 45, 52, 57, 61, 64 }, { 42, 49, 54, 57, 61 } };
    // Only the sign picks the name, so 0 would be called right although everything would sit in
    // the centre.
    return assemble (side < 0 ? "backing guitar 40 % left" : "backing guitar 40 % right", false,
                     { { "rhythm guitar (40 % out)", 0.4 * side, rhythmGuitar (n, strum, 0.0, 0.5, 53), true },
                       { "voice (centre)", 0.0, voice (n, { 64, 66, 68, 69, 71, 69, 68 }, 0.5, 51) },
                       { "lead guitar (centre)", 0.0, leadGuitar (n, { 76, 79, 80, 83, 80 }, 0.5, 5.4) },
                       { "piano (other side 50 %)", -0.5 * side, piano (n, chords, 0.7) },
                       { "strings (same side 80 %)", 0.8 * side, strings (n, chords, 1.2) },
                       { "bass (centre)", 0.0, bass (n, 0.0) } },
                     { -22, -23, -24, -24, -24, -22 });
}

// Two guitars 60 % out on either side, the rest near the centre.
inline SeparationMix doubledGuitars()
{
    using namespace sep;
    const auto n = (size_t) (kSeconds * kRate);
    const std::vector<std::vector<int>> chords = { { 57, 60, 64, 69 }, { 53, 57, 60, 65 }, { 55, 59, 62, 67 } };
    const std::vector<std::vector<int>> strum = { { 45, 52, 57, 60, 64 }, { 41, 48, 53, 57, 60 }, { 43, 50, 55, 59, 62 } };
    // Both guitars are targets, at equal level. The second starts 0.13 s later with another seed
    // and brightness, so the sides differ. Identical signals at these pans would add up to 0.951 +
    // 0.309 = 1.26 in both channels and so appear in the centre.
    return assemble ("guitars doubled 60 % left and right", false,
                     { { "rhythm guitar (left 60 %)", -0.6, rhythmGuitar (n, strum, 0.0, 0.5, 61), true },
                       { "rhythm guitar (right 60 %)", 0.6, rhythmGuitar (n, strum, 0.13, 0.5, 67, 0.7), true },
                       { "voice (centre)", 0.0, voice (n, { 69, 67, 65, 64, 65, 67 }, 0.6, 63) },
                       { "piano (left 10 %)", -0.1, piano (n, chords, 1.0) },
                       { "bass (centre)", 0.0, bass (n, -3.0) },
                       { "drums (centre)", 0.0, drums (n, 65) } },
                     { -22, -22, -23, -24, -22, -23 });
}

} // namespace riffolo::test::presetmix
