#pragma once

#include <string>

// A byte file with 64-bit positions. Readers and writers reach their bytes through it, so
// a parser can run over an ordinary file or over any other source offering the same calls.
class CAbstractFile
{
public:
    // Makes an opened file that the caller owns, or null.
    class Factory
    {
    public:
        virtual ~Factory() = default;
        virtual CAbstractFile* create() = 0;
    };

    explicit CAbstractFile (bool forWrite) : m_bForWrite (forWrite) {}
    virtual ~CAbstractFile() = default;

    virtual bool IsFileOpen() const = 0;
    virtual long long GetFileSize() const = 0;
    virtual long long GetAvailableSize() const { return GetFileSize(); }
    virtual int Close() = 0;
    virtual unsigned int Read (void* buffer, unsigned int size) = 0;
    virtual unsigned int Write (const void* data, unsigned int size) = 0;
    virtual long long Seek (long long offset, int whence) = 0;
    virtual long long Tell() const = 0;
    virtual long long MoveToEnd() = 0;
    virtual long long Jump (long long delta) = 0;
    virtual bool GetFileTimeStamp (char* date, char* time) const = 0;
    virtual unsigned long long ReadDataLittleEndian (int numBytes);
    virtual unsigned long long ReadDataBigEndian (int numBytes);
    virtual unsigned int WriteDataLittleEndian (long long value, int numBytes);
    virtual unsigned int WriteDataBigEndian (long long value, int numBytes);
    virtual long long stopPosForFindChunk (long long start, long long limit) const;

    std::string GetFilePath() const;
    const std::wstring& GetFilePathW() const { return m_sPath; }

protected:
    std::wstring m_sPath;
    const bool m_bForWrite;
};
