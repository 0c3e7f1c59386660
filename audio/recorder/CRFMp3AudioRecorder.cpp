/*
 * Builds an MP3 encoder writer for the PCM recorder to drive; without an encoder program
 * MakeEncoder returns null, the base opens nothing and IsSuccessfullyCreated stays false.
 */
#include "audio/recorder/CRFMp3AudioRecorder.h"

#include "audio/file/CJuceLAMEMP3FileWrite.h"

namespace
{
std::unique_ptr<CAudioFileWriteBase> MakeEncoder()
{
    const juce::File encoder = CJuceLAMEMP3FileWrite::FindEncoderProgram();
    if (! encoder.existsAsFile())
        return {};
    return std::make_unique<CJuceLAMEMP3FileWrite> (encoder);
}
} // namespace

CRFMp3AudioRecorder::CRFMp3AudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes)
    : CRFPcmAudioRecorder (MakeEncoder(), 0, path, sampleRate, numChannels, maxMinutes)
{
}

CRFMp3AudioRecorder::~CRFMp3AudioRecorder()
{
    CloseOutput();
}
