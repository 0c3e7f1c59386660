#pragma once

#include <memory>

class CBinaryFile64;
class CAudioFileReadBase;

// Loads the encoded bytes of a cover picture; decoding is left to the caller.
class CImageFileReadBase
{
public:
    // Pictures larger than this are not loaded.
    static constexpr unsigned int kMaxImageSize = 32u * 1024u * 1024u;

    CImageFileReadBase() = default;
    virtual ~CImageFileReadBase() = default;

    virtual int OpenFile (const wchar_t* path) = 0;
    virtual void CloseFile() {}
    virtual unsigned int GetImageSize() const = 0;
    virtual unsigned int LoadImage() = 0;

    const unsigned char* GetImagePtr() const { return m_pImage.get(); }
    void DestroyImage() { m_pImage.reset(); }

protected:
    std::unique_ptr<unsigned char[]> m_pImage;

private:
    CImageFileReadBase (const CImageFileReadBase&) = delete;
    CImageFileReadBase& operator= (const CImageFileReadBase&) = delete;
};

// Reads a whole image file.
class CStandardImageFileReadBase : public CImageFileReadBase
{
public:
    ~CStandardImageFileReadBase() override;
    void CloseFile() override;
    unsigned int GetImageSize() const override;
    unsigned int LoadImage() override;

protected:
    // Opens the path and checks its first bytes with the signature test.
    int OpenWithSignature (const wchar_t* path, unsigned int signatureBytes,
                           bool (*accepts) (const unsigned char*, unsigned int));

    std::unique_ptr<CBinaryFile64> m_pFile;
};

class CJpegFileRead : public CStandardImageFileReadBase
{
public:
    int OpenFile (const wchar_t* path) override;
};

class CPngFileRead : public CStandardImageFileReadBase
{
public:
    int OpenFile (const wchar_t* path) override;
};

// The picture attached to an audio file, through the audio reader's tag.
class CAudioFileAttachedPictureRead : public CImageFileReadBase
{
public:
    ~CAudioFileAttachedPictureRead() override;
    int OpenFile (const wchar_t* path) override;
    void CloseFile() override;
    unsigned int GetImageSize() const override;
    unsigned int LoadImage() override;

private:
    std::unique_ptr<CAudioFileReadBase> m_pReader;
};
