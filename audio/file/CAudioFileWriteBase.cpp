/*
 * Common ground of the writers: it records failed writes, pads chunks, builds ID3v2 tags and
 * manages the sample buffer of the PCM writers. A PCM writer calls ReopenFile, writes its header
 * and then calls StartSampleData; WriteBufferedFrames fills the buffer and FlushSampleData empties
 * it into the file. At the end FlushSampleData must run before EndSampleData, which drops whatever
 * is still buffered.
 */
#include "audio/file/CAudioFileWriteBase.h"

#include "audio/file/CID3v2_3Create.h"
#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CorvalleFileUtil.h"
#include "audio/file/MetadataTag.h"
#include "base/CDataUtil.h"
#include "base/CTextUtil.h"

#include <cstdio>
#include <memory>

void CAudioFileWriteBase::RemoveFile()
{
    // The take is dropped; a file of the same name that was there before stays as it was.
    AbandonWrite();
    CloseFile();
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
    // The flag survives later successful writes until ReopenFile clears it, so one short write
    // marks the whole file.
    if (written != size)
        m_bWriteError = true;
    return written;
}

void CAudioFileWriteBase::WritePadByteIfOdd (long long size)
{
    // A chunk of 5 bytes takes 6 in the file, so the next one starts at an even distance.
    if (size % 2 != 0)
    {
        const unsigned char pad = 0;
        WriteChecked (&pad, 1);
    }
}

void CAudioFileWriteBase::ExportID3v2Tag (const MetadataTag& metadata, CID3v2_3Create& tag)
{
    metadata.ExportID3v2TextFrames (&tag);
    metadata.ExportID3v2URLLinkFrames (&tag);
    const std::wstring& picture = metadata.GetMetadataTextW (MetadataTag::PicturePath);
    if (picture.empty())
        return;
    std::unique_ptr<CImageFileReadBase> image (CorvalleFileUtil::CreateImageFileReadObject (picture.c_str()));
    // A picture that is empty or loads only in part is left out; the tag keeps its texts and
    // links.
    if (image != nullptr && image->GetImageSize() != 0 && image->LoadImage() == image->GetImageSize())
        tag.SetImageFrontCover (image->GetImagePtr(), image->GetImageSize());
}

bool CPcmFileWriteBase::ReopenFile (const wchar_t* path, unsigned short numChannels, bool formatAccepted)
{
    // The old file is closed even if the new one is then refused, and before the flag is cleared,
    // so its own write error is still known while it closes.
    if (IsFileOpen())
        CloseFile();
    m_bWriteError = false;
    return path != nullptr && numChannels != 0 && numChannels <= 8 && formatAccepted && Open (path) >= 0;
}

void CPcmFileWriteBase::StartSampleData (size_t bufferBytes)
{
    // Both marks take the current file position, so the header must already be written.
    m_llDataStart = m_llDataEnd = Tell();
    m_aBuffer.assign (bufferBytes, 0);
    m_nFilled = 0;
}

void CPcmFileWriteBase::EndSampleData()
{
    m_aBuffer.clear();
    m_nFilled = 0;
    m_llDataStart = m_llDataEnd = 0;
}

long long CPcmFileWriteBase::GetBufferedFramePosition (unsigned int blockAlign) const
{
    if (blockAlign == 0 || ! IsFileOpen())
        return 0;
    // With a block of 4 bytes, data from 44 to 4140 and 400 bytes buffered, this gives 4496 / 4 =
    // 1124 frames.
    return (m_llDataEnd + m_nFilled - m_llDataStart) / blockAlign;
}

void CPcmFileWriteBase::FlushSampleData()
{
    if (m_nFilled == 0)
        return;
    m_llDataEnd += WriteChecked (m_aBuffer.data(), m_nFilled);
    // The buffer counts as empty even after a short write: the lost bytes are not retried.
    m_nFilled = 0;
}
