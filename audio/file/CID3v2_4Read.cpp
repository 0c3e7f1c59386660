#include "audio/file/CID3v2_4Read.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace
{
unsigned int copyOut (const wchar_t* text, wchar_t* dst, unsigned int capacity)
{
    if (dst == nullptr || capacity == 0)
        return 0;
    std::wmemset (dst, 0, capacity);
    unsigned int n = 0;
    while (text[n] != 0 && n + 1 < capacity)
    {
        dst[n] = text[n];
        ++n;
    }
    return n;
}
} // namespace

bool CID3v2_4Read::SkipExtendedHeader()
{
    if ((m_nFlags & 0x40) == 0)
        return true;
    const long long start = Tell();
    unsigned char bytes[4] = {};
    if (Read (bytes, 4) != 4)
        return false;
    // The syncsafe size counts its own four bytes.
    Seek (std::min (start + (long long) DecodeSize4x7bit (bytes), m_llAreaEnd), 0);
    if (Tell() < start + 4)
        Seek (std::min (start + 4, m_llAreaEnd), 0);
    return true;
}

unsigned int CID3v2_4Read::ReadRecDateFormatted (wchar_t* dst, unsigned int capacity)
{
    wchar_t date[11];
    std::wcscpy (date, L"    -  -  ");
    wchar_t tdrc[24] = {};
    const size_t length = ReadStandardTextFrame (tdrc, 24, "TDRC");
    if (length > 3)
        std::wmemcpy (date, tdrc, 4);
    if (length > 6)
        std::wmemcpy (date + 5, tdrc + 5, 2);
    if (length > 9)
        std::wmemcpy (date + 8, tdrc + 8, 2);
    return copyOut (date, dst, capacity);
}

unsigned int CID3v2_4Read::ReadRecTimeFormatted (wchar_t* dst, unsigned int capacity)
{
    wchar_t time[9];
    std::wcscpy (time, L"  :  :  ");
    wchar_t tdrc[24] = {};
    const size_t length = ReadStandardTextFrame (tdrc, 24, "TDRC");
    if (length > 12)
        std::wmemcpy (time, tdrc + 11, 2);
    if (length > 15)
        std::wmemcpy (time + 3, tdrc + 14, 2);
    if (length > 18)
        std::wmemcpy (time + 6, tdrc + 17, 2);
    return copyOut (time, dst, capacity);
}
