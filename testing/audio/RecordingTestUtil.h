#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class CAudioPlayerInput;
class CRFAudioRecorder;

// Generated audio and read-back helpers for the recording tests.
namespace recordingtest
{
struct Block
{
    Block (int numChannels, int frames) : channels ((size_t) numChannels, std::vector<float> ((size_t) frames)) {}
    const float* const* pointers() const;
    int frames() const { return channels.empty() ? 0 : (int) channels[0].size(); }

    std::vector<std::vector<float>> channels;

private:
    mutable std::vector<const float*> m_pointers;
};

// Each channel a different ramp through the whole range, exact in 16 bits.
Block ramp (int numChannels, int frames, int seed);
// Low sines (110 Hz, 165 Hz, ...) at half scale: lossy codecs keep their shape.
Block tone (int numChannels, int frames);

// Interleaved 16-bit values as the recorders store them.
std::vector<short> toSixteenBit (const Block& block);
std::vector<short> readRawPcm (const juce::File& file);
// Everything a reader delivers, as interleaved 16-bit values.
std::vector<short> readInput (CAudioPlayerInput& reader, int numChannels);
// The largest difference between two equally long sample lists; INT_MAX when the lengths differ.
int maxDifference (const std::vector<short>& a, const std::vector<short>& b);
// Normalised correlation over the common length.
double correlation (const std::vector<short>& a, const std::vector<short>& b);

// Pushes everything, waiting for room as the importer does.
void pushAll (CRFAudioRecorder& recorder, const Block& block);

// Polls a condition for up to 20 s.
bool waitFor (const std::function<bool()>& condition);

struct Probe
{
    juce::String codec;
    int channels = 0;
    int sampleRate = 0;
    double seconds = 0.0;
};
// What ffprobe says of the file's first audio stream.
Probe ffprobe (const juce::File& file);

// Files written by this process stop growing past the given size, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (long long bytes);
    ~FileSizeLimit();

private:
    long long m_previous;
};
} // namespace recordingtest
