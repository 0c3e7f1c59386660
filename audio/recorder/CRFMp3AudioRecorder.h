#pragma once

#include "audio/recorder/CRFPcmAudioRecorder.h"

// MP3 through CJuceLAMEMP3FileWrite and the external encoder, at its best variable bit rate.
// Not created when the encoder program is missing. Threads: as CRFAudioRecorder.
class CRFMp3AudioRecorder : public CRFPcmAudioRecorder
{
public:
    CRFMp3AudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes);
    ~CRFMp3AudioRecorder() override;
};
