#include "audio/file/CAudioFileWriteBase.h"

#include "base/CDataUtil.h"
#include "base/CTextUtil.h"

#include <cstdio>

void CAudioFileWriteBase::RemoveFile()
{
    if (! IsFileOpen())
        return;
    const std::string path = GetFilePath();
    CloseFile();
    std::remove (path.c_str());
}

void CAudioFileWriteBase::GetCurTime (int* hours, int* minutes, float* seconds) const
{
    CDataUtil::SecondToTime (GetCurTimeSecond(), hours, minutes, seconds);
}

double CAudioFileWriteBase::GetCurTimeSecond() const
{
    const unsigned int rate = GetSampleRate();
    return rate == 0 ? 0.0 : (double) GetCurSamplePosition() / rate;
}

unsigned int CAudioFileWriteBase::WriteChecked (const void* data, unsigned int size)
{
    const unsigned int written = Write (data, size);
    if (written != size)
        m_bWriteError = true;
    return written;
}
