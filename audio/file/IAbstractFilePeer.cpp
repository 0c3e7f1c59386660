/*
 * Walks RIFF or IFF chunks from the current position. A hit leaves the position on the chunk's
 * header, and a miss puts it back where the search began.
 */
#include "audio/file/IAbstractFilePeer.h"

#include "base/CTextUtil.h"

IAbstractFilePeer::~IAbstractFilePeer()
{
    delete m_pFile;
}

long long IAbstractFilePeer::FindChunk8 (const char* id, long long limit)
{
    if (m_pFile == nullptr)
        return 0;
    const long long start = Tell();
    const long long stop = m_pFile->stopPosForFindChunk (start, limit);
    while (Tell() < stop)
    {
        char chunkId[5] = {};
        if (Read (chunkId, 4) != 4)
            break;
        const long long size = (long long) ReadData (4);
        if (size == 0)
            break;
        if (CTextUtil::CompID (chunkId, id))
        {
            Seek (-8, 1);
            return size + 8;
        }
        const long long before = Tell();
        // Chunks start on even offsets, so a size of 15 skips 16 bytes. A jump that does not move
        // ends the loop, which could otherwise run forever.
        if (Jump ((size + 1) & ~1LL) == before)
            break;
    }
    Seek (start, 0);
    return 0;
}

long long IAbstractFilePeer::FindChunk8WithType (const char* id, const char* type, long long limit)
{
    if (m_pFile == nullptr)
        return 0;
    const long long start = Tell();
    const long long stop = m_pFile->stopPosForFindChunk (start, limit);
    long long remaining = limit;
    while (Tell() < stop && FindChunk8 (id, remaining) > 0)
    {
        Jump (4);
        const long long size = (long long) ReadData (4);
        char chunkType[5] = {};
        Read (chunkType, 4);
        if (size == 0)
            break;
        if (CTextUtil::CompID (chunkType, type))
        {
            Seek (-12, 1);
            return size + 8;
        }
        if (size < 4)
            break;
        // Four bytes of the body were already read as the type, so this skips the rest with
        // padding: 22 for size 26, 24 for size 27.
        Jump ((size - 3) & ~1LL);
        if (Tell() >= stop)
            break;
        remaining = stop - Tell();
    }
    Seek (start, 0);
    return 0;
}
