/*
 * Maps a format name to a recorder class, constructs it and returns it only if its output opened.
 * The constructors already open the output, so for PCM and WAVE an existing file at the path is
 * emptied before Start is called.
 */
#include "audio/recorder/CRFCAAudioRecorder.h"
#include "audio/recorder/CRFMp3AudioRecorder.h"
#include "audio/recorder/CRFPcmAudioRecorder.h"
#include "audio/recorder/CRFRawPcmAudioRecorder.h"
#include "audio/recorder/CRFWavAudioRecorder.h"

std::unique_ptr<CRFAudioRecorder> RFCreateAudioRecorder (const juce::String& format, const juce::String& path,
                                                         double sampleRate, int numChannels, double maxMinutes)
{
    std::unique_ptr<CRFAudioRecorder> recorder;

    if (format == "PCM")
        recorder = std::make_unique<CRFRawPcmAudioRecorder> (path, sampleRate, numChannels, maxMinutes);
    else if (format == "WAVE")
        recorder = std::make_unique<CRFWavAudioRecorder> (path, sampleRate, numChannels, maxMinutes);
    else if (format == "AIFF")
        recorder = std::make_unique<CRFPcmAudioRecorder> ("AIFF", path, sampleRate, numChannels, maxMinutes);
    else if (format == "AAC")
        recorder = std::make_unique<CRFCAAudioRecorder> (path, sampleRate, numChannels, maxMinutes);
    else if (format == "MP3")
        recorder = std::make_unique<CRFMp3AudioRecorder> (path, sampleRate, numChannels, maxMinutes);

    // The reset runs the derived destructor, whose CloseOutput meets the base class's check that
    // the recorder was closed. Callers get null here just as for an unknown name.
    if (recorder != nullptr && ! recorder->IsSuccessfullyCreated())
        recorder.reset();

    return recorder;
}
