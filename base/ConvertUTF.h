#pragma once

#include <cstdint>

// Character-level Unicode conversions. Each routine converts from *sourceStart up to sourceEnd into
// *targetStart up to targetEnd, advances both pointers past what it converted and returns why it stopped.
// Re-entrant; any thread.

typedef std::uint32_t UTF32;
typedef std::uint16_t UTF16;
typedef std::uint8_t UTF8;

enum ConversionResult
{
    conversionOK = 0,    // the whole source was converted
    sourceExhausted = 1, // the source ends inside a character
    targetExhausted = 2, // the target has no room for the next character
    sourceIllegal = 3    // ill-formed source data
};

enum ConversionFlags
{
    strictConversion = 0,
    lenientConversion = 1
};

ConversionResult ConvertUTF32toUTF16 (const UTF32** sourceStart, const UTF32* sourceEnd,
                                      UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF32 (const UTF16** sourceStart, const UTF16* sourceEnd,
                                      UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF32toUTF8 (const UTF32** sourceStart, const UTF32* sourceEnd,
                                     UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF32 (const UTF8** sourceStart, const UTF8* sourceEnd,
                                     UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags);

// Whether the length bytes (1 to 4) at source form one well-formed UTF-8 sequence.
bool isLegalUTF8 (const UTF8* source, int length);
