#pragma once

#include "audio/recorder/CRFAudioRecorder.h"

class CAudioFileWriteBase;

// 16-bit AIFF or WAVE through the audio-file library's writers ("AIFF": CAiffFileWrite,
// "WAVE": CWavFileWrite). Threads: as CRFAudioRecorder.
class CRFPcmAudioRecorder : public CRFAudioRecorder
{
public:
    CRFPcmAudioRecorder (const juce::String& format, const juce::String& path, double sampleRate, int numChannels,
                         double maxMinutes);
    ~CRFPcmAudioRecorder() override;

    bool IsSuccessfullyCreated() const override { return m_pWriter != nullptr; }

protected:
    // For writers made elsewhere (the MP3 recorder); opened at 16 bits with the option given.
    CRFPcmAudioRecorder (std::unique_ptr<CAudioFileWriteBase> writer, int option, const juce::String& path,
                         double sampleRate, int numChannels, double maxMinutes);

    bool Write (float** channels, int frames) override;
    bool Close() override;

private:
    void OpenWriter (std::unique_ptr<CAudioFileWriteBase> writer, int option);

    std::unique_ptr<CAudioFileWriteBase> m_pWriter;
};
