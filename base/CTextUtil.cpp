/*
 * Converts zero-terminated text between wide characters, UTF-8, UTF-16 and Latin-1, and handles
 * fixed-size text fields and four-byte identifiers. The Unicode conversions go through two local
 * loops that feed the ConvertUTF routines, while the Latin-1 pair works character by character
 * with a shared filter. Converters given a capacity hold back one unit for the terminator and
 * return the length without it. They yield 0 when the destination is null or has no room, and
 * empty text when the source is null. No state is kept between calls.
 */
#include "base/CTextUtil.h"

#include "base/ConvertUTF.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

// Both loops below treat one wchar_t as one whole code point. With a 16-bit type the casts would
// cut U+1F600 down to 0xF600.
static_assert (sizeof (wchar_t) == 4, "wide text is UTF-32 on this platform");

namespace
{
// wchar_t and UTF32 are distinct types, so wide text is handed to the conversion routines one
// character at a time through a local code point instead of a cast pointer.

// UTF-8 (or UTF-16) source into wide characters, leniently; returns the characters written.
template <typename Unit, typename Convert>
unsigned int decodeToWide (const Unit* source, const Unit* sourceEnd, wchar_t* target, unsigned int room, Convert convert)
{
    unsigned int written = 0;

    while (source < sourceEnd && written < room)
    {
        UTF32 codePoint = 0;
        UTF32* out = &codePoint;
        const Unit* before = source;
        // The target has room for a single code point, so targetExhausted is the normal result
        // while more source remains; the converter has then moved source to the next character.
        const ConversionResult result = convert (&source, sourceEnd, &out, &codePoint + 1, lenientConversion);

        // Stored before the result is judged, because a call can write one character and then
        // report a fault in the units after it.
        if (out != &codePoint)
            target[written++] = static_cast<wchar_t> (codePoint);

        // The check for no progress prevents an endless loop. Any real conversion error ends
        // decoding, and the characters already written are kept.
        if (source == before || (result != conversionOK && result != targetExhausted))
            break;
    }

    return written;
}

// Zero-terminated wide source into UTF-8 or UTF-16 units, leniently; returns the units written.
template <typename Unit, typename Convert>
unsigned int encodeFromWide (const wchar_t* source, Unit* target, unsigned int room, Convert convert)
{
    Unit* out = target;
    Unit* const outEnd = target + room;

    for (; *source != 0; ++source)
    {
        const UTF32 codePoint = static_cast<UTF32> (*source);
        const UTF32* in = &codePoint;

        // Only a full target stops the loop; a character rejected for another reason does not keep
        // the later ones from being converted.
        if (convert (&in, &codePoint + 1, &out, outEnd, lenientConversion) == targetExhausted)
            break;
    }

    return static_cast<unsigned int> (out - target);
}

// Gives capacity itself when no zero is found, so it never reads past the buffer.
template <typename Unit>
unsigned int terminatedLength (const Unit* text, unsigned int capacity) noexcept
{
    unsigned int length = 0;

    while (length < capacity && text[length] != 0)
        ++length;

    return length;
}

// 0x80 to 0x9F fail in either mode, while the flag decides about 0x00 to 0x1F and 0x7F. A tab
// (0x09) therefore passes only when bReplaceControl is false.
bool passesLatin1 (unsigned int c, bool bReplaceControl) noexcept
{
    if (c >= 0xA0 && c <= 0xFF)
        return true;

    return bReplaceControl ? (c >= 0x20 && c <= 0x7E) : (c <= 0x7F);
}
} // namespace

// Builds a fixed-width field: text, zeros up to the limit, then fill bytes. With dstSize 8, width
// 6, a space as fill, trimming on, termination off and source "AB" plus two spaces, four
// characters are copied, bytes 4 and 5 become 0, bytes 6 and 7 stay spaces, and trimming clears
// bytes 3 and 2, giving length 2. The source must not overlap dst, which is overwritten before the
// source is read.
unsigned int CTextUtil::CopyText (char* dst, unsigned int dstSize, const char* src, unsigned int width,
                                  bool bTrim, bool bTerminate, int fill) noexcept
{
    if (dst == nullptr || dstSize == 0)
        return 0;

    std::memset (dst, fill, dstSize);

    const unsigned int limit = std::min (width, bTerminate ? dstSize - 1 : dstSize);
    unsigned int copied = 0;

    if (src != nullptr)
        for (; copied < limit && src[copied] != 0; ++copied)
            dst[copied] = src[copied];

    std::memset (dst + copied, 0, limit - copied);

    // Walks back from the end of the copied text only, so fill bytes beyond the limit are left
    // alone.
    if (bTrim)
        for (unsigned int end = copied; end > 0 && dst[end - 1] == ' '; --end)
            dst[end - 1] = 0;

    if (bTerminate)
        dst[dstSize - 1] = 0;

    return terminatedLength (dst, dstSize);
}

// An identifier shorter than four characters is padded with zeros; one of four gets no terminator,
// so dst needs exactly four bytes and is not a C string.
void CTextUtil::SetID (void* dst, const void* id) noexcept
{
    std::strncpy (static_cast<char*> (dst), static_cast<const char*> (id), 4);
}

// Comparison ends at a zero found in both, so bytes after it do not count.
bool CTextUtil::CompID (const void* a, const void* b) noexcept
{
    return std::strncmp (static_cast<const char*> (a), static_cast<const char*> (b), 4) == 0;
}

// Control characters such as tab and newline, and 0x7F, also give true; null or empty text gives
// false.
bool CTextUtil::IsNonAsciiIncluded (const char* text) noexcept
{
    if (text != nullptr)
        for (; *text != 0; ++text)
        {
            const auto c = static_cast<unsigned char> (*text);

            if (c < 0x20 || c > 0x7E)
                return true;
        }

    return false;
}

bool CTextUtil::IsNonAsciiIncluded (const wchar_t* text) noexcept
{
    if (text != nullptr)
        for (; *text != 0; ++text)
        {
            const auto c = static_cast<unsigned int> (*text);

            if (c < 0x20 || c > 0x7E)
                return true;
        }

    return false;
}

unsigned int CTextUtil::Latin1toWChar (const char* src, wchar_t* dst, unsigned int capacity, bool bReplaceControl) noexcept
{
    if (dst == nullptr || capacity == 0)
        return 0;

    const unsigned int count = src == nullptr ? 0 : static_cast<unsigned int> (strnlen (src, capacity - 1));

    for (unsigned int i = 0; i < count; ++i)
    {
        // Without the unsigned cast, 0xE9 in a signed char would widen to a huge value and fail
        // the range test.
        const auto c = static_cast<unsigned char> (src[i]);
        dst[i] = passesLatin1 (c, bReplaceControl) ? static_cast<wchar_t> (c) : L'_';
    }

    dst[count] = 0;
    return count;
}

// One character in gives one character out, so anything above 0xFF, such as U+20AC, becomes a
// single underscore.
unsigned int CTextUtil::WChartoLatin1 (const wchar_t* src, char* dst, unsigned int capacity, bool bReplaceControl) noexcept
{
    if (dst == nullptr || capacity == 0)
        return 0;

    const unsigned int count = src == nullptr ? 0 : terminatedLength (src, capacity - 1);

    for (unsigned int i = 0; i < count; ++i)
    {
        const auto c = static_cast<unsigned int> (src[i]);
        dst[i] = passesLatin1 (c, bReplaceControl) ? static_cast<char> (c) : '_';
    }

    dst[count] = 0;
    return count;
}

// The destination must hold the source length plus one, as no capacity is checked. Working in
// place is fine because each character is read before it is written. Case mapping follows the
// current C locale.
unsigned int CTextUtil::ToLower (const wchar_t* src, wchar_t* dst) noexcept
{
    unsigned int length = 0;

    for (; src[length] != 0; ++length)
        dst[length] = static_cast<wchar_t> (std::towlower (static_cast<wint_t> (src[length])));

    dst[length] = 0;
    return length;
}

// Swaps exactly count units without stopping at a zero: 0x20AC becomes 0xAC20. Source and
// destination may be the same array.
unsigned int CTextUtil::UTF16ReverseEndian (const unsigned short* src, unsigned short* dst, unsigned int count) noexcept
{
    for (unsigned int i = 0; i < count; ++i)
        dst[i] = static_cast<unsigned short> ((src[i] << 8) | (src[i] >> 8));

    return count;
}

unsigned int CTextUtil::UTF8toWChar (const unsigned char* src, unsigned int srcBytes, wchar_t* dst, unsigned int capacity) noexcept
{
    if (dst == nullptr || capacity == 0)
        return 0;

    // Zeroing everything first supplies the terminator, since at most capacity - 1 characters are
    // written afterwards.
    std::fill_n (dst, capacity, L'\0');

    if (src != nullptr)
        decodeToWide (src, src + srcBytes, dst, capacity - 1, ConvertUTF8toUTF32);

    // Measured from the buffer, so a zero inside the source ends the reported length even if later
    // characters were decoded.
    return terminatedLength (dst, capacity);
}

unsigned int CTextUtil::WChartoUTF8 (const wchar_t* src, unsigned char* dst, unsigned int capacity) noexcept
{
    if (dst == nullptr || capacity == 0)
        return 0;

    std::memset (dst, 0, capacity);

    if (src != nullptr)
        encodeFromWide (src, dst, capacity - 1, ConvertUTF32toUTF8);

    return terminatedLength (dst, capacity);
}

unsigned int CTextUtil::WChartoUTF16 (const wchar_t* src, unsigned short* dst, unsigned int capacity) noexcept
{
    if (dst == nullptr || capacity == 0)
        return 0;

    std::fill_n (dst, capacity, static_cast<unsigned short> (0));

    if (src != nullptr)
        encodeFromWide (src, dst, capacity - 1, ConvertUTF32toUTF16);

    return terminatedLength (dst, capacity);
}

unsigned int CTextUtil::UTF16toWChar (const unsigned short* src, unsigned int srcUnits, wchar_t* dst, unsigned int capacity) noexcept
{
    if (dst == nullptr || capacity == 0)
        return 0;

    std::fill_n (dst, capacity, L'\0');

    if (src != nullptr)
        decodeToWide (src, src + srcUnits, dst, capacity - 1, ConvertUTF16toUTF32);

    return terminatedLength (dst, capacity);
}

unsigned int CTextUtil::WChartoChar (const wchar_t* src, char* dst, unsigned int capacity) noexcept
{
    return WChartoUTF8 (src, reinterpret_cast<unsigned char*> (dst), capacity);
}

unsigned int CTextUtil::ChartoWChar (const char* src, wchar_t* dst, unsigned int capacity) noexcept
{
    const unsigned int bytes = src == nullptr ? 0 : static_cast<unsigned int> (std::strlen (src));
    return UTF8toWChar (reinterpret_cast<const unsigned char*> (src), bytes, dst, capacity);
}

std::string CTextUtil::ConvertToString (const std::wstring& text)
{
    // A code point takes at most four UTF-8 bytes, so three characters need at most 13 bytes with
    // the terminator.
    std::vector<unsigned char> buffer (text.size() * 4 + 1);
    const unsigned int length = WChartoUTF8 (text.c_str(), buffer.data(), static_cast<unsigned int> (buffer.size()));
    return std::string (reinterpret_cast<const char*> (buffer.data()), length);
}

std::wstring CTextUtil::ConvertToWString (const std::string& text)
{
    // Every decoded character uses at least one byte, so the byte count plus a terminator is
    // always enough.
    std::vector<wchar_t> buffer (text.size() + 1);
    const unsigned int length = UTF8toWChar (reinterpret_cast<const unsigned char*> (text.c_str()),
                                             static_cast<unsigned int> (text.size()), buffer.data(),
                                             static_cast<unsigned int> (buffer.size()));
    return std::wstring (buffer.data(), length);
}

// Strict check, unlike the lenient converters above. For E2 82 AC the lead gives 2, the next byte
// makes 0x82 and the last 0x20AC, which is above the three-byte minimum of 0x800 and accepted.
bool CTextUtil::IsValidUTF8 (const char* data, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (data);
    size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = p[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        size_t extra = 0;
        unsigned int code = 0, lowest = 0;
        if ((lead & 0xe0) == 0xc0)
            extra = 1, code = lead & 0x1fu, lowest = 0x80;
        else if ((lead & 0xf0) == 0xe0)
            extra = 2, code = lead & 0x0fu, lowest = 0x800;
        else if ((lead & 0xf8) == 0xf0)
            extra = 3, code = lead & 0x07u, lowest = 0x10000;
        else
            return false;
        // Cannot wrap, because i is below size here; it rejects a sequence cut off by the end of
        // the data before its bytes are read.
        if (size - i - 1 < extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3fu);
        }
        // Rejects overlong forms (C0 80 yields 0, below 0x80), values beyond the Unicode range and
        // surrogates.
        if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}
