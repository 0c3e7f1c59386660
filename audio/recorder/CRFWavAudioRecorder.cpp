/*
 * Puts a WAVE header with zero data length ahead of the samples and fills in the sizes when the
 * recording closes. MakeHeader is static, so the constructor can call it before the base exists.
 */
#include "audio/recorder/CRFWavAudioRecorder.h"

#include <algorithm>

CRFWavAudioRecorder::CRFWavAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes)
    : CRFRawPcmAudioRecorder (path, sampleRate, numChannels, maxMinutes, MakeHeader (sampleRate, std::max (1, numChannels), 0))
{
}

CRFWavAudioRecorder::~CRFWavAudioRecorder()
{
    // Needed here although the base destructor calls it too: by then CompleteHeader would no
    // longer reach this class.
    CloseOutput();
}

juce::MemoryBlock CRFWavAudioRecorder::MakeHeader (double sampleRate, int numChannels, juce::uint32 dataBytes)
{
    juce::MemoryOutputStream header;
    const auto rate = static_cast<juce::uint32> (sampleRate);
    const auto channels = static_cast<juce::uint32> (numChannels);
    header.write ("RIFF", 4);
    // The 36 is the rest of the header after this field: 1000 bytes of samples give 1036.
    header.writeInt (static_cast<int> (dataBytes + 36u));
    header.write ("WAVEfmt ", 8);
    header.writeInt (16);
    header.writeShort (1);
    header.writeShort (static_cast<short> (channels));
    header.writeInt (static_cast<int> (rate));
    // Bytes per second: 44100 in stereo gives 176400.
    header.writeInt (static_cast<int> (rate * channels * 2u));
    header.writeShort (static_cast<short> (channels * 2u));
    header.writeShort (16);
    header.write ("data", 4);
    header.writeInt (static_cast<int> (dataBytes));
    jassert (header.getDataSize() == kHeaderBytes);
    return header.getMemoryBlock();
}

bool CRFWavAudioRecorder::CompleteHeader (juce::FileOutputStream& stream, juce::uint32 dataBytes)
{
    bool ok = stream.setPosition (4) && stream.writeInt (static_cast<int> (dataBytes + 36u));
    // Tried even when the first patch failed.
    ok = stream.setPosition (40) && stream.writeInt (static_cast<int> (dataBytes)) && ok;
    return ok;
}
