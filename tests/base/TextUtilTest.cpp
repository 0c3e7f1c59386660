/*
 * Checks conversions between UTF-8, UTF-16, wide and Latin-1 text, and beside them file
 * extensions, file system types, image signatures, user languages and the splitting of names into
 * words. Many tests run a table of cases through one function and print the case when it fails.
 * Several fill the target with a marker such as '#' or 0xEE first, so that a missing terminator or
 * an unwanted write shows. The wide cases need a 32-bit wchar_t, where one element holds a
 * character above U+FFFF.
 */
#include "ScopedEnvironment.h"

#include "base/CFileUtil.h"
#include "base/CHVLStringAssistance.h"
#include "base/CImageUtil.h"
#include "base/CMacUtil.h"
#include "base/CTextUtil.h"
#include "base/ConvertUTF.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;
using Units = std::vector<unsigned short>;
} // namespace

TEST (TextUtil, Utf8ToWideFromATable)
{
    struct Case { const char* what; Bytes utf8; unsigned int capacity; std::wstring expected; };
    // Bad input ends the conversion, is not replaced, and leaves what was read before it: 'A', E0
    // 80 80, 'B' gives "A", and the B is never reached. The capacity counts the terminator, so 4
    // turns "abcdef" into "abc".
    const Case cases[] = {
        { "two-byte", { 0xC3, 0xA9 }, 8, L"\u00E9" },
        { "overlong NUL stops at once", { 0xC0, 0x80 }, 8, L"" },
        { "euro sign", { 0xE2, 0x82, 0xAC }, 8, L"\u20AC" },
        { "four-byte", { 0xF0, 0x9F, 0x98, 0x80 }, 8, L"\U0001F600" },
        { "illegal sequence keeps what came before", { 'A', 0xE0, 0x80, 0x80, 'B' }, 8, L"A" },
        { "source ends inside a character", { 'A', 0xE2, 0x82 }, 8, L"A" },
        { "encoded surrogate", { 0xED, 0xA0, 0x80 }, 8, L"" },
        { "above U+10FFFF", { 0xF4, 0x90, 0x80, 0x80 }, 8, L"" },
        { "stray continuation byte", { 0x80, 'A' }, 8, L"" },
        { "cut at capacity - 1", { 'a', 'b', 'c', 'd', 'e', 'f' }, 4, L"abc" },
    };

    for (const auto& c : cases)
    {
        std::vector<wchar_t> out (c.capacity, L'#');
        const auto length = CTextUtil::UTF8toWChar (c.utf8.data(), static_cast<unsigned int> (c.utf8.size()), out.data(), c.capacity);
        EXPECT_EQ (std::wstring (out.data()), c.expected) << c.what;
        EXPECT_EQ (length, c.expected.size()) << c.what;
        // Looks at the last slot, not just the one behind the text: with one character in a
        // capacity of 8, out[7] must have changed from '#' to zero too.
        EXPECT_EQ (out.back(), L'\0') << c.what << ": always terminated";
    }
}

TEST (TextUtil, WideToUtf8AndUtf16FromATable)
{
    struct Case { const char* what; std::wstring wide; unsigned int capacity; Bytes utf8; Units utf16; };
    // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
    // give 0xDE00. With the terminator that takes three units, or five bytes in UTF-8, so a
    // capacity of 2 yields nothing. In the last row the euro sign would need six bytes in all and
    // is dropped from UTF-8, while four UTF-16 units just fit. A lone surrogate keeps its
    // three-byte form in UTF-8 but becomes U+FFFD in UTF-16.
    const Case cases[] = {
        { "Latin", L"a\u00E9", 8, { 'a', 0xC3, 0xA9 }, { 'a', 0xE9 } },
        { "astral", L"\U0001F600", 8, { 0xF0, 0x9F, 0x98, 0x80 }, { 0xD83D, 0xDE00 } },
        { "pair does not fit beside the terminator", L"\U0001F600", 2, {}, {} },
        { "lone surrogate, lenient", std::wstring (1, static_cast<wchar_t> (0xD800)), 8, { 0xED, 0xA0, 0x80 }, { 0xFFFD } },
        { "above U+10FFFF", std::wstring (1, static_cast<wchar_t> (0x110000)), 8, { 0xEF, 0xBF, 0xBD }, { 0xFFFD } },
        { "character that does not fit is left out whole", L"ab\u20AC", 4, { 'a', 'b' }, { 'a', 'b', 0x20AC } },
    };

    for (const auto& c : cases)
    {
        std::vector<unsigned char> utf8 (c.capacity, 0xEE);
        const auto bytes = CTextUtil::WChartoUTF8 (c.wide.c_str(), utf8.data(), c.capacity);
        // The returned count leaves out the terminator, so it marks the end of the text itself.
        EXPECT_EQ (Bytes (utf8.begin(), utf8.begin() + bytes), c.utf8) << c.what;
        EXPECT_EQ (utf8.back(), 0) << c.what;

        std::vector<unsigned short> utf16 (c.capacity, 0xEEEE);
        const auto units = CTextUtil::WChartoUTF16 (c.wide.c_str(), utf16.data(), c.capacity);
        EXPECT_EQ (Units (utf16.begin(), utf16.begin() + units), c.utf16) << c.what;
        EXPECT_EQ (utf16.back(), 0) << c.what;
    }
}

TEST (TextUtil, Utf16ToWideCombinesPairsAndKeepsLoneSurrogates)
{
    struct Case { const char* what; Units utf16; std::wstring expected; };
    // A high surrogate as the last unit may be half of a pair whose rest has not come, so it is
    // dropped. Followed by a letter it is known to stand alone and is copied as it is.
    const Case cases[] = {
        { "pair", { 0xD83D, 0xDE00 }, L"\U0001F600" },
        { "high surrogate at the end", { 'a', 0xD83D }, L"a" },
        { "lone low surrogate copied", { 0xDC00, 'b' }, std::wstring { static_cast<wchar_t> (0xDC00), L'b' } },
        { "high surrogate before a letter", { 0xD800, 'c' }, std::wstring { static_cast<wchar_t> (0xD800), L'c' } },
    };

    for (const auto& c : cases)
    {
        wchar_t out[8];
        const auto length = CTextUtil::UTF16toWChar (c.utf16.data(), static_cast<unsigned int> (c.utf16.size()), out, 8);
        // Only the returned length is compared, so out needs no starting value.
        EXPECT_EQ (std::wstring (out, length), c.expected) << c.what;
    }

    const unsigned short swapped[] = { 0x1234, 0x00FF };
    unsigned short back[2];
    // The count is in 16-bit units, not bytes; each unit has its two bytes swapped, so 0x1234
    // becomes 0x3412.
    EXPECT_EQ (CTextUtil::UTF16ReverseEndian (swapped, back, 2), 2u);
    EXPECT_EQ (back[0], 0x3412);
    EXPECT_EQ (back[1], 0xFF00);
}

TEST (TextUtil, StandardStringsRoundTrip)
{
    const std::wstring wide = L"Gr\u00FC\u00DFe \U0001F3B8 \u65E5\u672C";
    const std::string utf8 = CTextUtil::ConvertToString (wide);
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, and \x9Fe would be read as one number.
    EXPECT_EQ (utf8, "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xB8 \xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ (CTextUtil::ConvertToWString (utf8), wide);
    EXPECT_EQ (CTextUtil::ConvertToWString ("ok\xC0\x80tail"), L"ok");

    char narrow[16];
    // Each accented letter takes two bytes and the t one, hence 5; the way back counts characters
    // and gives 3.
    EXPECT_EQ (CTextUtil::WChartoChar (L"\u00E9t\u00E9", narrow, 16), 5u);
    wchar_t back[16];
    EXPECT_EQ (CTextUtil::ChartoWChar (narrow, back, 16), 3u);
    EXPECT_EQ (std::wstring (back), L"\u00E9t\u00E9");
}

TEST (ConvertUTF, StrictModeStopsAtIllegalInputAndReportsWhy)
{
    {
        // The converters take their pointers by address and move them: in ends at the first unit
        // not consumed and out behind the last one written. Here the 'a' goes through, so both
        // have moved by one when the surrogate stops the call.
        const UTF32 source[] = { 'a', 0xD800, 'b' };
        const UTF32* in = source;
        UTF16 target[4];
        UTF16* out = target;
        EXPECT_EQ (ConvertUTF32toUTF16 (&in, source + 3, &out, target + 4, strictConversion), sourceIllegal);
        EXPECT_EQ (in, source + 1) << "stops at the surrogate";
        EXPECT_EQ (out, target + 1);
    }
    {
        const UTF32 source[] = { 0x1F600 };
        const UTF32* in = source;
        UTF16 target[1];
        UTF16* out = target;
        // The character needs two UTF-16 units and there is room for one. The call must not write
        // half a pair, so out stays where it was.
        EXPECT_EQ (ConvertUTF32toUTF16 (&in, source + 1, &out, target + 1, lenientConversion), targetExhausted);
        EXPECT_EQ (out, target);
    }
    {
        const UTF16 source[] = { 0xDC00 };
        const UTF16* in = source;
        UTF32 target[2];
        UTF32* out = target;
        EXPECT_EQ (ConvertUTF16toUTF32 (&in, source + 1, &out, target + 2, strictConversion), sourceIllegal);
        in = source;
        // Lenient mode copies the lone low surrogate instead of refusing it. The strict call
        // before left out unmoved, so the result lands in target[0].
        EXPECT_EQ (ConvertUTF16toUTF32 (&in, source + 1, &out, target + 2, lenientConversion), conversionOK);
        EXPECT_EQ (target[0], 0xDC00u);
    }
    {
        const UTF16 source[] = { 'x', 0xD83D };
        const UTF16* in = source;
        UTF32 target[2];
        UTF32* out = target;
        // Even lenient mode does not take a trailing high surrogate as a lone one. A caller can go
        // on from in once more units have arrived.
        EXPECT_EQ (ConvertUTF16toUTF32 (&in, source + 2, &out, target + 2, lenientConversion), sourceExhausted);
        EXPECT_EQ (in, source + 1) << "left before the unfinished pair";
    }
    {
        const UTF32 source[] = { 0xDFFF };
        const UTF32* in = source;
        UTF8 target[4];
        UTF8* out = target;
        // 0xDFFF is the last surrogate value, and strict mode refuses it before a byte is written.
        EXPECT_EQ (ConvertUTF32toUTF8 (&in, source + 1, &out, target + 4, strictConversion), sourceIllegal);
        EXPECT_EQ (out, target);
    }
    {
        const UTF8 source[] = { 0xE2, 0x82, 0xAC };
        const UTF8* in = source;
        UTF32 target[1];
        UTF32* out = target;
        // With two of the three bytes in view the call reports an unfinished source and leaves in
        // at the start, so the next call can read the whole character: 0x2000 + 0x80 + 0x2C is
        // 0x20AC.
        EXPECT_EQ (ConvertUTF8toUTF32 (&in, source + 2, &out, target + 1, strictConversion), sourceExhausted);
        EXPECT_EQ (ConvertUTF8toUTF32 (&in, source + 3, &out, target + 1, strictConversion), conversionOK);
        EXPECT_EQ (target[0], 0x20ACu);
    }
}

TEST (ConvertUTF, LegalSequencesFromATable)
{
    struct Case { Bytes bytes; bool legal; };
    // The cases sit on both sides of each limit. C1 BF would be a longer form of U+007F, while C2
    // 80 is U+0080, the first character that needs two bytes. E0 9F 80 is a longer form of U+07C0,
    // and E0 A0 80 is U+0800. ED 9F BF is U+D7FF, the last before the surrogates, and F4 8F BF BF
    // is U+10FFFF, the last of all.
    const Case cases[] = {
        { { 'A' }, true },        { { 0x80 }, false },             { { 0xC1, 0xBF }, false },
        { { 0xC2, 0x80 }, true }, { { 0xC3, 0x28 }, false },       { { 0xE0, 0x9F, 0x80 }, false },
        { { 0xE0, 0xA0, 0x80 }, true }, { { 0xED, 0xA0, 0x80 }, false }, { { 0xED, 0x9F, 0xBF }, true },
        { { 0xF0, 0x8F, 0x80, 0x80 }, false }, { { 0xF0, 0x90, 0x80, 0x80 }, true },
        { { 0xF4, 0x8F, 0xBF, 0xBF }, true }, { { 0xF4, 0x90, 0x80, 0x80 }, false }, { { 0xF5, 0x80, 0x80, 0x80 }, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isLegalUTF8 (c.bytes.data(), static_cast<int> (c.bytes.size())), c.legal)
            << testing::PrintToString (c.bytes);
}

TEST (TextUtil, Latin1ReplacesWhatItCannotHold)
{
    wchar_t wide[8];
    // With true as last argument the tab and 0x7F also turn into underscores; with false they pass
    // through. The byte 0x85 is replaced in both modes, and 0xE9 is kept in both.
    EXPECT_EQ (CTextUtil::Latin1toWChar ("\tA\xE9\x85\x7F", wide, 8, true), 5u);
    EXPECT_EQ (std::wstring (wide), L"_A\u00E9__");
    CTextUtil::Latin1toWChar ("\tA\xE9\x85\x7F", wide, 8, false);
    EXPECT_EQ (std::wstring (wide), L"\tA\u00E9_\x7F");

    EXPECT_EQ (CTextUtil::Latin1toWChar ("abcdef", wide, 3, false), 2u);
    EXPECT_EQ (std::wstring (wide), L"ab");
    wide[0] = L'#';
    EXPECT_EQ (CTextUtil::Latin1toWChar ("abc", wide, 0, false), 0u);
    EXPECT_EQ (wide[0], L'#') << "a capacity of 0 writes nothing";

    char narrow[8];
    // Only the é and the exclamation mark survive: the euro sign has no Latin-1 code, and 0x85 and
    // the line feed are replaced as control characters.
    EXPECT_EQ (CTextUtil::WChartoLatin1 (L"\u00E9\u20AC\u0085\n!", narrow, 8, true), 5u);
    EXPECT_STREQ (narrow, "\xE9___!");
}

TEST (TextUtil, CopyTextTurnsFixedFieldsIntoTerminatedTexts)
{
    const char field[] = "Riff Title                    "; // 30 bytes, blank padded
    // Thirty bytes for the full field and one for the terminator.
    char title[31];
    // The first flag strips the trailing blanks, which leaves 10 characters; without it the whole
    // field of 30 is kept.
    EXPECT_EQ (CTextUtil::CopyText (title, sizeof (title), field, 30, true, true, 0), 10u);
    EXPECT_STREQ (title, "Riff Title");

    EXPECT_EQ (CTextUtil::CopyText (title, sizeof (title), field, 30, false, true, 0), 30u);

    char small[5];
    // The second flag asks for a terminator, which takes one of the five bytes and leaves room for
    // four letters.
    EXPECT_EQ (CTextUtil::CopyText (small, sizeof (small), field, 30, true, true, 0), 4u);
    EXPECT_STREQ (small, "Riff");

    char padded[6];
    // The source ends after two characters although a width of 4 is given. Bytes 2 and 3 become
    // zero, bytes 4 and 5 get the blank passed as filler, and the result counts just the text.
    EXPECT_EQ (CTextUtil::CopyText (padded, sizeof (padded), "ab", 4, false, false, ' '), 2u);
    EXPECT_EQ (std::string (padded, 6), std::string ("ab\0\0  ", 6)) << "the copied width is zeroed, the rest filled";

    char unterminated[4];
    // Without the terminator flag all four bytes hold text, so this buffer must not be read as a C
    // string.
    EXPECT_EQ (CTextUtil::CopyText (unterminated, sizeof (unterminated), "abcdef", 6, false, false, 0), 4u)
        << "never reads past the destination";
}

TEST (TextUtil, IdentifiersAndCharacterClasses)
{
    char id[5] = { 'x', 'x', 'x', 'x', 'x' };
    // An identifier is four bytes without a terminator. A shorter text is padded with zeros, a
    // longer one is cut, and the fifth byte keeps its x.
    CTextUtil::SetID (id, "ab");
    EXPECT_EQ (std::string (id, 5), std::string ("ab\0\0x", 5));
    CTextUtil::SetID (id, "RIFFX");
    EXPECT_TRUE (CTextUtil::CompID (id, "RIFF"));
    EXPECT_FALSE (CTextUtil::CompID ("RIFF", "RIFX"));
    // The differing letters c and d come after the zero byte and are not compared.
    EXPECT_TRUE (CTextUtil::CompID ("ab\0c", "ab\0d")) << "stops at a zero byte";

    EXPECT_FALSE (CTextUtil::IsNonAsciiIncluded (""));
    EXPECT_FALSE (CTextUtil::IsNonAsciiIncluded ("plain ~ text"));
    // Control characters count as well, so a line feed is reported although it is an ASCII
    // character.
    EXPECT_TRUE (CTextUtil::IsNonAsciiIncluded ("line\nfeed"));
    EXPECT_TRUE (CTextUtil::IsNonAsciiIncluded ("caf\xC3\xA9"));
    EXPECT_TRUE (CTextUtil::IsNonAsciiIncluded (L"caf\u00E9"));
    EXPECT_FALSE (CTextUtil::IsNonAsciiIncluded (L"cafe"));

    wchar_t lower[8];
    // ToLower is given no capacity, so the caller must supply room for the text and its
    // terminator. Accented capitals are lowered too.
    EXPECT_EQ (CTextUtil::ToLower (L"\u00C0BC d", lower), 5u);
    EXPECT_EQ (std::wstring (lower), L"\u00E0bc d");
}

TEST (FileUtil, ExtensionOfTheLastPathComponent)
{
    struct Case { std::wstring path; std::wstring extension; };
    // Only the last dot of the last path component counts. The dot in "Album.v2" belongs to a
    // folder, so Track has no extension, while a name that starts with its only dot, as ".wav"
    // does, is all extension. Case is kept, and a name of 1104 characters yields an empty result.
    const Case cases[] = {
        { L"/Music/Song.MP3", L"MP3" },
        { L"/Music/Album.v2/Track", L"" },
        { L"/Music/.wav", L"wav" },
        { L"archive.tar.gz", L"gz" },
        { L"/Music/Song.", L"" },
        { L"", L"" },
        { L"/Music/" + std::wstring (1100, L'a') + L".wav", L"" }, // longer than a file name may be
    };

    for (const auto& c : cases)
    {
        // FilePathToExtension takes no capacity either, so the buffer has the full kMaxNameLength.
        std::vector<wchar_t> extension (CFileUtil::kMaxNameLength, L'#');
        const auto length = CFileUtil::FilePathToExtension (c.path.c_str(), extension.data());
        // The message shows at most 40 characters of the path, which keeps the overlong case
        // readable.
        EXPECT_EQ (std::wstring (extension.data()), c.extension) << std::string (c.path.begin(), c.path.begin() + std::min<size_t> (c.path.size(), 40));
        EXPECT_EQ (length, c.extension.size());
    }
}

TEST (FileUtil, OpticalVolumesAreToldByFileSystemType)
{
    for (const char* name : { "iso9660", "udf", "cd9660", "cdfs", "cddafs" })
        EXPECT_TRUE (CFileUtil::IsCDRomFileSystemType (name)) << name;
    // The comparison is exact: "UDF" fails on case and "iso" because a mere beginning of a name is
    // not enough.
    for (const char* name : { "ext4", "tmpfs", "UDF", "", "iso" })
        EXPECT_FALSE (CFileUtil::IsCDRomFileSystemType (name)) << name;

    // An empty, null or missing path gives false and no error.
    EXPECT_FALSE (CFileUtil::IsOnCDRomDrive (L""));
    EXPECT_FALSE (CFileUtil::IsOnCDRomDrive (nullptr));
    EXPECT_FALSE (CFileUtil::IsOnCDRomDrive (L"/no/such/folder/here"));
    EXPECT_FALSE (CFileUtil::IsOnCDRomDrive (L"/tmp"));
}

TEST (ImageUtil, SignaturesOfJpegAndPng)
{
    const unsigned char png[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // The first byte is not part of the test: the letters PNG behind it decide, and four bytes are
    // enough to see them.
    const unsigned char otherFirstByte[] = { 'x', 'P', 'N', 'G' };
    EXPECT_TRUE (CImageUtil::IsPNG (png, 8));
    EXPECT_TRUE (CImageUtil::IsPNG (otherFirstByte, 4));
    EXPECT_FALSE (CImageUtil::IsPNG (png, 3));

    // The bytes from index 4 on are zero and still pass, so they do not take part. Ten bytes must
    // be there, and the fourth must be 0xE0 or 0xE1; 0xDB is refused.
    unsigned char jpeg[10] = { 0xFF, 0xD8, 0xFF, 0xE0 };
    EXPECT_TRUE (CImageUtil::IsJPEG (jpeg, 10));
    EXPECT_FALSE (CImageUtil::IsJPEG (jpeg, 9));
    jpeg[3] = 0xE1;
    EXPECT_TRUE (CImageUtil::IsJPEG (jpeg, 10));
    jpeg[3] = 0xDB;
    EXPECT_FALSE (CImageUtil::IsJPEG (jpeg, 10));
    EXPECT_FALSE (CImageUtil::IsJPEG (png, 8));
}

TEST (MacUtil, UserLanguagesComeFromTheEnvironment)
{
    struct Case { const char* language; const char* all; const char* lang; juce::StringArray expected; };
    // LANGUAGE may list several names split by colons and comes first; then LC_ALL is used, or
    // LANG when LC_ALL is not set. The part from "." or "@" on is cut off, so "de_DE@euro" gives
    // "de_DE". The C locale adds nothing, and an empty list falls back to "en".
    const Case cases[] = {
        { nullptr, nullptr, nullptr, { "en" } },
        { nullptr, nullptr, "C.UTF-8", { "en" } },
        { nullptr, nullptr, "ja_JP.UTF-8", { "ja_JP" } },
        { nullptr, "de_DE@euro", "ja_JP.UTF-8", { "de_DE" } },
        { "fr:de_DE", nullptr, "ja_JP.UTF-8", { "fr", "de_DE", "ja_JP" } },
    };

    for (const auto& c : cases)
    {
        // A new object for each row puts the environment back before the next row starts.
        ScopedEnvironment environment;
        // None of the rows sets this variable, so a value from the machine running the test must
        // not get in.
        environment.clear ("LC_MESSAGES");
        c.language != nullptr ? environment.set ("LANGUAGE", c.language) : environment.clear ("LANGUAGE");
        c.all != nullptr ? environment.set ("LC_ALL", c.all) : environment.clear ("LC_ALL");
        c.lang != nullptr ? environment.set ("LANG", c.lang) : environment.clear ("LANG");

        EXPECT_EQ (CMacUtil::GetPreferredLanguages(), c.expected) << c.expected.joinIntoString (",");
    }

    ScopedEnvironment environment;
    environment.set ("LANGUAGE", "ja_JP").clear ("LC_ALL");
    char buffer[3] = { 'x', 'x', 'x' };
    // Three bytes hold two letters and the terminator, so "ja_JP" is cut to "ja".
    CMacUtil::GetUserLanguage (buffer, 3);
    EXPECT_STREQ (buffer, "ja") << "cut to the buffer, terminated";
}

TEST (MacUtil, PlatformStringsConvertThroughUtf8)
{
    EXPECT_EQ (CMacUtil::WCharToNSString (L"Caf\u00E9 \U0001F3B5"), juce::String (juce::CharPointer_UTF8 ("Caf\xC3\xA9 \xF0\x9F\x8E\xB5")));
    EXPECT_EQ (CMacUtil::WCharToNSString (nullptr), juce::String());

    wchar_t buffer[4] = { L'#', L'#', L'#', L'#' };
    // The text has four characters in six UTF-8 bytes. The capacity counts wide characters, so
    // three fit beside the terminator.
    EXPECT_EQ (CMacUtil::NSStringToWChar (juce::String (juce::CharPointer_UTF8 ("\xC3\xA9t\xC3\xA9s")), buffer, 4), 3u);
    EXPECT_EQ (std::wstring (buffer), L"\u00E9t\u00E9");
    EXPECT_EQ (CMacUtil::NSStringToWChar ({}, buffer, 4), 0u);
    // An empty text still writes its terminator over the '#'.
    EXPECT_EQ (buffer[0], L'\0');
}

TEST (TextUtil, IsValidUTF8TakesWellFormedTextOnly)
{
    struct Case { std::string bytes; bool valid; };
    // The length is passed along, so a zero byte inside the text is valid and does not end it. A
    // Latin-1 byte such as E9 on its own, a sequence cut short, longer forms, surrogates, and the
    // five-byte form that starts with F8 are all refused.
    const Case cases[] = {
        { "", true }, { "plain", true }, { "caf\xc3\xa9", true }, { "\xe2\x82\xac", true }, { "\xf0\x9f\x8e\xb8", true },
        { std::string ("a\0b", 3), true },
        { "\xa0", false }, { "\xa0\n", false }, { "caf\xe9", false }, { "\xc3", false }, { "\xe2\x82", false },
        { "\xc0\xaf", false }, { "\xe0\x80\xaf", false }, { "\xed\xa0\x80", false }, { "\xf4\x90\x80\x80", false },
        { "\xf8\x88\x80\x80\x80", false }, { "\xff", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CTextUtil::IsValidUTF8 (c.bytes.data(), c.bytes.size()), c.valid) << c.bytes;
}

// Control captions come from names written without blanks; each word keeps its letters.
TEST (StringAssistance, JoinedNamesInWords)
{
    // A run of capitals stays together, but its last one starts a new word when a small letter
    // follows: "LFOTrigger" splits before the T. A blank also goes between letters and digits, in
    // either order. In "Tre.Boost" the dot stands before the B, so nothing is inserted.
    const std::pair<const char*, const char*> cases[] {
        { "1Octave", "1 Octave" },   { "2Octave", "2 Octave" }, { "LFOTrigger", "LFO Trigger" }, { "PreLPF", "Pre LPF" },
        { "HoldSW", "Hold SW" },     { "Speed1", "Speed 1" },   { "TapTime", "Tap Time" },      { "Drive", "Drive" },
        { "GlowcoreGain", "Glowcore Gain" }, { "LFO", "LFO" },  { "", "" },                     { "Tre.Boost", "Tre.Boost" },
    };
    for (auto [joined, words] : cases)
        EXPECT_EQ (CHVLStringAssistance::wordsOf (joined), juce::String (words)) << joined;
}
