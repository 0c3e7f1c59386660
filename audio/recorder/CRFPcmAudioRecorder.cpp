/*
 * Feeds blocks from the recorder's thread to a 16-bit file writer, chosen by format name or passed
 * in by a derived class. Both constructors go through OpenWriter, and m_pWriter is set only once
 * the file is open, so a null pointer marks a recorder that was not created. The destructor's
 * CloseOutput lets the thread finish its writes before Close runs.
 */
#include "audio/recorder/CRFPcmAudioRecorder.h"

#include "audio/file/CAiffFileWrite.h"
#include "audio/file/CWavFileWrite.h"

namespace
{
std::unique_ptr<CAudioFileWriteBase> MakeWriter (const juce::String& format)
{
    if (format == "AIFF")
        return std::make_unique<CAiffFileWrite>();
    if (format == "WAVE")
        return std::make_unique<CWavFileWrite>();
    return {};
}
} // namespace

CRFPcmAudioRecorder::CRFPcmAudioRecorder (const juce::String& format, const juce::String& path, double sampleRate,
                                          int numChannels, double maxMinutes)
    : CRFAudioRecorder (path, sampleRate, numChannels, maxMinutes)
{
    OpenWriter (MakeWriter (format), 0);
}

CRFPcmAudioRecorder::CRFPcmAudioRecorder (std::unique_ptr<CAudioFileWriteBase> writer, int option, const juce::String& path,
                                          double sampleRate, int numChannels, double maxMinutes)
    : CRFAudioRecorder (path, sampleRate, numChannels, maxMinutes)
{
    OpenWriter (std::move (writer), option);
}

CRFPcmAudioRecorder::~CRFPcmAudioRecorder()
{
    CloseOutput();
}

void CRFPcmAudioRecorder::OpenWriter (std::unique_ptr<CAudioFileWriteBase> writer, int option)
{
    if (writer == nullptr)
        return;

    const std::wstring path = GetPath().toWideCharPointer();
    // Any result other than 0 leaves m_pWriter null, and the writer is destroyed on return.
    if (writer->OpenFile (path.c_str(), static_cast<unsigned int> (GetSampleRate()), 16,
                          static_cast<unsigned short> (GetNumChannels()), option) == 0)
        m_pWriter = std::move (writer);
}

bool CRFPcmAudioRecorder::Write (float** channels, int frames)
{
    // Without a writer or frames nothing can fail, so no write error is marked.
    if (m_pWriter == nullptr || frames <= 0)
        return true;

    const auto written = m_pWriter->WriteAudioData (channels, static_cast<unsigned int> (frames));
    return written == static_cast<unsigned int> (frames) && ! m_pWriter->HasWriteError();
}

bool CRFPcmAudioRecorder::Close()
{
    if (m_pWriter == nullptr)
        return true;

    // The error flag is read after CloseFile so that a failure while closing counts too.
    const bool ok = m_pWriter->CloseFile() == 0 && ! m_pWriter->HasWriteError();
    m_pWriter.reset();
    return ok;
}
