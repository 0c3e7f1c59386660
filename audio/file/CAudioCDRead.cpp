/*
 * Presents the audio part of a CD, or of a disc image, as one continuous 16-bit stereo stream at
 * 44100 Hz. OpenFile finds the drive, the audio tracks and the disc range, then fills markers and
 * metadata from them. ReadAudioData copies frames out of a one-sector buffer and refills it as
 * needed. The current position is m_llPosition, the frame at the buffer's start, plus m_nConsumed,
 * so seeking and range changes must reset the buffer as well.
 */
#include "audio/file/CAudioCDRead.h"

#include "audio/file/CCdDrive.h"
#include "audio/file/CDiscUtil.h"
#include "base/CPcmUtil.h"
#include "base/CTextUtil.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

CAudioCDRead::CAudioCDRead (bool wantCdText) : m_bWantCdText (wantCdText)
{
}

CAudioCDRead::~CAudioCDRead()
{
    CAudioCDRead::CloseFile();
}

int CAudioCDRead::OpenFile (const wchar_t* path)
{
    // Clears the state of an earlier disc, so the early returns below leave a closed reader.
    CloseFile();
    if (path == nullptr || *path == 0)
        return kOpenNoSource;
    const std::string source = CTextUtil::ConvertToString (path);
    struct stat st {};
    const bool exists = ::stat (source.c_str(), &st) == 0;
    const std::string lower = juce::String (source).toLowerCase().toStdString();
    const bool image = exists && S_ISREG (st.st_mode)
                    && (juce::String (lower).endsWith (".cue") || juce::String (lower).endsWith (".toc"));
    bool known = image || (exists && S_ISBLK (st.st_mode));
    if (! known)
    {
        // A drive is named by its device node or by that node's last component.
        const std::string name = source.substr (source.find_last_of ('/') + 1);
        // Either spelling matches, so "sr0" finds a drive listed as "/dev/sr0".
        for (const std::string& drive : CCdDrive::GetAvailableDrives())
            if (drive == source || drive.substr (drive.find_last_of ('/') + 1) == name)
                known = true;
    }
    if (! known)
        return kOpenNoSource;

    m_pDrive = std::make_unique<CCdDrive>();
    if (! m_pDrive->Open (source))
    {
        CloseFile();
        return kOpenFailed;
    }
    const int tracks = m_pDrive->GetNumTracks();
    m_nFirstAudioTrack = 0;
    // Track indexes count from 0; leading data tracks are passed over, and trailing ones below.
    while (m_nFirstAudioTrack < tracks && ! m_pDrive->IsTrackAudio (m_nFirstAudioTrack))
        ++m_nFirstAudioTrack;
    m_nLastAudioTrack = tracks - 1;
    while (m_nLastAudioTrack > 0 && ! m_pDrive->IsTrackAudio (m_nLastAudioTrack))
        --m_nLastAudioTrack;
    // With no audio track the first index has run up to the track count. That test comes first, so
    // an empty disc never asks for track -1.
    if (m_nFirstAudioTrack >= tracks || ! m_pDrive->IsTrackAudio (m_nLastAudioTrack))
    {
        CloseFile();
        return kOpenFailed;
    }
    m_llDiscStart = m_pDrive->GetPositionOfTrackStart (m_nFirstAudioTrack);
    // The start of the following track is the end of the audio. For the disc's last track the
    // index equals the track count.
    m_llDiscEnd = m_pDrive->GetPositionOfTrackStart (m_nLastAudioTrack + 1);
    // A data track follows, and the gap before it holds no audio: a data start at frame 100000000
    // puts the end at 93296800.
    if (m_nLastAudioTrack != tracks - 1)
        m_llDiscEnd -= kSessionGapFrames;
    if (m_llDiscEnd <= m_llDiscStart)
    {
        CloseFile();
        return kOpenFailed;
    }
    m_llRangeStart = m_llDiscStart;
    m_llRangeEnd = m_llDiscEnd;
    // Missing CD text doesn't fail the open; the metadata just stays empty.
    if (m_bWantCdText && m_cdText.OpenDrive (path) == 0)
        m_bCdTextOpen = true;
    // Needs the range set above, as markers are relative to it.
    SetupPlayerMarkersFromAlbum();
    SetupMetaDataFromAlbum();
    m_nDiscID = CDiscUtil::GetCDDBID (path);
    return kOpenOK;
}

int CAudioCDRead::CloseFile()
{
    m_pDrive.reset();
    m_llDiscStart = m_llDiscEnd = m_llRangeStart = m_llRangeEnd = 0;
    m_nFirstAudioTrack = m_nLastAudioTrack = 0;
    m_nDiscID = 0;
    if (m_bCdTextOpen)
        m_cdText.CloseDrive();
    m_bCdTextOpen = false;
    m_aMarkers.clear();
    m_metadata.Clear();
    ResetBuffer();
    m_llPosition = 0;
    return 0;
}

// Leaves m_llPosition alone, so callers set that themselves.
void CAudioCDRead::ResetBuffer()
{
    std::memset (m_anBuffer, 0, sizeof (m_anBuffer));
    m_nFilled = m_nConsumed = 0;
    m_bReadError = false;
}

void CAudioCDRead::SetupPlayerMarkersFromAlbum()
{
    m_aMarkers.clear();
    if (m_pDrive == nullptr)
        return;
    for (int t = m_nFirstAudioTrack; t <= m_nLastAudioTrack; ++t)
    {
        // Frames from the disc's first audio frame. With a range starting at 1000, a track at 5000
        // becomes marker 4000, and one at 500 gets none.
        const long long d = m_pDrive->GetPositionOfTrackStart (t) - m_llDiscStart;
        if (GetAbsStartSample() <= d && d < GetAbsStopSample())
            m_aMarkers.push_back ((unsigned long long) (d - GetAbsStartSample()));
    }
}

void CAudioCDRead::SetupMetaDataFromAlbum()
{
    if (! m_bCdTextOpen)
        return;
    wchar_t title[1024] = {};
    wchar_t performer[1024] = {};
    m_cdText.GetTitle (title, 1024, 0);
    m_cdText.GetPerformer (performer, 1024, 0);
    m_metadata.SetMetadataTextW (MetadataTag::Album, title, true);
    m_metadata.SetMetadataTextW (MetadataTag::Artist, performer, true);
    m_metadata.SetMetadataTextW (MetadataTag::AlbumArtist, performer, true);
    m_metadata.SetMetadataTextW (MetadataTag::Title, title, true);
}

// Returns the count of real frames; on an early stop the rest of the request is filled with
// silence.
unsigned int CAudioCDRead::ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset)
{
    unsigned int done = 0;
    for (;;)
    {
        const unsigned int frames = std::min (m_nFilled - m_nConsumed, numFrames - done);
        if (frames > 0)
        {
            const int* source[2] = { m_apBuffer[0], m_apBuffer[1] };
            CPcmUtil::Copy (source, channels, frames, 2, m_nConsumed, offset + done);
            m_nConsumed += frames;
            done += frames;
        }
        if (done >= numFrames)
            return done;
        // The buffer is used up here, so this position is the next frame to fetch.
        if (m_pDrive == nullptr || GetCurSamplePosition() >= GetNumSamples())
        {
            CPcmUtil::FillSilence (channels, numFrames - done, 2, offset + done);
            return done;
        }
        // Refill from the sector holding the current frame, to that sector's end.
        m_llPosition += m_nFilled;
        // Adding the filled count above and clearing the consumed one keeps the reported position
        // unchanged: 0 + 588 becomes 588 + 0.
        m_nConsumed = 0;
        m_nFilled = 0;
        const long long absolute = m_llRangeStart + m_llPosition;
        const long sector = (long) (absolute / CCdDrive::kFramesPerSector);
        // Frame 1000 lies in sector 1 with 412 frames to skip, leaving at most 176 to take.
        const unsigned int skip = (unsigned int) (absolute % CCdDrive::kFramesPerSector);
        const unsigned int wanted = (unsigned int) std::min<long long> (GetNumSamples() - m_llPosition,
                                                                         CCdDrive::kFramesPerSector - skip);
        // After a failure the position stays on this frame, so the next call tries the same sector
        // again; the error flag holds until ResetBuffer.
        if (! m_pDrive->ReadSectors (sector, 1, m_anSector))
        {
            // A failed read is an error, never silence passed off as audio.
            m_bReadError = true;
            CPcmUtil::FillSilence (channels, numFrames - done, 2, offset + done);
            return done;
        }
        for (unsigned int i = 0; i < wanted; ++i)
        {
            // Moves the 16-bit sample to the top of the int; -32768 becomes -2147483648, which
            // still fits.
            m_anBuffer[0][i] = (int) m_anSector[2 * (skip + i)] * 65536;
            m_anBuffer[1][i] = (int) m_anSector[2 * (skip + i) + 1] * 65536;
        }
        m_nFilled = wanted;
    }
}

long long CAudioCDRead::SetCurSamplePosition (long long frame)
{
    // The end itself is a valid position, where reads give silence.
    m_llPosition = std::clamp (frame, 0LL, GetNumSamples());
    ResetBuffer();
    return GetCurSamplePosition();
}

void CAudioCDRead::ExtractData (long long fromFrame, long long toFrame)
{
    const long long length = m_llDiscEnd - m_llDiscStart;
    fromFrame = std::clamp (fromFrame, 0LL, length);
    const long long to = std::min (toFrame, length);
    m_llRangeStart = m_llDiscStart + fromFrame;
    // An end at or before the start means up to the disc's end, so (0, 0) selects the whole disc
    // and (1000, 500) everything from 1000.
    m_llRangeEnd = fromFrame < to ? m_llDiscStart + to : m_llDiscEnd;
    SetupPlayerMarkersFromAlbum();
    ResetBuffer();
    m_llPosition = 0;
}
