#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <vector>

namespace audiotest
{
// Encodes planar float audio with one of FFmpeg's encoders ("aac", "alac") into an M4A file
// with the given container tags, or into raw ADTS when the name ends in ".aac". True on success.
bool encodeM4A (const juce::File& file, const char* encoder, int sampleRate, const std::vector<std::vector<float>>& audio,
                const std::map<std::string, std::string>& tags = {});

// A sine per channel (channel c at 440 * (c + 1) Hz), amplitude 0.5.
std::vector<std::vector<float>> tones (int channels, int frames, int sampleRate);
} // namespace audiotest
