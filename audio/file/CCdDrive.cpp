/*
 * Lists CD drives and reads track positions, CD text and audio sectors from a drive or a disc
 * image. Open picks the libcdio driver from the source's extension and, for a real drive, also
 * tries to set up cdparanoia. ReadSectors goes through cdparanoia when that worked and otherwise
 * reads through libcdio directly. Both paths share the one handle m_pCdio, which Close destroys
 * last.
 */
#include "audio/file/CCdDrive.h"

#include "audio/file/CCdImageSheet.h"

extern "C" {
#include <cdio/cdio.h>
#include <cdio/cd_types.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
}

#include <algorithm>
#include <cstring>

namespace
{
// Only the end of the text is lowered, so the suffix must be given in lower case: "DISC.CUE"
// matches ".cue".
bool endsWith (const std::string& text, const char* suffix)
{
    const size_t n = std::strlen (suffix);
    if (text.size() < n)
        return false;
    std::string tail = text.substr (text.size() - n);
    std::transform (tail.begin(), tail.end(), tail.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return tail == suffix;
}

// The cdparanoia callback gets no user pointer, so it reports through this flag. One flag for each
// thread keeps reads on different threads from seeing each other's errors.
thread_local bool t_paranoiaFailed = false;

void paranoiaCallback (long, paranoia_cb_mode_t mode)
{
    // A skip counts as a failure too: cdparanoia still returns a buffer then, but its samples are
    // not what the disc holds.
    if (mode == PARANOIA_CB_READERR || mode == PARANOIA_CB_SKIP)
        t_paranoiaFailed = true;
}

void silenceLibcdio()
{
    static const bool done = [] {
        // The threshold lies one level above errors, which keeps libcdio's messages up to and
        // including errors off the output. The static initialiser runs once, even when several
        // threads get here together.
        cdio_loglevel_default = (cdio_log_level_t) (CDIO_LOG_ERROR + 1);
        return true;
    }();
    (void) done;
}
} // namespace

struct CCdDrive::Paranoia
{
    cdrom_drive_t* drive = nullptr;
    cdrom_paranoia_t* paranoia = nullptr;
    // The sector at which cdparanoia will go on reading; -1 makes the next read seek first.
    long next = -1;

    ~Paranoia()
    {
        // The paranoia state reads through the drive, so it is freed first. The drive is closed
        // without its CdIo_t, which CCdDrive::Close destroys itself.
        if (paranoia != nullptr)
            cdio_paranoia_free (paranoia);
        if (drive != nullptr)
            cdio_cddap_close_no_free_cdio (drive);
    }
};

CCdDrive::CCdDrive()
{
    silenceLibcdio();
}

CCdDrive::~CCdDrive()
{
    Close();
}

std::vector<std::string> CCdDrive::GetAvailableDrives()
{
    silenceLibcdio();
    std::vector<std::string> names;
    char** devices = cdio_get_devices_with_cap (nullptr, CDIO_FS_AUDIO, false);
    if (devices != nullptr)
    {
        for (char** d = devices; *d != nullptr; ++d)
            names.emplace_back (*d);
        cdio_free_device_list (devices);
    }
    return names;
}

bool CCdDrive::Open (const std::string& source)
{
    Close();
    driver_id_t driver = DRIVER_DEVICE;
    if (endsWith (source, ".cue"))
        driver = DRIVER_BINCUE;
    else if (endsWith (source, ".toc"))
        driver = DRIVER_CDRDAO;
    // A sheet is checked first: libcdio blocks or crashes on some that a user may be handed.
    if (driver != DRIVER_DEVICE && ! CCdImageSheet::IsSafe (source))
        return false;
    m_pCdio = cdio_open (source.c_str(), driver);
    if (m_pCdio == nullptr)
        return false;
    m_sSource = source;
    // cdrdao images keep their samples big-endian; drives and BIN files little-endian.
    m_bBigEndianImage = driver == DRIVER_CDRDAO;
    if (driver == DRIVER_DEVICE)
    {
        m_pParanoia = std::make_unique<Paranoia>();
        m_pParanoia->drive = cdio_cddap_identify_cdio (m_pCdio, CDDA_MESSAGE_FORGETIT, nullptr);
        // A drive that cdparanoia cannot use is no reason to fail: without m_pParanoia,
        // ReadSectors reads through libcdio.
        if (m_pParanoia->drive == nullptr || cdio_cddap_open (m_pParanoia->drive) != 0)
            m_pParanoia.reset();
        else
        {
            m_pParanoia->paranoia = cdio_paranoia_init (m_pParanoia->drive);
            // With NEVERSKIP taken out of the full mode, cdparanoia may give up on a bad sector
            // after the retry limit instead of trying on without end.
            cdio_paranoia_modeset (m_pParanoia->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        }
    }
    return true;
}

void CCdDrive::Close()
{
    // Must come before cdio_destroy, since cdparanoia's drive still uses m_pCdio.
    m_pParanoia.reset();
    if (m_pCdio != nullptr)
        cdio_destroy (m_pCdio);
    m_pCdio = nullptr;
    m_sSource.clear();
}

int CCdDrive::GetNumTracks() const
{
    if (m_pCdio == nullptr)
        return 0;
    const track_t n = cdio_get_num_tracks (m_pCdio);
    return n == CDIO_INVALID_TRACK ? 0 : (int) n;
}

bool CCdDrive::IsTrackAudio (int index) const
{
    if (m_pCdio == nullptr || index < 0 || index >= GetNumTracks())
        return false;
    // A disc's first track need not be number 1: if it is 3, index 0 means track 3.
    const track_t track = (track_t) (cdio_get_first_track_num (m_pCdio) + index);
    return cdio_get_track_format (m_pCdio, track) == TRACK_FORMAT_AUDIO;
}

long CCdDrive::GetTrackStartSector (int index) const
{
    if (m_pCdio == nullptr || index < 0)
        return 0;
    // Every index from GetNumTracks() upwards gives the lead-out, so a track's length is the start
    // of index + 1 minus its own start.
    const track_t track = index >= GetNumTracks() ? (track_t) CDIO_CDROM_LEADOUT_TRACK
                                                  : (track_t) (cdio_get_first_track_num (m_pCdio) + index);
    const lsn_t lsn = cdio_get_track_lsn (m_pCdio, track);
    return lsn == CDIO_INVALID_LSN ? 0 : (long) lsn;
}

bool CCdDrive::ReadSectors (long sector, int count, short* samples)
{
    if (m_pCdio == nullptr || count <= 0 || samples == nullptr)
        return false;
    if (m_pParanoia != nullptr && m_pParanoia->paranoia != nullptr)
    {
        if (m_pParanoia->next != sector)
            cdio_paranoia_seek (m_pParanoia->paranoia, sector, SEEK_SET);
        for (int i = 0; i < count; ++i)
        {
            t_paranoiaFailed = false;
            const int16_t* data = cdio_paranoia_read_limited (m_pParanoia->paranoia, paranoiaCallback, 3);
            if (data == nullptr || t_paranoiaFailed)
            {
                // After a failure cdparanoia's position is unknown, so the next call has to seek.
                // Sectors copied before the failure stay in samples.
                m_pParanoia->next = -1;
                return false;
            }
            // The data lies in cdparanoia's own buffer, so it is copied out before the next read.
            // One sector is 588 frames of 2 samples of 2 bytes, 2352 bytes in all.
            std::memcpy (samples + (size_t) i * kFramesPerSector * 2, data, CDIO_CD_FRAMESIZE_RAW);
        }
        m_pParanoia->next = sector + count;
        return true;
    }
    if (cdio_read_audio_sectors (m_pCdio, samples, (lsn_t) sector, (uint32_t) count) != DRIVER_OP_SUCCESS)
        return false;
    if (m_bBigEndianImage)
        for (size_t i = 0; i < (size_t) count * kFramesPerSector * 2; ++i)
            samples[i] = (short) (((unsigned short) samples[i] >> 8) | ((unsigned short) samples[i] << 8));
    return true;
}

// The result belongs to the libcdio handle: it must not be freed, and it is gone after Close.
cdtext_t* CCdDrive::GetCdText() const
{
    return m_pCdio ? cdio_get_cdtext (m_pCdio) : nullptr;
}
