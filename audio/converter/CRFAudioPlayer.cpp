/*
 * Keeps the path, rate, length and range of a conversion source. Initialize fills the length and
 * position through the derived player's stream functions, so it is called after construction, when
 * those overrides are in place.
 */
#include "audio/converter/CRFAudioPlayer.h"

#include "audio/file/CRFAudioFile.h"

CRFAudioPlayer::CRFAudioPlayer (const juce::String& path, double sampleRate, CRFAudioPlayerListener* listener)
    : juce::Thread ("CRFAudioPlayer"),
      m_pListener (listener),
      m_dSampleRate (sampleRate),
      m_sPath (path),
      m_aBlocks (kNumChannels, std::vector<float> (kBlockLength, 0.0f)),
      m_pFileInfo (RFCreateAudioFile (path))
{
    juce::ignoreUnused (m_pListener);
}

CRFAudioPlayer::~CRFAudioPlayer()
{
    stopThread (-1);
}

void CRFAudioPlayer::Initialize()
{
    const juce::ScopedLock hold (m_lock);
    m_iPosition = 0;
    // A negative length counts as 0.
    m_iLength = std::max (0, GetStreamLengthAsSampleFrame());
    m_iRangeStart = 0;
    m_iRangeEnd = m_iLength;
    m_iPosition = SetStreamPositionBySampleFrame (0);
}
