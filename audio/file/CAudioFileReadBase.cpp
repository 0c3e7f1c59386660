#include "audio/file/CAudioFileReadBase.h"

#include "audio/file/CBinaryFile64.h"
#include "base/CFileUtil.h"

#include <cstring>
#include <new>

int CAudioFileReadBase::OpenFile (const wchar_t* path)
{
    CBinaryFile64Base::Factory factory (false, path);
    return setFactory (factory);
}

int CAudioFileReadBase::setFactory (CAbstractFile::Factory& factory)
{
    return setFile (factory.create());
}

int CAudioFileReadBase::setFile (CAbstractFile* file)
{
    delete m_pFile;
    m_pFile = file;
    if (file == nullptr)
        return 2;
    try
    {
        return OpenPostProc();
    }
    catch (...)
    {
        return 2;
    }
}

int CAudioFileReadBase::Close()
{
    if (m_pFile == nullptr)
        return 1;
    return m_pFile->Close();
}

unsigned int CAudioFileReadBase::ReadAttachedPicture (unsigned char* buffer, unsigned int size)
{
    if (buffer != nullptr)
        std::memset (buffer, 0, size);
    return 0;
}

unsigned int CAudioFileReadBase::ReadLyrics (wchar_t* buffer, unsigned int size)
{
    if (buffer != nullptr)
        std::memset (buffer, 0, size);
    return 0;
}

bool CAudioFileReadBase::IsOnSlowDrive() const
{
    const std::wstring path = GetPathW();
    return CFileUtil::IsOnCDRomDrive (path.c_str());
}

void CAudioFileReadBase::Reload()
{
    const std::wstring path = GetPathW();
    if (path.empty() || path.size() > 1023)
        return;
    const long long start = GetAbsStartSample();
    const long long stop = start + GetNumSamples();
    CloseFile();
    OpenFile (path.c_str());
    ExtractData (start, stop);
}

void CAudioFileReadBase::UseFileTimeStampAsRecDate()
{
    char date[16] = {};
    char time[16] = {};
    GetFileTimeStamp (date, time);
    m_metadata.SetMetadataText (MetadataTag::RecDate, date, true);
    m_metadata.SetMetadataText (MetadataTag::RecTime, time, true);
}
