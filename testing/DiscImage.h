#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace riffolo::test
{
// A BIN/CUE disc image made from tones: each audio track is a sine of its own frequency, in
// 16-bit stereo (the right channel at half the left's level), so every sample read back can be
// compared with the source. An optional data track follows the audio, as on an enhanced CD.
class DiscImage
{
public:
    static constexpr int kSectorSamples = 588;

    struct Track
    {
        int sectors;
        double frequency;
    };

    DiscImage (const juce::File& folder, std::vector<Track> tracks, int dataSectors = 0)
        : m_tracks (std::move (tracks))
    {
        bin = folder.getChildFile ("disc.bin");
        cue = folder.getChildFile ("disc.cue");

        juce::FileOutputStream out (bin);
        out.setPosition (0);
        out.truncate();
        juce::String sheet ("FILE \"disc.bin\" BINARY\n");
        int sector = 0;

        for (size_t t = 0; t < m_tracks.size(); ++t)
        {
            sheet << juce::String::formatted ("  TRACK %02d AUDIO\n    INDEX 01 %s\n", (int) t + 1, msf (sector).toRawUTF8());
            m_starts.push_back ((long long) sector * kSectorSamples);

            for (int i = 0; i < m_tracks[t].sectors * kSectorSamples; ++i)
            {
                out.writeShort (Left (t, i));
                out.writeShort ((short) (Left (t, i) / 2));
            }
            sector += m_tracks[t].sectors;
        }

        if (dataSectors > 0)
        {
            sheet << juce::String::formatted ("  TRACK %02d MODE1/2352\n    INDEX 01 %s\n", (int) m_tracks.size() + 1,
                                              msf (sector).toRawUTF8());
            m_dataStart = (long long) sector * kSectorSamples;
            std::vector<char> zeros (2352, 0);
            for (int s = 0; s < dataSectors; ++s)
                out.write (zeros.data(), zeros.size());
        }

        out.flush();
        cue.replaceWithText (sheet);
    }

    short Left (size_t track, long long i) const
    {
        return (short) std::lround (12000.0 * std::sin (2.0 * juce::MathConstants<double>::pi * m_tracks[track].frequency
                                                        * (double) i / 44100.0));
    }

    long long TrackStart (size_t track) const { return m_starts[track]; }
    long long TrackLength (size_t track) const { return (long long) m_tracks[track].sectors * kSectorSamples; }
    long long DataStart() const { return m_dataStart; }

    juce::File cue, bin;

private:
    static juce::String msf (int sector)
    {
        return juce::String::formatted ("%02d:%02d:%02d", sector / 75 / 60, sector / 75 % 60, sector % 75);
    }

    std::vector<Track> m_tracks;
    std::vector<long long> m_starts;
    long long m_dataStart = -1;
};
} // namespace riffolo::test
