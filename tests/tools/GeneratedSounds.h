#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// What the sound generators' tests share: the committed resources they compare against and their
// 16-bit output as full-scale samples.
namespace toolstest
{
inline juce::File resourceFolder()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("RIFFOLO_SOURCE_DIR", RIFFOLO_SOURCE_FOLDER)).getChildFile ("resources");
}

template <typename Sample>
std::vector<Sample> toSamples (const std::vector<int16_t>& samples)
{
    std::vector<Sample> out;
    for (auto s : samples)
        out.push_back (static_cast<Sample> (s) / static_cast<Sample> (32768));
    return out;
}
} // namespace toolstest
