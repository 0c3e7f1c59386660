#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The loops of the drum pattern player and the audition player, synthesised: drum patterns from
// voices built of noise and tuned oscillators, and guitar riffs as plucked strings (a clean, direct
// guitar signal, meant to go through the effect chain). Mono 16-bit at 44.1 kHz; every loop is
// rendered around a circle, so the ringing of its last notes is heard at its start and it loops
// without a seam.
namespace LoopSounds
{
constexpr int kSampleRate = 44100;

struct Loop
{
    const char* file;      // path below the resource folder, without extension
    const char* name;      // the menu text
    int bpm;
};

const std::vector<Loop>& DrumPatterns();
const std::vector<Loop>& Riffs();

// Two bars of 4/4 at the loop's tempo, in frames.
int LengthFrames (const Loop& loop);

std::vector<int16_t> SynthesiseDrums (size_t index);
std::vector<int16_t> SynthesiseRiff (size_t index);

// A mono 16-bit RIFF/WAVE file's bytes.
std::string ToWave (const std::vector<int16_t>& samples);
} // namespace LoopSounds
