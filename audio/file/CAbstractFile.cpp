/*
 * Builds integer access in either byte order on top of the derived class's Read and Write, and
 * works out where a chunk search has to stop.
 */
#include "audio/file/CAbstractFile.h"

#include "base/CDataUtil.h"
#include "base/CTextUtil.h"

#include <algorithm>

unsigned long long CAbstractFile::ReadDataLittleEndian (int numBytes)
{
    // Zeroed because the result of Read is not checked: bytes that a short read leaves out count
    // as 0. The clamp keeps the read inside these eight bytes.
    unsigned char bytes[8] = {};
    numBytes = std::clamp (numBytes, 0, 8);
    Read (bytes, (unsigned int) numBytes);
    return CDataUtil::LittleEndian (bytes, numBytes);
}

unsigned long long CAbstractFile::ReadDataBigEndian (int numBytes)
{
    unsigned char bytes[8] = {};
    numBytes = std::clamp (numBytes, 0, 8);
    Read (bytes, (unsigned int) numBytes);
    return CDataUtil::BigEndian (bytes, numBytes);
}

unsigned int CAbstractFile::WriteDataLittleEndian (long long value, int numBytes)
{
    const auto bytes = CDataUtil::LittleEndianBytes (value, numBytes);
    return Write (bytes.data, bytes.size);
}

unsigned int CAbstractFile::WriteDataBigEndian (long long value, int numBytes)
{
    const auto bytes = CDataUtil::BigEndianBytes (value, numBytes);
    return Write (bytes.data, bytes.size);
}

long long CAbstractFile::stopPosForFindChunk (long long start, long long limit) const
{
    const long long size = GetFileSize();
    // A negative limit means up to the end of the file. Otherwise the file size still caps the
    // result: start 100 with limit 50 in a 120-byte file gives 120.
    return limit < 0 ? size : std::min (size, start + limit);
}

std::string CAbstractFile::GetFilePath() const
{
    return CTextUtil::ConvertToString (m_sPath);
}
