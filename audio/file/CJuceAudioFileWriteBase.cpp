#include "audio/file/CJuceAudioFileWriteBase.h"

#include "audio/file/CBinaryFile64.h"
#include "base/CPcmUtil.h"

#include <sys/stat.h>

CJuceAudioFileWriteBase::~CJuceAudioFileWriteBase()
{
    // A derived writer has closed already; this only releases what is left.
    m_pWriter.reset();
    m_pStream.reset();
    if (! m_bFormatNotOwned)
        delete m_pFormat;
}

int CJuceAudioFileWriteBase::OpenFile (const wchar_t* path, unsigned int sampleRate, unsigned short bitsPerSample,
                                       unsigned short numChannels, int qualityOption)
{
    CloseFile();
    m_bWriteError = false;
    if (path == nullptr || *path == 0)
        return 2;
    const auto target = CBinaryFile64Base::ResolvePath (juce::String (path));
    // The folder must exist already: a writer never creates folders. A file of the same name
    // stays untouched until the new one is complete.
    m_pSafe = std::make_unique<CHVLSafeFile> (target, 0666);
    if (! m_pSafe->IsOpen())
    {
        CloseFile();
        return 2;
    }
    m_pFile = std::make_unique<juce::File> (m_pSafe->GetTemporaryFile());
    // Tag updates may write the file anew; the take keeps the mode it was made with (the umask's).
    struct stat created {};
    m_uCreatedMode = ::stat (m_pFile->getFullPathName().toRawUTF8(), &created) == 0 ? (unsigned) (created.st_mode & 0777) : 0u;
    m_pStream = m_pFile->createOutputStream (32768);
    if (m_pStream == nullptr)
    {
        CloseFile();
        return 2;
    }
    m_pFormat = CreateAudioFormat();
    juce::StringPairArray metadata (true);
    SetupWriterMetadata (&metadata);
    juce::AudioFormatWriter* writer = m_pFormat == nullptr ? nullptr
        : m_pFormat->createWriterFor (m_pStream.get(), sampleRate, numChannels, bitsPerSample, metadata, qualityOption);
    if (writer == nullptr)
    {
        CloseFile();
        return 2;
    }
    m_pStream.release(); // the writer owns it now
    m_pWriter.reset (writer);
    m_sOutputPath = m_pFile->getFullPathName();
    return 0;
}

int CJuceAudioFileWriteBase::CloseFile()
{
    // Deleting the writer completes the file (the LAME format runs its encoder here).
    m_pWriter.reset();
    if (! m_bFormatNotOwned)
        delete m_pFormat;
    m_pFormat = nullptr;
    m_pStream.reset();
    m_pFile.reset();
    if (m_sOutputPath.isNotEmpty())
    {
        UpdateMetaData();
        m_sOutputPath.clear();
    }
    if (m_pSafe != nullptr)
    {
        // Only a complete file replaces the target.
        if (m_bWriteError || m_bAbandoned)
            m_pSafe->Discard();
        else
        {
            if (m_uCreatedMode != 0)
                ::chmod (m_pSafe->GetTemporaryFile().getFullPathName().toRawUTF8(), (mode_t) m_uCreatedMode);
            if (! m_pSafe->Commit())
                m_bWriteError = true;
        }
        m_pSafe.reset();
    }
    m_bAbandoned = false;
    m_llFramesWritten = 0;
    return m_bWriteError ? 1 : 0;
}

long long CJuceAudioFileWriteBase::GetFileSize() const
{
    return m_pFile ? m_pFile->getSize() : 0;
}

unsigned int CJuceAudioFileWriteBase::GetSampleRate() const
{
    return m_pWriter ? (unsigned int) m_pWriter->getSampleRate() : 44100;
}

unsigned short CJuceAudioFileWriteBase::GetBitsPerSample() const
{
    return m_pWriter ? (unsigned short) m_pWriter->getBitsPerSample() : 16;
}

unsigned short CJuceAudioFileWriteBase::GetNumChannels() const
{
    return m_pWriter ? (unsigned short) m_pWriter->getNumChannels() : 2;
}

unsigned int CJuceAudioFileWriteBase::WriteAudioData (int** channels, unsigned int numFrames)
{
    if (m_pWriter == nullptr)
        return 0;
    if (! m_pWriter->write (const_cast<const int**> (channels), (int) numFrames))
    {
        m_bWriteError = true;
        return 0;
    }
    m_llFramesWritten += numFrames;
    return numFrames;
}

unsigned int CJuceAudioFileWriteBase::WriteAudioData (float** channels, unsigned int numFrames)
{
    auto** ints = reinterpret_cast<int**> (channels);
    CPcmUtil::FloatToSignedInt (channels, ints, numFrames, GetNumChannels(), 0, 0);
    return WriteAudioData (ints, numFrames);
}
