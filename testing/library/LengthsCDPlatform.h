/*
 * Serves discs whose track boundaries a test picks, with every sample zero. Constructing the
 * platform installs it through SetInstance, and each reader it creates builds its own table of
 * start positions from the stored lengths, so readers share no state.
 */
#pragma once

#include "library/cd/CRFCDPlatform.h"

#include <algorithm>
#include <vector>

namespace riffolo::test
{
// A disc of silent audio tracks with the given lengths in samples, installed while it lives.
class LengthsCDPlatform : public CRFCDPlatform
{
public:
    explicit LengthsCDPlatform (std::vector<long long> lengths) : m_lengths (std::move (lengths)) { SetInstance (this); }
    // Leaves null installed, not whichever instance was there before, so the lifetimes of two of
    // these must not overlap.
    ~LengthsCDPlatform() override { SetInstance (nullptr); }

    juce::StringArray GetAvailableCDNames() override { return { "Audio CD" }; }
    std::unique_ptr<Disc> CreateReaderForCD (int) override { return std::make_unique<LengthsDisc> (m_lengths); }

private:
    class LengthsDisc : public Disc
    {
    public:
        explicit LengthsDisc (const std::vector<long long>& lengths)
        {
            // Holds one entry more than there are tracks: lengths 100 and 50 give 0, 100, 150, so
            // GetNumTracks returns 2. An empty list leaves just the 0 and means no tracks.
            m_starts.push_back (0);
            for (auto length : lengths)
                m_starts.push_back (m_starts.back() + length);
        }
        int GetNumTracks() const override { return (int) m_starts.size() - 1; }
        bool IsTrackAudio (int) const override { return true; }
        // The index is zero-based, and passing GetNumTracks() gives the end of the disc. Sums are
        // 64-bit but returned as int, so the total length must fit an int.
        int GetPositionOfTrackStart (int track) const override { return (int) m_starts[(size_t) track]; }
        bool Read (int* const* channels, long long, int count) override
        {
            std::fill (channels[0], channels[0] + count, 0);
            std::fill (channels[1], channels[1] + count, 0);
            return true;
        }

    private:
        std::vector<long long> m_starts;
    };

    std::vector<long long> m_lengths;
};

} // namespace riffolo::test
