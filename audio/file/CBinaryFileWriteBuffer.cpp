/*
 * Assembles bytes in memory. The number writers convert their value and go through Write, which
 * overwrites from the cursor and grows the image as needed.
 */
#include "audio/file/CBinaryFileWriteBuffer.h"

#include "base/CDataUtil.h"

#include <algorithm>
#include <cstring>

void CBinaryFileWriteBuffer::Clear()
{
    m_aBytes.clear();
    m_nCursor = 0;
}

unsigned int CBinaryFileWriteBuffer::Write (const void* data, unsigned int size)
{
    if (size == 0)
        return 0;
    // With 8 bytes held and the cursor at 6, writing 4 replaces two bytes and grows the image to
    // 10.
    if ((size_t) m_nCursor + size > m_aBytes.size())
        m_aBytes.resize ((size_t) m_nCursor + size, 0);
    // Without data the cursor still advances: new bytes stay zero, existing ones keep their value.
    if (data != nullptr)
        std::memcpy (m_aBytes.data() + m_nCursor, data, size);
    m_nCursor += size;
    return size;
}

unsigned int CBinaryFileWriteBuffer::WriteDataLittleEndian (long long value, int numBytes)
{
    const auto bytes = CDataUtil::LittleEndianBytes (value, numBytes);
    return Write (bytes.data, bytes.size);
}

unsigned int CBinaryFileWriteBuffer::WriteDataBigEndian (long long value, int numBytes)
{
    const auto bytes = CDataUtil::BigEndianBytes (value, numBytes);
    return Write (bytes.data, bytes.size);
}

unsigned int CBinaryFileWriteBuffer::Seek (unsigned int position)
{
    // Stopping at the end means a later write cannot leave a gap.
    m_nCursor = std::min (position, GetBufFilledSize());
    return m_nCursor;
}

unsigned int CBinaryFileWriteBuffer::MoveToEnd()
{
    m_nCursor = GetBufFilledSize();
    return m_nCursor;
}
