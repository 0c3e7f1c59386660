/*
 * Converts planar float blocks to interleaved 16-bit little-endian samples and writes them after
 * an optional header. The constructor keeps the stream only when opening, emptying and the header
 * write all succeeded. Write counts the bytes it handed over; Close checks that count against the
 * file's real size and gives the result to CompleteHeader, where a derived class can patch its
 * header.
 */
#include "audio/recorder/CRFRawPcmAudioRecorder.h"

#include <algorithm>
#include <cmath>

CRFRawPcmAudioRecorder::CRFRawPcmAudioRecorder (const juce::String& path, double sampleRate, int numChannels,
                                                double maxMinutes, const juce::MemoryBlock& header)
    : CRFAudioRecorder (path, sampleRate, numChannels, maxMinutes),
      m_aInterleaved (static_cast<size_t> (kBlockSize * GetNumChannels()), 0)
{
    auto stream = std::make_unique<juce::FileOutputStream> (juce::File (path), 32768);

    // FileOutputStream opens an existing file at its end, so rewinding and truncating are what
    // empty it.
    if (stream->failedToOpen() || ! stream->setPosition (0) || stream->truncate().failed())
        return;

    if (! header.isEmpty())
    {
        stream->write (header.getData(), header.getSize());
        stream->flush();
        if (stream->getStatus().failed())
            return;
    }

    m_iHeaderBytes = static_cast<int> (header.getSize());
    m_pStream = std::move (stream);
}

CRFRawPcmAudioRecorder::~CRFRawPcmAudioRecorder()
{
    CloseOutput();
}

short CRFRawPcmAudioRecorder::ConvertSample (float sample) noexcept
{
    // A NaN records as silence.
    if (std::isnan (sample))
        return 0;
    const float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : sample);
    // The cast drops the fraction: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383.
    return static_cast<short> (clamped * 32767.9f);
}

bool CRFRawPcmAudioRecorder::Write (float** channels, int frames)
{
    if (m_pStream == nullptr || frames <= 0)
        return true;

    const int numChannels = GetNumChannels();

    for (int done = 0; done < frames;)
    {
        const int n = std::min (frames - done, kBlockSize);
        juce::int16* out = m_aInterleaved.data();

        for (int frame = 0; frame < n; ++frame)
            for (int channel = 0; channel < numChannels; ++channel)
                *out++ = juce::ByteOrder::swapIfBigEndian (static_cast<juce::int16> (ConvertSample (channels[channel][done + frame])));

        const size_t bytes = static_cast<size_t> (n * numChannels) * sizeof (juce::int16);

        if (! m_pStream->write (m_aInterleaved.data(), bytes) || m_pStream->getStatus().failed())
            return false;

        m_uDataBytes += static_cast<juce::uint32> (bytes);
        done += n;
    }

    return true;
}

bool CRFRawPcmAudioRecorder::Close()
{
    if (m_pStream == nullptr)
        return true;

    // Without this flush the size read below would lack the buffered samples.
    m_pStream->flush();
    bool ok = m_pStream->getStatus().wasOk();

    // Headers count what is on disk: after a failed write the buffered tail may be lost.
    const juce::int64 onDisk = juce::File (GetPath()).getSize() - m_iHeaderBytes;
    const juce::int64 frameBytes = 2 * GetNumChannels();
    // A partial frame is cut off: in stereo, 10002 bytes after the header count as 10000. The
    // result never exceeds what Write counted.
    const juce::uint32 dataBytes = static_cast<juce::uint32> (
        std::clamp<juce::int64> (onDisk - onDisk % frameBytes, 0, static_cast<juce::int64> (m_uDataBytes)));

    ok = ok && dataBytes == m_uDataBytes;
    // The call stands before ok so that the header is patched even after a failure.
    ok = CompleteHeader (*m_pStream, dataBytes) && ok;
    m_pStream->flush();
    ok = ok && m_pStream->getStatus().wasOk();
    m_pStream.reset();
    return ok;
}
