/*
 * Presents the audio tracks of a disc as one PCM stream. Opening hands a platform disc to Adopt,
 * which finds the audio span and makes all of it the region; SelectTrack narrows the region
 * through ExtractData. ReadAudioData then serves samples from a one-frame buffer, refilled from
 * the disc as it runs dry. Disc positions are absolute, while the read position counts from the
 * region's start, and each change of region resets the buffer.
 */
#include "library/cd/CRFAudioCDRead.h"

#include "base/CPcmUtil.h"

#include <cstring>

CRFAudioCDRead::CRFAudioCDRead() = default;

CRFAudioCDRead::~CRFAudioCDRead()
{
    CloseFile();
}

juce::StringArray CRFAudioCDRead::GetAvailableCDNames()
{
    return CRFCDPlatform::Get().GetAvailableCDNames();
}

int CRFAudioCDRead::OpenFile (const wchar_t* prefix)
{
    CloseFile();
    const juce::String wanted (prefix != nullptr ? prefix : L"");
    auto& platform = CRFCDPlatform::Get();
    const auto names = platform.GetAvailableCDNames();

    for (int i = 0; i < names.size(); ++i)
    {
        // An empty or null prefix matches every name. A match whose disc cannot be opened is
        // passed over, and the search goes on to the next name.
        if (! names[i].startsWith (wanted))
            continue;

        if (Adopt (platform.CreateReaderForCD (i)))
        {
            m_nDriveIndex = i;
            return 0;
        }
    }

    return 1;
}

int CRFAudioCDRead::OpenFile (int index)
{
    CloseFile();
    auto& platform = CRFCDPlatform::Get();

    // An index outside the list opens nothing.
    if (! juce::isPositiveAndBelow (index, platform.GetAvailableCDNames().size()))
        return 1;

    return Adopt (platform.CreateReaderForCD (index)) ? 0 : 1;
}

bool CRFAudioCDRead::Adopt (std::unique_ptr<CRFCDPlatform::Disc> disc)
{
    if (disc == nullptr)
        return false;

    m_pCDReader = std::move (disc);
    const int n = m_pCDReader->GetNumTracks();

    m_nFirstAudioTrack = 0;
    // Data tracks are trimmed from both ends. For audio, audio, data (n = 3) the first audio track
    // is 0 and the last is 1.
    while (m_nFirstAudioTrack < n && ! m_pCDReader->IsTrackAudio (m_nFirstAudioTrack))
        ++m_nFirstAudioTrack;

    m_nLastAudioTrack = n - 1;
    while (m_nLastAudioTrack >= 1 && ! m_pCDReader->IsTrackAudio (m_nLastAudioTrack))
        --m_nLastAudioTrack;

    if (m_nFirstAudioTrack >= n)
    {
        // No audio at all: an empty span.
        m_nLastAudioTrack = m_nFirstAudioTrack - 1;
        m_llDiscStart = m_llDiscEnd = (long long) m_pCDReader->GetPositionOfTrackStart (n);
    }
    else
    {
        m_llDiscStart = (long long) m_pCDReader->GetPositionOfTrackStart (m_nFirstAudioTrack);
        m_llDiscEnd = (long long) m_pCDReader->GetPositionOfTrackStart (m_nLastAudioTrack + 1);

        // Data follows the last audio track, so that track's start less the session gap is where
        // the audio ends. The lower limit keeps the span from becoming negative on a short disc.
        if (m_nLastAudioTrack + 1 != n)
            m_llDiscEnd = juce::jmax (m_llDiscStart, m_llDiscEnd - kSessionGapSamples);
    }

    m_llRegionStart = m_llDiscStart;
    m_llRegionEnd = m_llDiscEnd;
    ResetFrame();
    SetupPlayerMarkers();
    return true;
}

int CRFAudioCDRead::CloseFile()
{
    m_pCDReader.reset();
    m_llDiscStart = m_llDiscEnd = m_llRegionStart = m_llRegionEnd = 0;
    m_nFirstAudioTrack = m_nLastAudioTrack = 0;
    ResetFrame();
    m_vMarkers.clear();
    return 0;
}

int CRFAudioCDRead::GetNumTracks() const
{
    return m_pCDReader != nullptr ? m_nLastAudioTrack - m_nFirstAudioTrack + 1 : 0;
}

bool CRFAudioCDRead::SelectTrack (int track)
{
    // The unsigned comparison also turns away negative rows.
    if (m_pCDReader == nullptr || (unsigned int) track >= (unsigned int) GetNumTracks())
        return false;

    // Rows count audio tracks; a data track before them is stepped over.
    const int platformTrack = m_nFirstAudioTrack + track;
    const long long start = (long long) m_pCDReader->GetPositionOfTrackStart (platformTrack) - m_llDiscStart;
    // The end is the next track's start. For the last audio track before a data track this lies
    // beyond the shortened span, and ExtractData cuts it back to the span's end.
    const long long end = (long long) m_pCDReader->GetPositionOfTrackStart (platformTrack + 1) - m_llDiscStart;
    ExtractData (start, end);
    return true;
}

// Takes positions relative to the disc's audio start and clamps them to the audio span. An end at
// or before the start means "to the end of the audio": start 588 with end 0 leaves out just the
// first 588 samples.
void CRFAudioCDRead::ExtractData (long long start, long long end)
{
    const long long length = m_llDiscEnd - m_llDiscStart;
    const long long s = start < 0 ? 0 : juce::jmin (start, length);
    const long long e = juce::jmin (end, length);

    m_llRegionStart = m_llDiscStart + s;
    m_llRegionEnd = e > s ? m_llDiscStart + e : m_llDiscEnd;
    SetupPlayerMarkers();
    ResetFrame();
}

void CRFAudioCDRead::SetupPlayerMarkers()
{
    m_vMarkers.clear();
    if (m_pCDReader != nullptr)
        m_vMarkers.push_back (0);
}

// Puts the read position back to 0 and clears the error flag, so a caller has to look at the flag
// before it selects another region.
void CRFAudioCDRead::ResetFrame()
{
    std::memset (m_aiFrameBuffer, 0, sizeof (m_aiFrameBuffer));
    m_nFrameFill = 0;
    m_nFrameReadPos = 0;
    m_llFrameStart = 0;
    m_bReadError = false;
}

long long CRFAudioCDRead::SetCurSamplePosition (long long position)
{
    // The position need not lie on a frame boundary; the next fill starts exactly here. Unlike
    // ResetFrame, seeking keeps the read error flag.
    position = juce::jlimit (0LL, GetNumSamples(), position);
    std::memset (m_aiFrameBuffer, 0, sizeof (m_aiFrameBuffer));
    m_llFrameStart = position;
    m_nFrameFill = 0;
    m_nFrameReadPos = 0;
    return GetCurSamplePosition();
}

unsigned int CRFAudioCDRead::ReadAudioData (int** channels, unsigned int count, unsigned int offset)
{
    unsigned int delivered = 0;

    // Each pass empties the buffer first, then refills it if more is wanted. A request for 1000
    // samples from the start of a long region takes 588 from the first frame and 412 from the
    // second; the other 176 wait for the next call.
    for (;;)
    {
        if (m_nFrameReadPos < m_nFrameFill)
        {
            const unsigned int n = juce::jmin (m_nFrameFill - m_nFrameReadPos, count - delivered);
            CPcmUtil::Copy (m_apFrameBuffer, channels, n, 2, m_nFrameReadPos, offset + delivered);
            m_nFrameReadPos += n;
            delivered += n;
        }

        if (delivered >= count)
            return count;

        if (m_pCDReader == nullptr || GetCurSamplePosition() >= GetNumSamples())
        {
            // At the end of the region the rest of the request is filled with silence, but the
            // return value counts only the samples before it.
            CPcmUtil::FillSilence (channels, count - delivered, 2, offset + delivered);
            return delivered;
        }

        // The next frame starts where this one ended; the read position is cleared first so that
        // the frame's length is measured from that start.
        m_llFrameStart += m_nFrameFill;
        m_nFrameReadPos = 0;
        // The last frame is cut to what is left, so a region of 1000 samples is filled as 588 and
        // then 412.
        m_nFrameFill = (unsigned int) juce::jmin ((long long) kFrameSamples, GetNumSamples() - GetCurSamplePosition());
        ++m_nPlatformReads;

        if (! m_pCDReader->Read (m_apFrameBuffer, m_llFrameStart + m_llRegionStart, (int) m_nFrameFill))
        {
            // A failed frame still counts as delivered and the position moves past it, so the
            // return value does not show the failure; only the flag does.
            m_bReadError = true;
            std::memset (m_aiFrameBuffer, 0, sizeof (m_aiFrameBuffer));
        }
    }
}

unsigned int CRFAudioCDRead::ReadAudioData (float** channels, unsigned int count, unsigned int offset)
{
    // The integers are read into the caller's float buffers and converted there in place, which
    // needs no second buffer because both types take 32 bits.
    auto** ints = reinterpret_cast<int**> (channels);
    const unsigned int delivered = ReadAudioData (ints, count, offset);
    CPcmUtil::SignedIntToFloat (ints, channels, delivered, 2, offset, offset);
    return delivered;
}
