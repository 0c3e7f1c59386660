/*
 * Supplies discs to the CD reader, by default from the libcdio drives followed by the added
 * images. Get picks the installed platform or the default one. The platform's names and indices
 * both come from Sources, and opening an index wraps the drive in a DriveDisc, which turns sample
 * positions into sector reads.
 */
#include "library/cd/CRFCDPlatform.h"

#include "audio/file/CCdDrive.h"

#include <atomic>

namespace
{
class DriveDisc : public CRFCDPlatform::Disc
{
public:
    explicit DriveDisc (std::unique_ptr<CCdDrive> drive) : m_drive (std::move (drive)) {}

    int GetNumTracks() const override { return m_drive->GetNumTracks(); }
    bool IsTrackAudio (int track) const override { return m_drive->IsTrackAudio (track); }
    int GetPositionOfTrackStart (int track) const override { return (int) m_drive->GetPositionOfTrackStart (track); }

    bool Read (int* const* channels, long long position, int count) override
    {
        constexpr int frame = CRFCDPlatform::kFrameSamples;
        // The limit of one frame means that at most two sectors are touched, which is what
        // m_samples has room for.
        if (position < 0 || count <= 0 || count > frame)
            return false;

        // A position inside a sector takes the rest of it and the start of the next.
        const long sector = (long) (position / frame);
        const int skip = (int) (position % frame);
        // Position 1000 lies in sector 1 with 412 samples to skip; a count of 588 then reaches
        // sample 1000 of the buffer, past 588, so two sectors are read. With a count of 176 one is
        // enough.
        const int sectors = skip + count > frame ? 2 : 1;

        if (! m_drive->ReadSectors (sector, sectors, m_samples))
            return false;

        for (int i = 0; i < count; ++i)
        {
            // The interleaved 16-bit samples are split by channel and moved to the top of the
            // 32-bit range: -32768 becomes -2147483648, which still fits.
            channels[0][i] = (int) m_samples[(size_t) (skip + i) * 2] * 65536;
            channels[1][i] = (int) m_samples[(size_t) (skip + i) * 2 + 1] * 65536;
        }
        return true;
    }

private:
    std::unique_ptr<CCdDrive> m_drive;
    short m_samples[CRFCDPlatform::kFrameSamples * 2 * 2] = {};
};

class LibcdioPlatform : public CRFCDPlatform
{
public:
    juce::StringArray GetAvailableCDNames() override
    {
        juce::StringArray names;
        // Images show their file name only, while device paths and sources that are not absolute
        // paths stay whole. The order is that of Sources, so a name's place is its index for
        // CreateReaderForCD.
        for (const auto& source : Sources())
            names.add (juce::File::isAbsolutePath (source) && ! source.startsWith ("/dev/")
                           ? juce::File (source).getFileName()
                           : source);
        return names;
    }

    std::unique_ptr<Disc> CreateReaderForCD (int index) override
    {
        // The list is gathered anew here, so an index from an earlier list of names fits only
        // while the drives and images are unchanged.
        const auto sources = Sources();
        if (! juce::isPositiveAndBelow (index, sources.size()))
            return nullptr;

        auto drive = std::make_unique<CCdDrive>();
        if (! drive->Open (sources[index].toStdString()))
            return nullptr;
        return std::make_unique<DriveDisc> (std::move (drive));
    }

    juce::StringArray Sources()
    {
        juce::StringArray sources;
        for (const auto& drive : CCdDrive::GetAvailableDrives())
            sources.add (juce::String (drive));

        // The lock covers just the images; the drives are queried before it is taken.
        const juce::ScopedLock lock (m_lock);
        sources.addArray (m_images);
        return sources;
    }

    juce::CriticalSection m_lock;
    juce::StringArray m_images;
};

LibcdioPlatform& libcdio()
{
    static LibcdioPlatform platform;
    return platform;
}

// Not owned: an installed platform has to outlive its use here. Null selects the default.
std::atomic<CRFCDPlatform*> installed { nullptr };
} // namespace

CRFCDPlatform& CRFCDPlatform::Get()
{
    auto* platform = installed.load();
    return platform != nullptr ? *platform : libcdio();
}

CRFCDPlatform& CRFCDPlatform::GetDefault()
{
    return libcdio();
}

void CRFCDPlatform::SetInstance (CRFCDPlatform* platform) noexcept
{
    installed.store (platform);
}

void CRFCDPlatform::AddImage (const juce::File& image)
{
    // Images belong to the default platform, even while another one is installed.
    const juce::ScopedLock lock (libcdio().m_lock);
    libcdio().m_images.addIfNotAlreadyThere (image.getFullPathName());
}

void CRFCDPlatform::RemoveImage (const juce::File& image)
{
    const juce::ScopedLock lock (libcdio().m_lock);
    libcdio().m_images.removeString (image.getFullPathName());
}
