/*
 * Converts Unicode text one whole character at a time between UTF-32 and either UTF-8 or UTF-16.
 * The four routines share one pattern: they work on local copies of the caller's pointers, test
 * the next character and the room left, and write the pointers back on every way out. When a
 * routine stops early, the source pointer therefore stands at the first character not converted,
 * and no part of that character has been written. The routines keep no state between calls, so a
 * caller can go on from the returned pointers with more data or a fresh target.
 */
#include "base/ConvertUTF.h"

namespace
{
constexpr UTF32 kReplacementChar = 0xFFFD;
constexpr UTF32 kMaxBmp = 0xFFFF;
constexpr UTF32 kMaxLegalUtf32 = 0x10FFFF;
constexpr UTF32 kHighSurrogateStart = 0xD800;
constexpr UTF32 kHighSurrogateEnd = 0xDBFF;
constexpr UTF32 kLowSurrogateStart = 0xDC00;
constexpr UTF32 kLowSurrogateEnd = 0xDFFF;

// One range test covers both halves, because the high range ends at 0xDBFF, right before the low
// range begins at 0xDC00.
bool isSurrogate (UTF32 c) noexcept { return c >= kHighSurrogateStart && c <= kLowSurrogateEnd; }
bool isHighSurrogate (UTF32 c) noexcept { return c >= kHighSurrogateStart && c <= kHighSurrogateEnd; }
bool isLowSurrogate (UTF32 c) noexcept { return c >= kLowSurrogateStart && c <= kLowSurrogateEnd; }

// Length of the sequence a first byte opens; 0 for a byte that cannot open one.
int sequenceLength (UTF8 first) noexcept
{
    // This looks at the length pattern only: 0xC0, 0xC1 and 0xF5 to 0xF7 still get a length here,
    // and isLegalUTF8 turns them down afterwards.
    if (first < 0x80) return 1;
    if (first < 0xC0) return 0;
    if (first < 0xE0) return 2;
    if (first < 0xF0) return 3;
    if (first < 0xF8) return 4;
    return 0;
}

// First-byte marks of 1 to 4 byte sequences.
constexpr UTF8 kFirstByteMark[5] = { 0x00, 0x00, 0xC0, 0xE0, 0xF0 };
} // namespace

// The length must be the one the first byte announces, as sequenceLength gives it, and that many
// bytes must be readable; neither is checked here.
bool isLegalUTF8 (const UTF8* source, int length)
{
    if (length < 1 || length > 4)
        return false;

    for (int i = 1; i < length; ++i)
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;

    const UTF8 first = source[0];

    if (length > 1)
    {
        const UTF8 second = source[1];

        // After these four first bytes the second has a narrower range than 0x80 to 0xBF. The
        // limits after 0xE0 and 0xF0 keep out overlong forms, the one after 0xED keeps out
        // surrogates, and the one after 0xF4 keeps out values beyond U+10FFFF.
        switch (first)
        {
            case 0xE0: if (second < 0xA0) return false; break;
            case 0xED: if (second > 0x9F) return false; break;
            case 0xF0: if (second < 0x90) return false; break;
            case 0xF4: if (second > 0x8F) return false; break;
            default: break;
        }
    }

    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only open overlong forms of
    // ASCII.
    if (first >= 0x80 && first < 0xC2)
        return false;

    return first <= 0xF4;
}

ConversionResult ConvertUTF32toUTF16 (const UTF32** sourceStart, const UTF32* sourceEnd,
                                      UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF32* source = *sourceStart;
    UTF16* target = *targetStart;

    while (source < sourceEnd)
    {
        if (target >= targetEnd)
        {
            result = targetExhausted;
            break;
        }

        UTF32 c = *source;

        // A lenient call replaces the value by U+FFFD, which fits one unit, and the result stays
        // conversionOK.
        if (isSurrogate (c) || c > kMaxLegalUtf32)
        {
            if (flags == strictConversion)
            {
                result = sourceIllegal;
                break;
            }

            c = kReplacementChar;
        }

        if (c <= kMaxBmp)
        {
            *target++ = static_cast<UTF16> (c);
        }
        else
        {
            // A pair needs two free units; stopping here keeps half a pair out of the target.
            if (target + 1 >= targetEnd)
            {
                result = targetExhausted;
                break;
            }

            // The 20 bits left after the subtraction are split into two tens. U+1F600 gives
            // 0xF600, whose upper bits 0x3D make 0xD83D and whose lower bits 0x200 make 0xDE00.
            c -= 0x10000;
            *target++ = static_cast<UTF16> ((c >> 10) + kHighSurrogateStart);
            *target++ = static_cast<UTF16> ((c & 0x3FF) + kLowSurrogateStart);
        }

        ++source;
    }

    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF16toUTF32 (const UTF16** sourceStart, const UTF16* sourceEnd,
                                      UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF16* source = *sourceStart;
    UTF32* target = *targetStart;

    while (source < sourceEnd)
    {
        // Kept so that each early stop can step back over a surrogate pair already read, not just
        // over its second half.
        const UTF16* const characterStart = source;
        UTF32 c = *source++;

        if (isHighSurrogate (c))
        {
            // A high surrogate as the last unit stops both modes, since its partner may come with
            // the next piece of text.
            if (source >= sourceEnd)
            {
                source = characterStart;
                result = sourceExhausted;
                break;
            }

            const UTF32 low = *source;

            // The second unit is only consumed when it completes the pair. Otherwise a lenient
            // call passes the lone surrogate through and converts the next unit on its own.
            if (isLowSurrogate (low))
            {
                c = ((c - kHighSurrogateStart) << 10) + (low - kLowSurrogateStart) + 0x10000;
                ++source;
            }
            else if (flags == strictConversion)
            {
                source = characterStart;
                result = sourceIllegal;
                break;
            }
        }
        else if (isLowSurrogate (c) && flags == strictConversion)
        {
            source = characterStart;
            result = sourceIllegal;
            break;
        }

        if (target >= targetEnd)
        {
            source = characterStart;
            result = targetExhausted;
            break;
        }

        *target++ = c;
    }

    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF32toUTF8 (const UTF32** sourceStart, const UTF32* sourceEnd,
                                     UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF32* source = *sourceStart;
    UTF8* target = *targetStart;

    while (source < sourceEnd)
    {
        UTF32 c = *source;

        if (flags == strictConversion && isSurrogate (c))
        {
            result = sourceIllegal;
            break;
        }

        // Replaced in both modes, and the loop goes on. Unless the target fills up later,
        // sourceIllegal is returned even though the rest was converted.
        if (c > kMaxLegalUtf32)
        {
            c = kReplacementChar;
            result = sourceIllegal;
        }

        const int length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;

        if (target + length > targetEnd)
        {
            result = targetExhausted;
            break;
        }

        // Continuation bytes from the last one back, then the first byte with its length mark.
        for (int i = length - 1; i > 0; --i)
        {
            target[i] = static_cast<UTF8> ((c & 0x3F) | 0x80);
            c >>= 6;
        }

        // The loop has shifted out six bits per continuation byte, so what is left fits beside the
        // mark. U+20AC becomes 0xE2 0x82 0xAC.
        target[0] = static_cast<UTF8> (c | kFirstByteMark[length]);
        target += length;
        ++source;
    }

    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF8toUTF32 (const UTF8** sourceStart, const UTF8* sourceEnd,
                                     UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF8* source = *sourceStart;
    UTF32* target = *targetStart;

    while (source < sourceEnd)
    {
        const int length = sequenceLength (*source);

        if (length == 0)
        {
            result = sourceIllegal;
            break;
        }

        // This has to come before isLegalUTF8, which reads all length bytes and would run past
        // sourceEnd.
        if (length > sourceEnd - source)
        {
            result = sourceExhausted;
            break;
        }

        // Ill-formed bytes stop both modes, with the source left at the start of the bad sequence.
        if (! isLegalUTF8 (source, length))
        {
            result = sourceIllegal;
            break;
        }

        if (target >= targetEnd)
        {
            result = targetExhausted;
            break;
        }

        // The shift leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2 to
        // 4. For length 1 it would drop a bit of the ASCII value, hence the separate case.
        UTF32 c = length == 1 ? source[0] : static_cast<UTF32> (source[0] & (0x7F >> length));

        for (int i = 1; i < length; ++i)
            c = (c << 6) | (source[i] & 0x3F);

        if (isSurrogate (c))
        {
            if (flags == strictConversion)
            {
                result = sourceIllegal;
                break;
            }

            c = kReplacementChar;
        }
        else if (c > kMaxLegalUtf32)
        {
            c = kReplacementChar;
            result = sourceIllegal;
        }

        *target++ = c;
        source += length;
    }

    *sourceStart = source;
    *targetStart = target;
    return result;
}
