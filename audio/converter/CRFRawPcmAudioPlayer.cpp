/*
 * Reads a headerless recording of interleaved 16-bit little-endian sample pairs and splits it into
 * two channels, as floats or as left-justified integers. Position and length are counted in whole
 * frames, derived from the stream's byte offsets. Both FillBuffers overloads advance the same
 * stream, so mixing them continues from wherever the last call stopped.
 */
#include "audio/converter/CRFRawPcmAudioPlayer.h"

#include "audio/file/CRegularFile.h"

CRFRawPcmAudioPlayer::CRFRawPcmAudioPlayer (const juce::String& path, double sampleRate, CRFAudioPlayerListener* listener)
    : CRFAudioPlayer (path, sampleRate, listener)
{
    // When the path is refused or cannot be opened, m_pStream stays null and the stream functions
    // answer 0.
    if (! CRegularFile::Is (juce::File (path)))
        return;
    auto stream = juce::File (path).createInputStream();
    if (stream != nullptr && stream->openedOk())
        m_pStream = std::move (stream);
}

CRFRawPcmAudioPlayer::~CRFRawPcmAudioPlayer() = default;

int CRFRawPcmAudioPlayer::GetStreamPositionAsSampleFrame()
{
    return m_pStream != nullptr ? static_cast<int> (m_pStream->getPosition() / kBytesPerFrame) : 0;
}

int CRFRawPcmAudioPlayer::SetStreamPositionBySampleFrame (int frame)
{
    if (m_pStream == nullptr)
        return 0;
    // Widened before the multiplication, so that the byte offset is computed in 64 bits.
    m_pStream->setPosition (static_cast<juce::int64> (frame) * kBytesPerFrame);
    return GetStreamPositionAsSampleFrame();
}

int CRFRawPcmAudioPlayer::GetStreamLengthAsSampleFrame()
{
    return m_pStream != nullptr ? static_cast<int> (m_pStream->getTotalLength() / kBytesPerFrame) : 0;
}

int CRFRawPcmAudioPlayer::GetBitRate() const
{
    return static_cast<int> (kNumChannels * GetSampleRate() * 2);
}

int CRFRawPcmAudioPlayer::FillBuffers (float** channels, int frames)
{
    if (m_pStream == nullptr)
        return 0;

    int done = 0;
    for (; done < frames; ++done)
    {
        juce::int16 samples[2];
        // An incomplete pair at the end is dropped, and done counts only the full frames.
        if (m_pStream->read (samples, sizeof (samples)) != static_cast<int> (sizeof (samples)))
            break;
        // Maps -32768 to -1.0 and 32767 to just below 1.0.
        channels[0][done] = static_cast<float> (juce::ByteOrder::swapIfBigEndian (samples[0])) * (1.0f / 32768.0f);
        channels[1][done] = static_cast<float> (juce::ByteOrder::swapIfBigEndian (samples[1])) * (1.0f / 32768.0f);
    }
    return done;
}

int CRFRawPcmAudioPlayer::FillBuffers (int** channels, int frames)
{
    if (m_pStream == nullptr || frames <= 0)
        return 0;

    // Two samples for each frame; the buffer is a member, so calls of the same size reuse its
    // memory.
    m_aBytes.resize (static_cast<size_t> (frames) * 2);
    const int bytes = m_pStream->read (m_aBytes.data(), frames * kBytesPerFrame);
    // A negative read result counts as no data. With frames of 4 bytes, 10 bytes read give 2
    // frames, and the stream then steps back over the other 2 bytes.
    const int got = std::max (0, bytes) / kBytesPerFrame;

    // A trailing partial frame is not part of the capture.
    if (bytes > got * kBytesPerFrame)
        m_pStream->setPosition (m_pStream->getPosition() - (bytes - got * kBytesPerFrame));

    for (int i = 0; i < got; ++i)
    {
        // Moves the sample into the upper 16 bits: 1 becomes 65536, and -32768 becomes the lowest
        // 32-bit value without overflowing.
        channels[0][i] = static_cast<int> (juce::ByteOrder::swapIfBigEndian (m_aBytes[static_cast<size_t> (2 * i)])) * 65536;
        channels[1][i] = static_cast<int> (juce::ByteOrder::swapIfBigEndian (m_aBytes[static_cast<size_t> (2 * i + 1)])) * 65536;
    }
    return got;
}
