/*
 * Computes a disc's CDDB identity. GetCDDBID opens the source, collects the track starts and the
 * lead-out as absolute blocks, and leaves the arithmetic to ComputeCDDBID, which needs no drive.
 * An identity of 0 means there is none.
 */
#include "audio/file/CDiscUtil.h"

#include "audio/file/CCdDrive.h"
#include "base/CTextUtil.h"

unsigned int CDiscUtil::ComputeCDDBID (const std::vector<long>& trackStartBlocks, long leadoutBlock)
{
    if (trackStartBlocks.empty())
        return 0;
    unsigned int checksum = 0;
    // 75 blocks make a second. Adds the decimal digits of each start in seconds: block 15150 is
    // second 202 and adds 2 + 0 + 2 = 4.
    for (const long block : trackStartBlocks)
        for (long seconds = block / 75; seconds > 0; seconds /= 10)
            checksum += (unsigned int) (seconds % 10);
    if (checksum == 0)
        return 0;
    // Both ends are cut to whole seconds before subtracting; subtracting blocks first could differ
    // by one second.
    const unsigned int playing = (unsigned int) (leadoutBlock / 75 - trackStartBlocks.front() / 75);
    // Tracks at 150 and 15150 with the lead-out at 30150 give checksum 6, 400 seconds and 2
    // tracks, so 0x06019002.
    return ((checksum % 255) << 24) | ((playing & 0xFFFF) << 8) | ((unsigned int) trackStartBlocks.size() & 0xFF);
}

unsigned int CDiscUtil::GetCDDBID (const wchar_t* source)
{
    if (source == nullptr || *source == 0)
        return 0;
    CCdDrive drive;
    if (! drive.Open (CTextUtil::ConvertToString (source)))
        return 0;
    std::vector<long> starts;
    const int tracks = drive.GetNumTracks();
    // libcdio counts sectors from the start of the program area; 150 turns them into the absolute
    // blocks the formula takes.
    for (int i = 0; i < tracks; ++i)
        starts.push_back (drive.GetTrackStartSector (i) + 150);
    return ComputeCDDBID (starts, drive.GetTrackStartSector (tracks) + 150);
}
