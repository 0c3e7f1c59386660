/*
 * Keeps a broadcast extension chunk as fixed-size fields: SetBody cuts a stored body into them,
 * Initialize empties them and the getters copy texts out. A text may fill its field without a
 * closing zero, so each getter passes the field length to CopyText. SetBody leaves the chunk id
 * and size as Initialize set them.
 */
#include "audio/file/CBextChunk.h"

#include "base/CDataUtil.h"
#include "base/CTextUtil.h"

#include <cstring>

void CBextChunk::Initialize()
{
    std::memcpy (m_acID, "bext", 4);
    // Counts the body alone, 602 bytes of fixed fields plus 256 of history, without the id and the
    // size field.
    m_nSize = kBodySize;
    std::memset (m_acDescription, 0, sizeof (m_acDescription));
    std::memset (m_acOriginator, 0, sizeof (m_acOriginator));
    std::memset (m_acOriginatorReference, 0, sizeof (m_acOriginatorReference));
    std::memset (m_acOriginationDate, 0, sizeof (m_acOriginationDate));
    std::memset (m_acOriginationTime, 0, sizeof (m_acOriginationTime));
    m_nTimeReferenceLow = m_nTimeReferenceHigh = 0;
    m_nVersion = 0;
    std::memset (m_aUMID, 0, sizeof (m_aUMID));
    std::memset (m_aReserved, 0, sizeof (m_aReserved));
    std::memset (m_acCodingHistory, 0, sizeof (m_acCodingHistory));
}

void CBextChunk::SetBody (const unsigned char* p)
{
    // Copied field by field because the compiler may pad the members, so the object does not match
    // the stored layout. The offsets add up: 256 + 32 + 32 + 10 + 8 = 338 for the time reference.
    std::memcpy (m_acDescription, p, 256);
    std::memcpy (m_acOriginator, p + 256, 32);
    std::memcpy (m_acOriginatorReference, p + 288, 32);
    std::memcpy (m_acOriginationDate, p + 320, 10);
    std::memcpy (m_acOriginationTime, p + 330, 8);
    m_nTimeReferenceLow = (unsigned int) CDataUtil::LittleEndian (p + 338, 4);
    // The upper half of a 64-bit sample count: high 1 and low 0 mean 4294967296 samples.
    m_nTimeReferenceHigh = (unsigned int) CDataUtil::LittleEndian (p + 342, 4);
    m_nVersion = (unsigned short) CDataUtil::LittleEndian (p + 346, 2);
    std::memcpy (m_aUMID, p + 348, 64);
    std::memcpy (m_aReserved, p + 412, 190);
    // Bytes 602 to 857 are read even if the stored history is shorter, so the caller must supply
    // the full length.
    std::memcpy (m_acCodingHistory, p + 602, 256);
}

unsigned int CBextChunk::GetDescription (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acDescription, 256, true, true, 0);
}

unsigned int CBextChunk::GetOriginator (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acOriginator, 32, true, true, 0);
}

unsigned int CBextChunk::GetOriginationDate (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acOriginationDate, 10, true, true, 0);
}

unsigned int CBextChunk::GetOriginationTime (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acOriginationTime, 8, true, true, 0);
}

unsigned int CBextChunk::GetCodingHistory (char* dst, unsigned int capacity) const
{
    return CTextUtil::CopyText (dst, capacity, m_acCodingHistory, 256, true, true, 0);
}
