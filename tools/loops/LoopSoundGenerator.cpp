// Writes the drum patterns and audition riffs into the resource folder given as the argument.
#include "tools/loops/LoopSounds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root (argv[1]);
    // The loop's file may itself hold folders, as "Rhythm Patterns/Rock/Beat 1" does, and an
    // ofstream creates none, so the parent folders are made before the stream opens.
    const auto write = [&root] (const LoopSounds::Loop& loop, const std::vector<int16_t>& samples) {
        const auto path = root / (std::string (loop.file) + ".wav");
        std::filesystem::create_directories (path.parent_path());
        std::ofstream (path, std::ios::binary) << LoopSounds::ToWave (samples);
        return true;
    };
    // One index picks both the table entry, which gives the file path, and the samples, so a name
    // and its sound stay paired.
    for (size_t i = 0; i < LoopSounds::DrumPatterns().size(); ++i)
        write (LoopSounds::DrumPatterns()[i], LoopSounds::SynthesiseDrums (i));
    for (size_t i = 0; i < LoopSounds::Riffs().size(); ++i)
        write (LoopSounds::Riffs()[i], LoopSounds::SynthesiseRiff (i));
    return 0;
}
