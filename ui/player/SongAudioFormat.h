#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace Riffolo
{
// Lets the framework's thumbnail read songs through the player's own decoders, so that every file
// the player plays (MP3 and AAC through FFmpeg, with the encoder's gapless trim) shows the same
// length and samples. It opens files only: the stream it is given must be a file stream.
//
// Threads: readers are used by one thread at a time (the thumbnail's loading thread).
class SongAudioFormat : public juce::AudioFormat
{
public:
    SongAudioFormat();

    juce::Array<int> getPossibleSampleRates() override { return {}; }
    juce::Array<int> getPossibleBitDepths() override { return {}; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return true; }
    // Any file: the decoders decide by content.
    bool canHandleFile (const juce::File&) override { return true; }

    juce::AudioFormatReader* createReaderFor (juce::InputStream* stream, bool deleteStreamIfOpeningFails) override;
    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int, const juce::StringPairArray&,
                                              int) override
    {
        return nullptr;
    }
    using juce::AudioFormat::createWriterFor;
};
} // namespace Riffolo
