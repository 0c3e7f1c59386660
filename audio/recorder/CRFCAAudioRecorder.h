#pragma once

#include "audio/recorder/CRFAacFileWriter.h"
#include "audio/recorder/CRFAudioRecorder.h"

// AAC in an MPEG-4 audio file at the encoder's default bit rate. Threads: as CRFAudioRecorder.
class CRFCAAudioRecorder : public CRFAudioRecorder
{
public:
    static constexpr int kDefaultBitRate = 128000;

    CRFCAAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes);
    ~CRFCAAudioRecorder() override;

    bool IsSuccessfullyCreated() const override { return m_writer.IsOpen(); }

protected:
    bool Write (float** channels, int frames) override;
    bool Close() override;

private:
    CRFAacFileWriter m_writer;
};
