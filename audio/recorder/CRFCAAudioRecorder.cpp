/*
 * Passes the base class's blocks to an AAC writer that the constructor opens; a failed open shows
 * only through IsSuccessfullyCreated, and the destructor closes while m_writer still exists.
 */
#include "audio/recorder/CRFCAAudioRecorder.h"

CRFCAAudioRecorder::CRFCAAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes)
    : CRFAudioRecorder (path, sampleRate, numChannels, maxMinutes)
{
    m_writer.Open (path, static_cast<int> (sampleRate), GetNumChannels(), kDefaultBitRate);
}

CRFCAAudioRecorder::~CRFCAAudioRecorder()
{
    CloseOutput();
}

bool CRFCAAudioRecorder::Write (float** channels, int frames)
{
    if (m_writer.Write (channels, frames))
        return true;

    DBG ("Couldn't write audio file");
    return false;
}

bool CRFCAAudioRecorder::Close()
{
    return m_writer.Close();
}
