#include "PlayerSongs.h"

namespace playertest
{
juce::File writeWav (const juce::File& file, int channels, int frames, const std::function<int (int, int)>& sample,
                     int rate, int framesClaimed)
{
    juce::MemoryOutputStream out;
    const int dataBytes = std::max (frames, framesClaimed) * channels * 2;
    out.write ("RIFF", 4);
    out.writeInt (36 + dataBytes);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * channels * 2);
    out.writeShort ((short) (channels * 2));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt (dataBytes);

    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            out.writeShort ((short) sample (frame, channel));

    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}
} // namespace playertest
