#pragma once

#include "audio/player/CRFAudioPlayerSong.h"
#include "testing/WaitFor.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

// Songs for the song player: short WAV files written on the spot and a song item that is only its file.
namespace playertest
{
constexpr int kRate = 44100;

// A 16-bit PCM WAV whose sample for (frame, channel) comes from sample(). framesClaimed, when
// larger than frames, makes the header promise more data than the file holds.
juce::File writeWav (const juce::File& file, int channels, int frames, const std::function<int (int, int)>& sample,
                     int rate = kRate, int framesClaimed = 0);

inline int tone (double hz, int frame, double amplitude = 0.5)
{
    return (int) std::lround (amplitude * 32767.0 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * frame / kRate));
}

using riffolo::test::waitFor;

// A library song reduced to its file: null ids, no attributes kept, no markers.
struct FileSong : CRFAudioPlayerSong
{
    juce::String path;
    juce::String GetPath() const override { return path; }
    juce::Uuid GetID() const override { return juce::Uuid(); }
    juce::Uuid GetOriginalID() const override { return juce::Uuid(); }
    juce::var GetAttribute (const juce::String&) const override { return {}; }
    void SetAttribute (const juce::String&, const juce::var&) override {}
};
} // namespace playertest
