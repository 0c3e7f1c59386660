/*
 * Loads a cover picture's encoded bytes, either from an image file or from the tag of an audio
 * file. In both cases OpenFile sets the source, GetImageSize reports 0 for anything absent or too
 * large, and LoadImage relies on that 0 before it allocates or touches the source. The loaded
 * bytes belong to the object and last until the next load, open or close.
 */
#include "audio/file/CImageFileReadBase.h"

#include "audio/file/CAudioFileReadBase.h"
#include "audio/file/CBinaryFile64.h"
#include "audio/file/CorvalleFileUtil.h"
#include "audio/file/ReaderOpenResult.h"
#include "base/CImageUtil.h"

// Defined here, where CBinaryFile64 is a complete type, as deleting it through the unique_ptr
// requires. The qualified call makes plain that no further derived override runs.
CStandardImageFileReadBase::~CStandardImageFileReadBase()
{
    CStandardImageFileReadBase::CloseFile();
}

void CStandardImageFileReadBase::CloseFile()
{
    m_pFile.reset();
    DestroyImage();
}

unsigned int CStandardImageFileReadBase::GetImageSize() const
{
    if (m_pFile == nullptr)
        return 0;
    const long long size = m_pFile->GetFileSize();
    return size > 0 && size <= (long long) kMaxImageSize ? (unsigned int) size : 0;
}

unsigned int CStandardImageFileReadBase::LoadImage()
{
    DestroyImage();
    const unsigned int size = GetImageSize();
    if (size == 0)
        return 0;
    // Zero-filled, so after a short read the rest of the block is defined; the result is the count
    // actually read.
    m_pImage.reset (new unsigned char[size]());
    // The signature test has moved the position, so reading starts over from the first byte.
    m_pFile->Seek (0, 0);
    return m_pFile->Read (m_pImage.get(), size);
}

// signatureBytes must not exceed the 16 bytes of the local buffer. A failed open or test closes
// the file again, which makes GetImageSize return 0.
int CStandardImageFileReadBase::OpenWithSignature (const wchar_t* path, unsigned int signatureBytes,
                                                   bool (*accepts) (const unsigned char*, unsigned int))
{
    CloseFile();
    m_pFile = std::make_unique<CBinaryFile64> (false);
    if (path == nullptr || m_pFile->Open (path) < 0)
    {
        CloseFile();
        return kOpenFailed;
    }
    unsigned char bytes[16] = {};
    const unsigned int n = m_pFile->Read (bytes, signatureBytes);
    // Receives the count really read, which is smaller for a very short file.
    if (! accepts (bytes, n))
    {
        CloseFile();
        return kOpenFailed;
    }
    return kOpenOK;
}

int CJpegFileRead::OpenFile (const wchar_t* path)
{
    return OpenWithSignature (path, 10, &CImageUtil::IsJPEG);
}

int CPngFileRead::OpenFile (const wchar_t* path)
{
    return OpenWithSignature (path, 4, &CImageUtil::IsPNG);
}

CAudioFileAttachedPictureRead::~CAudioFileAttachedPictureRead()
{
    CAudioFileAttachedPictureRead::CloseFile();
}

int CAudioFileAttachedPictureRead::OpenFile (const wchar_t* path)
{
    CloseFile();
    // The reader takes ownership of the created object; null means that none could be made for
    // this path.
    m_pReader.reset (CorvalleFileUtil::CreateAudioFileWithAttachedPictureReadObject (path));
    return m_pReader ? 0 : 2;
}

void CAudioFileAttachedPictureRead::CloseFile()
{
    m_pReader.reset();
    DestroyImage();
}

unsigned int CAudioFileAttachedPictureRead::GetImageSize() const
{
    if (m_pReader == nullptr)
        return 0;
    const unsigned int size = m_pReader->GetAttachedPictureSize();
    return size <= kMaxImageSize ? size : 0;
}

unsigned int CAudioFileAttachedPictureRead::LoadImage()
{
    DestroyImage();
    const unsigned int size = GetImageSize();
    if (size == 0)
        return 0;
    m_pImage.reset (new unsigned char[size]());
    return m_pReader->ReadAttachedPicture (m_pImage.get(), size);
}
