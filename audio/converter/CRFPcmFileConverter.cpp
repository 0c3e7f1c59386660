/*
 * Passes blocks from the base class's run loop to a library file writer, which either the format
 * name selects or a derived class supplies. Both constructors go through OpenWriter, and a
 * non-null m_pWriter means that the destination is open. Close finishes the file and drops the
 * writer, after which Write and Close report failure.
 */
#include "audio/converter/CRFPcmFileConverter.h"

#include "audio/converter/CRFRecordingIdentity.h"
#include "audio/file/CAiffFileWrite.h"
#include "audio/file/CWavFileWrite.h"

namespace
{
std::unique_ptr<CAudioFileWriteBase> MakeWriter (const juce::String& format)
{
    if (format == "WAVE")
        return std::make_unique<CWavFileWrite>();
    if (format == "AIFF")
        return std::make_unique<CAiffFileWrite>();
    return {};
}
} // namespace

CRFPcmFileConverter::CRFPcmFileConverter (const juce::String& format, const juce::String& sourcePath,
                                          const juce::String& destinationPath, MetadataTag* metadata, bool deleteSource)
    : CRFAudioFileConverter (sourcePath, destinationPath, deleteSource)
{
    OpenWriter (MakeWriter (format), 0, metadata);
}

CRFPcmFileConverter::CRFPcmFileConverter (std::unique_ptr<CAudioFileWriteBase> writer, int option, const juce::String& sourcePath,
                                          const juce::String& destinationPath, MetadataTag* metadata, bool deleteSource)
    : CRFAudioFileConverter (sourcePath, destinationPath, deleteSource)
{
    OpenWriter (std::move (writer), option, metadata);
}

CRFPcmFileConverter::~CRFPcmFileConverter()
{
    CloseOutput();
}

void CRFPcmFileConverter::OpenWriter (std::unique_ptr<CAudioFileWriteBase> writer, int option, MetadataTag* metadata)
{
    // An unknown format or a missing encoder ends here, with m_pWriter still null.
    if (writer == nullptr)
        return;

    // Stored before the metadata step, because CopyMetadata reaches the writer through m_pWriter.
    m_pWriter = std::move (writer);
    if (metadata != nullptr)
        CopyMetadata (metadata);

    const std::wstring path = GetDestinationPath().toWideCharPointer();
    // A result other than 0 is a failure. Dropping the writer then makes IsSuccessfullyCreated
    // answer false.
    if (m_pWriter->OpenFile (path.c_str(), static_cast<unsigned int> (kSampleRate), 16, kNumChannels, option) != 0)
        m_pWriter.reset();
}

bool CRFPcmFileConverter::Write (int** channels, int frames)
{
    if (m_pWriter == nullptr)
        return false;

    // A short count is a failure too: 16000 of 16384 frames returns false and ends the run.
    const auto written = m_pWriter->WriteAudioData (channels, static_cast<unsigned int> (frames));
    return written == static_cast<unsigned int> (frames) && ! m_pWriter->HasWriteError();
}

bool CRFPcmFileConverter::Close()
{
    if (m_pWriter == nullptr)
        return false;

    // The error flag is read after CloseFile, so a failure while finishing the file counts, and
    // before the reset that destroys the writer.
    const bool ok = m_pWriter->CloseFile() == 0 && ! m_pWriter->HasWriteError();
    m_pWriter.reset();
    return ok;
}

bool CRFPcmFileConverter::CopyMetadata (MetadataTag* metadata)
{
    if (metadata == nullptr || m_pWriter == nullptr)
        return false;

    MetadataTag& record = *m_pWriter->GetMetadataTagPtr();
    record = *metadata;
    // Stamped after the assignment, which would otherwise overwrite the stamp.
    CRFRecordingIdentity::Stamp (record, juce::Time::getCurrentTime());
    m_pWriter->SetMetaDataFixed();
    return true;
}
