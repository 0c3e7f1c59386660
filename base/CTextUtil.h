#pragma once

#include <cstddef>
#include <string>

// Conversions between the text forms of audio files: fixed-width byte fields, chunk identifiers,
// Latin-1, UTF-8, UTF-16 and wide (32-bit) text. The fixed-buffer conversions zero the whole
// destination, never write its last element and keep what was converted when they stop early, so
// the result is always terminated. Ill-formed input is converted leniently. Re-entrant; any thread.
class CTextUtil
{
public:
    // Fills dstSize bytes with fill, then copies at most min (width, dstSize, less one with bTerminate)
    // bytes of src, stopping at a zero byte; bTrim replaces trailing blanks by zeros. Returns the length
    // of the text up to the first zero byte, at most dstSize.
    static unsigned int CopyText (char* dst, unsigned int dstSize, const char* src, unsigned int width,
                                  bool bTrim, bool bTerminate, int fill) noexcept;

    static void SetID (void* dst, const void* id) noexcept;
    static bool CompID (const void* a, const void* b) noexcept;

    // True when a character lies outside printable ASCII (0x20 to 0x7E); false for an empty text.
    static bool IsNonAsciiIncluded (const char* text) noexcept;
    static bool IsNonAsciiIncluded (const wchar_t* text) noexcept;

    // Characters outside Latin-1, 0x80 to 0x9F and (with bReplaceControl) the control characters
    // become "_". Returns the characters written; a capacity of 0 writes nothing.
    static unsigned int Latin1toWChar (const char* src, wchar_t* dst, unsigned int capacity, bool bReplaceControl) noexcept;
    static unsigned int WChartoLatin1 (const wchar_t* src, char* dst, unsigned int capacity, bool bReplaceControl) noexcept;

    // Lower-cases with the process locale's character classes; dst must hold src.
    static unsigned int ToLower (const wchar_t* src, wchar_t* dst) noexcept;
    static unsigned int UTF16ReverseEndian (const unsigned short* src, unsigned short* dst, unsigned int count) noexcept;

    // True when the bytes are well-formed UTF-8: no stray or missing continuation bytes, no
    // overlong forms, no surrogates, nothing beyond U+10FFFF. Reads exactly size bytes.
    static bool IsValidUTF8 (const char* data, size_t size) noexcept;

    static unsigned int UTF8toWChar (const unsigned char* src, unsigned int srcBytes, wchar_t* dst, unsigned int capacity) noexcept;
    static unsigned int WChartoUTF8 (const wchar_t* src, unsigned char* dst, unsigned int capacity) noexcept;
    static unsigned int WChartoUTF16 (const wchar_t* src, unsigned short* dst, unsigned int capacity) noexcept;
    static unsigned int UTF16toWChar (const unsigned short* src, unsigned int srcUnits, wchar_t* dst, unsigned int capacity) noexcept;
    static unsigned int WChartoChar (const wchar_t* src, char* dst, unsigned int capacity) noexcept;
    static unsigned int ChartoWChar (const char* src, wchar_t* dst, unsigned int capacity) noexcept;

    static std::string ConvertToString (const std::wstring& text);
    static std::wstring ConvertToWString (const std::string& text);
};
