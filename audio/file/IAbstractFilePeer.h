/*
 * Gives format classes one way to reach a byte file. The calls forward to m_pFile and return 0 or
 * false while there is none, so callers need no null check of their own. Derived classes add the
 * number format through ReadData and WriteData, on which the chunk search relies.
 */
#pragma once

#include "audio/file/CAbstractFile.h"

// An object that parses or produces a format over a byte file it owns.
class IAbstractFilePeer
{
public:
    IAbstractFilePeer() = default;
    virtual ~IAbstractFilePeer();

    virtual int setFactory (CAbstractFile::Factory& factory) = 0;
    virtual int setFile (CAbstractFile* file) = 0;

    virtual bool IsFileOpen() const { return m_pFile != nullptr && m_pFile->IsFileOpen(); }
    virtual long long GetFileSize() const { return m_pFile ? m_pFile->GetFileSize() : 0; }
    virtual long long GetAvailableSize() const { return m_pFile ? m_pFile->GetAvailableSize() : 0; }
    virtual unsigned int Read (void* buffer, unsigned int size) { return m_pFile ? m_pFile->Read (buffer, size) : 0; }
    virtual unsigned int Write (const void* data, unsigned int size) { return m_pFile ? m_pFile->Write (data, size) : 0; }
    // The chunk search passes whence 0 to seek from the start and 1 to seek from the current
    // position.
    virtual long long Seek (long long offset, int whence) { return m_pFile ? m_pFile->Seek (offset, whence) : 0; }
    virtual long long Tell() const { return m_pFile ? m_pFile->Tell() : 0; }
    virtual long long MoveToEnd() { return m_pFile ? m_pFile->MoveToEnd() : 0; }
    virtual long long Jump (long long delta) { return m_pFile ? m_pFile->Jump (delta) : 0; }
    virtual bool GetFileTimeStamp (char* date, char* time) const { return m_pFile ? m_pFile->GetFileTimeStamp (date, time) : false; }
    // Pure because byte order depends on the format; the WAV reader, for one, reads little-endian.
    virtual unsigned long long ReadData (int numBytes) = 0;
    virtual unsigned int WriteData (long long value, int numBytes) = 0;

    // Chunk search of RIFF and IFF files; returns the chunk's size with its header, 0 when absent.
    long long FindChunk8 (const char* id, long long limit);
    // Also compares the four bytes after the size, as in a "LIST" chunk of type "INFO".
    long long FindChunk8WithType (const char* id, const char* type, long long limit);

protected:
    // Deleted by the destructor.
    CAbstractFile* m_pFile = nullptr;

private:
    // Copying is blocked because two peers would delete the same file.
    IAbstractFilePeer (const IAbstractFilePeer&) = delete;
    IAbstractFilePeer& operator= (const IAbstractFilePeer&) = delete;
};
