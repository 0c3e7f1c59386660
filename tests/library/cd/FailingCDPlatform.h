/*
 * Wraps the default CD platform so that a test can make a chosen range of samples unreadable.
 * Discs come from the default platform and are passed through unchanged, apart from reads that
 * overlap the range. The constructor installs the object as the current platform and the
 * destructor clears it, so it must outlive the discs it hands out, which keep a reference to it.
 */
#pragma once

#include "library/cd/CRFCDPlatform.h"

#include <atomic>

namespace riffolo::test
{
// The libcdio discs, except that reads touching [failFrom, failTo) fail, as a scratched disc
// would. Installed while it lives.
class FailingCDPlatform : public CRFCDPlatform
{
public:
    FailingCDPlatform (long long failFrom, long long failTo) : m_from (failFrom), m_to (failTo) { SetInstance (this); }
    ~FailingCDPlatform() override { SetInstance (nullptr); }

    juce::StringArray GetAvailableCDNames() override { return GetDefault().GetAvailableCDNames(); }

    std::unique_ptr<Disc> CreateReaderForCD (int index) override
    {
        auto disc = GetDefault().CreateReaderForCD (index);
        return disc != nullptr ? std::make_unique<FailingDisc> (std::move (disc), *this) : nullptr;
    }

    std::atomic<int> failures { 0 };

private:
    class FailingDisc : public Disc
    {
    public:
        FailingDisc (std::unique_ptr<Disc> disc, FailingCDPlatform& owner) : m_disc (std::move (disc)), m_owner (owner) {}

        int GetNumTracks() const override { return m_disc->GetNumTracks(); }
        bool IsTrackAudio (int track) const override { return m_disc->IsTrackAudio (track); }
        int GetPositionOfTrackStart (int track) const override { return m_disc->GetPositionOfTrackStart (track); }

        bool Read (int* const* channels, long long position, int count) override
        {
            // Both ranges are half-open, so touching ends do not overlap. With a range of 100 to
            // 101, a read of 50 samples at 50 ends at 100 and passes, while one of 51 fails as a
            // whole.
            if (position < m_owner.m_to && position + count > m_owner.m_from)
            {
                ++m_owner.failures;
                return false;
            }
            return m_disc->Read (channels, position, count);
        }

    private:
        std::unique_ptr<Disc> m_disc;
        FailingCDPlatform& m_owner;
    };

    long long m_from, m_to;
};
} // namespace riffolo::test
