#include "testing/audio/RecordingTestUtil.h"

#include "audio/file/CAudioPlayerInput.h"
#include "audio/recorder/CRFAudioRecorder.h"
#include "audio/recorder/CRFRawPcmAudioRecorder.h"

#include <cmath>
#include <limits>
#include <csignal>
#include <sys/resource.h>

namespace recordingtest
{
const float* const* Block::pointers() const
{
    m_pointers.clear();
    for (const auto& channel : channels)
        m_pointers.push_back (channel.data());
    return m_pointers.data();
}

Block ramp (int numChannels, int frames, int seed)
{
    Block block (numChannels, frames);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < frames; ++i)
        {
            const int step = ((i * (c + 1) * 37 + seed * 101 + c * 5003) % 65535) - 32767;
            block.channels[(size_t) c][(size_t) i] = (float) step / 32768.0f;
        }
    return block;
}

Block tone (int numChannels, int frames)
{
    Block block (numChannels, frames);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < frames; ++i)
            block.channels[(size_t) c][(size_t) i] = 0.5f * (float) std::sin (2.0 * M_PI * 55.0 * (c + 2) * i / 44100.0);
    return block;
}

std::vector<short> toSixteenBit (const Block& block)
{
    std::vector<short> out;
    for (int i = 0; i < block.frames(); ++i)
        for (const auto& channel : block.channels)
            out.push_back (CRFRawPcmAudioRecorder::ConvertSample (channel[(size_t) i]));
    return out;
}

std::vector<short> readRawPcm (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    std::vector<short> out (bytes.getSize() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (short) juce::ByteOrder::littleEndianShort (static_cast<const char*> (bytes.getData()) + 2 * i);
    return out;
}

std::vector<short> readInput (CAudioPlayerInput& reader, int numChannels)
{
    std::vector<std::vector<int>> planes ((size_t) numChannels, std::vector<int> (4096));
    std::vector<int*> pointers;
    for (auto& plane : planes)
        pointers.push_back (plane.data());
    std::vector<short> out;
    for (;;)
    {
        const unsigned int n = reader.ReadAudioData (pointers.data(), 4096, 0);
        if (n == 0)
            break;
        for (unsigned int i = 0; i < n; ++i)
            for (int c = 0; c < numChannels; ++c)
                out.push_back ((short) (planes[(size_t) c][i] >> 16));
    }
    return out;
}

int maxDifference (const std::vector<short>& a, const std::vector<short>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max (most, std::abs ((int) a[i] - (int) b[i]));
    return most;
}

double correlation (const std::vector<short>& a, const std::vector<short>& b)
{
    const size_t n = std::min (a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        ab += (double) a[i] * b[i];
        aa += (double) a[i] * a[i];
        bb += (double) b[i] * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt (aa * bb) : 0.0;
}

void pushAll (CRFAudioRecorder& recorder, const Block& block)
{
    for (int position = 0; position < block.frames();)
    {
        const int n = std::min (8192, block.frames() - position);
        waitFor ([&] { return recorder.GetFreeFrames() >= n; });
        std::vector<const float*> chunk;
        for (const auto& channel : block.channels)
            chunk.push_back (channel.data() + position);
        position += recorder.Push (chunk.data(), n);
    }
}

bool waitFor (const std::function<bool()>& condition)
{
    for (int i = 0; i < 20000; ++i)
    {
        if (condition())
            return true;
        juce::Thread::sleep (1);
    }
    return condition();
}

Probe ffprobe (const juce::File& file)
{
    juce::ChildProcess process;
    Probe probe;
    if (! process.start (juce::StringArray { "ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                             "stream=codec_name,channels,sample_rate:format=duration", "-of",
                                             "default=noprint_wrappers=1", file.getFullPathName() }))
        return probe;
    const auto lines = juce::StringArray::fromLines (process.readAllProcessOutput());
    for (const auto& line : lines)
    {
        const auto key = line.upToFirstOccurrenceOf ("=", false, false);
        const auto value = line.fromFirstOccurrenceOf ("=", false, false);
        if (key == "codec_name") probe.codec = value;
        if (key == "channels") probe.channels = value.getIntValue();
        if (key == "sample_rate") probe.sampleRate = value.getIntValue();
        if (key == "duration") probe.seconds = value.getDoubleValue();
    }
    return probe;
}

FileSizeLimit::FileSizeLimit (long long bytes)
{
    std::signal (SIGXFSZ, SIG_IGN);
    rlimit limit {};
    getrlimit (RLIMIT_FSIZE, &limit);
    m_previous = (long long) limit.rlim_cur;
    limit.rlim_cur = (rlim_t) bytes;
    setrlimit (RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = (rlim_t) m_previous;
    setrlimit (RLIMIT_FSIZE, &limit);
}
} // namespace recordingtest
