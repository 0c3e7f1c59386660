/*
 * Skips the 2.4 form of the extended header and cuts date and time out of the one recording
 * timestamp.
 */
#include "audio/file/CID3v2_4Read.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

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
    // A stated size below four would put the position back inside the size field, so the skip
    // covers at least those four bytes.
    if (Tell() < start + 4)
        Seek (std::min (start + 4, m_llAreaEnd), 0);
    return true;
}

unsigned int CID3v2_4Read::ReadTimestampFormatted (const wchar_t* blank, const StampPart (&parts)[3], wchar_t* dst,
                                                   unsigned int capacity)
{
    wchar_t text[16] = {};
    std::wcsncpy (text, blank, 15);
    wchar_t tdrc[24] = {};
    const size_t length = ReadStandardTextFrame (tdrc, 24, "TDRC");
    // Each part is copied only when its last character exists: "2024-03" has length 7, which
    // passes 3 and 6 but not 9, and gives "2024-03-  ". Without the frame the length is 0 and the
    // blank pattern goes out as it is.
    for (const StampPart& part : parts)
        if (length > part.after)
            std::wmemcpy (text + part.to, tdrc + part.from, part.count);
    return CopyText (text, dst, capacity);
}

unsigned int CID3v2_4Read::ReadRecDateFormatted (wchar_t* dst, unsigned int capacity)
{
    static const StampPart kDate[3] = { { 3, 0, 0, 4 }, { 6, 5, 5, 2 }, { 9, 8, 8, 2 } };
    return ReadTimestampFormatted (L"    -  -  ", kDate, dst, capacity);
}

unsigned int CID3v2_4Read::ReadRecTimeFormatted (wchar_t* dst, unsigned int capacity)
{
    // Takes the characters after the "T": "2024-03-15T14:30" has length 16 and gives "14:30:  ".
    static const StampPart kTime[3] = { { 12, 0, 11, 2 }, { 15, 3, 14, 2 }, { 18, 6, 17, 2 } };
    return ReadTimestampFormatted (L"  :  :  ", kTime, dst, capacity);
}
