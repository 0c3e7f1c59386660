#pragma once

#include "audio/file/CAbstractFile.h"
#include "base/CCriticalSection.h"

#include <juce_core/juce_core.h>

#include <memory>

class CHVLSafeFile;

// A file of the operating system through a POSIX descriptor with 64-bit offsets.
// A file opened for writing is a temporary file beside the target, renamed over it by a Close
// after writes that all succeeded; the target is never truncated. Read and Tell are serialised
// by the object's lock; the other calls are not.
class CBinaryFile64Base : public CAbstractFile
{
public:
    class Factory : public CAbstractFile::Factory
    {
    public:
        Factory (bool forWrite, const wchar_t* path) : m_bForWrite (forWrite), m_sPath (path ? path : L"") {}
        CAbstractFile* create() override;

    private:
        bool m_bForWrite;
        std::wstring m_sPath;
    };

    explicit CBinaryFile64Base (bool forWrite);
    ~CBinaryFile64Base() override;

    bool IsFileOpen() const override { return m_nFd >= 0; }
    long long GetFileSize() const override;
    int Close() override;
    unsigned int Read (void* buffer, unsigned int size) override;
    unsigned int Write (const void* data, unsigned int size) override;
    long long Seek (long long offset, int whence) override;
    long long Tell() const override;
    long long MoveToEnd() override { return Seek (0, 2); }
    long long Jump (long long delta) override;
    bool GetFileTimeStamp (char* date, char* time) const override;

    virtual int Open (const wchar_t* path);
    // The file a path names, as open(2) would resolve it.
    static juce::File ResolvePath (const juce::String& path);
    // The file being written will not replace its target: Close discards it.
    virtual void AbandonWrite();

private:
    int m_nFd = -1;
    int m_nFlags;
    int m_nMode;
    bool m_bWrite;
    // A seekable file being read keeps its offset here, so Tell costs no system call.
    bool m_bPositionKept = false;
    long long m_llPosition = 0;
    std::unique_ptr<CHVLSafeFile> m_pSafe;
    mutable CCriticalSection m_cs;

    CBinaryFile64Base (const CBinaryFile64Base&) = delete;
    CBinaryFile64Base& operator= (const CBinaryFile64Base&) = delete;
};

class CBinaryFile64 : public CBinaryFile64Base
{
public:
    explicit CBinaryFile64 (bool forWrite = false) : CBinaryFile64Base (forWrite) {}
};
