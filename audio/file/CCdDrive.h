#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _CdIo CdIo_t;
typedef struct cdtext_s cdtext_t;

// An audio CD through libcdio: a drive's device node, or a disc image (a ".cue" sheet
// with its BIN file, or a cdrdao ".toc" file), so tests can read discs they make.
// Drives are read through cdparanoia; every read reports failure.
class CCdDrive
{
public:
    static constexpr int kFramesPerSector = 588;

    CCdDrive();
    ~CCdDrive();

    // The device nodes of the drives that hold a disc.
    static std::vector<std::string> GetAvailableDrives();

    bool Open (const std::string& source);
    void Close();
    bool IsOpen() const { return m_pCdio != nullptr; }

    // Tracks are indexed from 0; index GetNumTracks() stands for the lead-out.
    int GetNumTracks() const;
    bool IsTrackAudio (int index) const;
    long GetTrackStartSector (int index) const;
    long long GetPositionOfTrackStart (int index) const { return (long long) GetTrackStartSector (index) * kFramesPerSector; }

    // Reads count sectors from sector into interleaved 16-bit stereo samples.
    bool ReadSectors (long sector, int count, short* samples);

    cdtext_t* GetCdText() const;

private:
    CdIo_t* m_pCdio = nullptr;
    std::string m_sSource;
    bool m_bBigEndianImage = false;
    struct Paranoia;
    std::unique_ptr<Paranoia> m_pParanoia;

    CCdDrive (const CCdDrive&) = delete;
    CCdDrive& operator= (const CCdDrive&) = delete;
};
