/*
 * Interface of the memory image: a caller can append, seek back to patch a size, return to the end
 * and then take the pointer and filled size.
 */
#pragma once

#include <vector>

// A growing in-memory byte image with a write cursor, for assembling chunks and tags.
class CBinaryFileWriteBuffer
{
public:
    CBinaryFileWriteBuffer() = default;
    virtual ~CBinaryFileWriteBuffer() = default;

    // Little-endian unless a derived class overrides it.
    virtual unsigned int WriteData (long long value, int numBytes) { return WriteDataLittleEndian (value, numBytes); }
    virtual void Clear();

    unsigned int Write (const void* data, unsigned int size);
    unsigned int WriteDataLittleEndian (long long value, int numBytes);
    unsigned int WriteDataBigEndian (long long value, int numBytes);
    unsigned int Tell() const { return m_nCursor; }
    unsigned int GetBufFilledSize() const { return (unsigned int) m_aBytes.size(); }
    unsigned int Seek (unsigned int position);
    unsigned int MoveToEnd();
    // Fetch it again after writing, since growth may move the bytes.
    const unsigned char* GetBufferPtr() const { return m_aBytes.data(); }

private:
    std::vector<unsigned char> m_aBytes;
    unsigned int m_nCursor = 0;
};
