// Writes the metronome's eight voices as raw 16-bit little-endian mono files "<name>.pcm" into the
// folder given as the only argument.
#include "tools/metronome/MetronomeVoices.h"

#include <cstdio>
#include <fstream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }

    for (int voice = 0; voice < MetronomeVoices::kNumVoices; ++voice)
    {
        const std::string path = std::string (argv[1]) + "/" + MetronomeVoices::Name (voice) + ".pcm";
        std::ofstream file (path, std::ios::binary | std::ios::trunc);
        file << MetronomeVoices::ToBytes (MetronomeVoices::Synthesise (voice));
        if (! file.good())
        {
            std::fprintf (stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
