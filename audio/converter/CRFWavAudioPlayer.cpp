/*
 * Adapts the WAVE reader to the player interface, using the reader's sample positions as frame
 * numbers. The constructor keeps the reader only after a successful open. The position, length and
 * fill calls test that pointer first, so after a failed open they return 0.
 */
#include "audio/converter/CRFWavAudioPlayer.h"

#include "audio/file/CWavFileRead.h"

CRFWavAudioPlayer::CRFWavAudioPlayer (const juce::String& path, double sampleRate, CRFAudioPlayerListener* listener)
    : CRFAudioPlayer (path, sampleRate, listener)
{
    auto reader = std::make_unique<CWavFileRead>();
    // A reader that fails to open is destroyed with the local pointer, leaving m_pReader null.
    if (reader->OpenFile (path.toWideCharPointer()) == kOpenOK)
        m_pReader = std::move (reader);
}

CRFWavAudioPlayer::~CRFWavAudioPlayer() = default;

int CRFWavAudioPlayer::GetStreamPositionAsSampleFrame()
{
    return m_pReader != nullptr ? static_cast<int> (m_pReader->GetCurSamplePosition()) : 0;
}

int CRFWavAudioPlayer::SetStreamPositionBySampleFrame (int frame)
{
    if (m_pReader == nullptr)
        return 0;
    // The position is read back afterwards, so the caller gets what the reader reports and not an
    // echo of its own request.
    m_pReader->SetCurSamplePosition (frame);
    return GetStreamPositionAsSampleFrame();
}

int CRFWavAudioPlayer::GetStreamLengthAsSampleFrame()
{
    return m_pReader != nullptr ? static_cast<int> (m_pReader->GetNumSamples()) : 0;
}

int CRFWavAudioPlayer::GetBitRate() const
{
    return static_cast<int> (GetSampleRate() * 2);
}

int CRFWavAudioPlayer::FillBuffers (float** channels, int frames)
{
    // The sign test must come before the cast: -1 would otherwise become a request for 4294967295
    // frames.
    return m_pReader != nullptr && frames > 0 ? static_cast<int> (m_pReader->ReadAudioData (channels, static_cast<unsigned int> (frames), 0)) : 0;
}

int CRFWavAudioPlayer::FillBuffers (int** channels, int frames)
{
    return m_pReader != nullptr && frames > 0 ? static_cast<int> (m_pReader->ReadAudioData (channels, static_cast<unsigned int> (frames), 0)) : 0;
}
