/*
 * Checks the synthesised metronome voices against the stored PCM files and then measures their
 * level, decay and pitch. Voices come in pairs, the accent at an even index and its normal stroke
 * at the next one, and the level test relies on that order.
 */
#include "GeneratedSounds.h"
#include "tools/metronome/MetronomeVoices.h"

#include "support/Signals.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
using toolstest::resourceFolder;
using toolstest::toSamples;
} // namespace

TEST (MetronomeVoices, CommittedFilesAreTheGeneratorsOutput)
{
    for (int voice = 0; voice < MetronomeVoices::kNumVoices; ++voice)
    {
        SCOPED_TRACE (MetronomeVoices::Name (voice));
        juce::MemoryBlock stored;
        ASSERT_TRUE (resourceFolder().getChildFile (juce::String (MetronomeVoices::Name (voice)) + ".pcm").loadFileAsData (stored));
        const auto expected = MetronomeVoices::ToBytes (MetronomeVoices::Synthesise (voice));
        // memcmp reads the expected length from both buffers, so a stored file of another size has
        // to stop the test here.
        ASSERT_EQ (stored.getSize(), expected.size());
        EXPECT_EQ (std::memcmp (stored.getData(), expected.data(), expected.size()), 0);
    }
}

TEST (MetronomeVoices, AccentsAreLouderAndEveryVoiceDecaysToSilence)
{
    // Steps by pairs, so the number of voices must be even for voice + 1 to exist.
    for (int voice = 0; voice < MetronomeVoices::kNumVoices; voice += 2)
    {
        SCOPED_TRACE (MetronomeVoices::Name (voice));
        const auto accent = toSamples<float> (MetronomeVoices::Synthesise (voice));
        const auto normal = toSamples<float> (MetronomeVoices::Synthesise (voice + 1));
        EXPECT_NEAR (riffolo::test::peak (accent.data(), accent.size()), 0.9, 0.01);
        EXPECT_NEAR (riffolo::test::peak (normal.data(), normal.size()), 0.6, 0.01);

        // The last 5 ms are more than 40 dB below the peak: no click at the end of a voice.
        const size_t tail = 220;
        EXPECT_LT (riffolo::test::peak (accent.data() + accent.size() - tail, tail), 0.009);
        EXPECT_LT (riffolo::test::peak (normal.data() + normal.size() - tail, tail), 0.006);
    }

    // The click is pitched: its accent at 2 kHz, the normal stroke at 1.5 kHz.
    const auto click = toSamples<float> (MetronomeVoices::Synthesise (0));
    EXPECT_GT (riffolo::test::amplitudeAt (click, 2000.0, 44100.0), 3.0 * riffolo::test::amplitudeAt (click, 1500.0, 44100.0));
}
