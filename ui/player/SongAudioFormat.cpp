/*
 * Opens a song with the player's decoder and presents it as a JUCE reader delivering float
 * samples. createReaderFor() takes only the file's path from the stream; the decoder opens that
 * file itself, and SongReader then fetches the samples from the decoder. Each read goes through a
 * scratch buffer, from which the requested channels are copied. The reader remembers where the
 * decoder stands, so that consecutive reads need no seek.
 */
#include "ui/player/SongAudioFormat.h"

#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"

#include <sys/stat.h>

namespace Riffolo
{
namespace
{
class SongReader : public juce::AudioFormatReader
{
public:
    SongReader (juce::InputStream* stream, std::unique_ptr<CAudioPlayerInput> input)
        : juce::AudioFormatReader (stream, "Song"), m_pInput (std::move (input))
    {
        sampleRate = m_pInput->GetSampleRate();
        bitsPerSample = 32;
        lengthInSamples = juce::jmax<juce::int64> (0, m_pInput->GetNumSamples());
        numChannels = m_pInput->GetNumChannels();
        // With this flag JUCE takes the int buffers passed to readSamples() as 32-bit floats,
        // hence the casts there.
        usesFloatingPointData = true;
        m_apScratch.resize (numChannels);
    }

    bool readSamples (int* const* dest, int numDest, int destOffset, juce::int64 start, int numSamples) override
    {
        // The part outside the file reads as silence.
        if (start < 0 || start + numSamples > lengthInSamples)
        {
            for (int c = 0; c < numDest; ++c)
                if (dest[c] != nullptr)
                    juce::FloatVectorOperations::clear (reinterpret_cast<float*> (dest[c]) + destOffset, numSamples);
            if (start >= lengthInSamples || start + numSamples <= 0)
                return true;
            // Reading 300 samples from -100 skips 100: the read starts at frame 0, writes 100
            // further into the destination and asks for at most 200. The end of the file shortens
            // it in the same way.
            const auto skip = (int) juce::jmax<juce::int64> (0, -start);
            start += skip;
            destOffset += skip;
            numSamples = (int) juce::jmin<juce::int64> (numSamples - skip, lengthInSamples - start);
        }
        if (numSamples <= 0)
            return true;

        // Seeks only when the request does not continue where the last read stopped.
        if (m_iNextFrame != start)
            m_pInput->SetCurSamplePosition (start);

        if ((int) m_scratch.getNumSamples() < numSamples)
            m_scratch.setSize ((int) numChannels, numSamples, false, false, true);
        // Fetched anew on each read, since growing the scratch buffer can move its channels.
        for (unsigned int c = 0; c < numChannels; ++c)
            m_apScratch[c] = m_scratch.getWritePointer ((int) c);

        unsigned int got = 0;
        while (got < (unsigned int) numSamples)
        {
            // The decoder may deliver less than asked, so reading goes on behind what has arrived.
            // At the end of the data or on an error the loop stops, and the frames still missing
            // are cleared below.
            const auto n = m_pInput->ReadAudioData (m_apScratch.data(), (unsigned int) numSamples - got, got);
            if (n == 0 || m_pInput->AudioDataReadErrorOccured())
                break;
            got += n;
        }
        // Counts only the frames received, so after a short read a request for the position
        // originally expected seeks again.
        m_iNextFrame = start + got;

        for (int c = 0; c < numDest; ++c)
        {
            if (dest[c] == nullptr)
                continue;
            auto* out = reinterpret_cast<float*> (dest[c]) + destOffset;
            // Channels the file lacks are silent: a mono song fills the first destination and
            // clears the second.
            if (c < (int) numChannels)
            {
                juce::FloatVectorOperations::copy (out, m_scratch.getReadPointer (c), (int) got);
                juce::FloatVectorOperations::clear (out + got, numSamples - (int) got);
            }
            else
            {
                juce::FloatVectorOperations::clear (out, numSamples);
            }
        }
        return true;
    }

private:
    std::unique_ptr<CAudioPlayerInput> m_pInput;
    juce::AudioBuffer<float> m_scratch;
    std::vector<float*> m_apScratch;
    juce::int64 m_iNextFrame = 0;
};

std::unique_ptr<CAudioPlayerInput> openInput (const juce::File& file)
{
    // Only regular files: a FIFO or a device would block the reader.
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return nullptr;
    std::unique_ptr<CAudioPlayerInput> input (RFCreateAudioPlayerInput (file.getFullPathName().toWideCharPointer()));
    // A song without channels or a sample rate cannot be described to JUCE, so it counts as not
    // opened.
    if (input == nullptr || input->GetNumChannels() == 0 || input->GetSampleRate() == 0)
        return nullptr;
    return input;
}
} // namespace

SongAudioFormat::SongAudioFormat() : juce::AudioFormat ("Song", juce::StringArray()) {}

juce::AudioFormatReader* SongAudioFormat::createReaderFor (juce::InputStream* stream, bool deleteStreamIfOpeningFails)
{
    auto* fileStream = dynamic_cast<juce::FileInputStream*> (stream);
    std::unique_ptr<CAudioPlayerInput> input;
    if (fileStream != nullptr)
        input = openInput (fileStream->getFile());
    // On failure the stream stays the caller's unless deletion was asked for. On success the
    // reader owns it and deletes it, as JUCE readers do.
    if (input == nullptr)
    {
        if (deleteStreamIfOpeningFails)
            delete stream;
        return nullptr;
    }
    return new SongReader (stream, std::move (input));
}
} // namespace Riffolo
