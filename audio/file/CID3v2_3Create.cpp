/*
 * Builds the tag by appending frames to a memory buffer that starts with a ten-byte header. A
 * frame is opened by BeginFrame with a size of zero, filled by the caller, and closed by EndFrame,
 * which goes back to write the frame size and the tag size. The Create functions check their input
 * before BeginFrame, so refused input adds no bytes and returns 0; otherwise the result is the
 * size of the whole frame. Nothing may be appended between BeginFrame and EndFrame except that
 * frame's data, because the size is taken from the buffer's end.
 */
#include "audio/file/CID3v2_3Create.h"

#include "base/CImageUtil.h"
#include "base/CTextUtil.h"

#include <cstring>
#include <cwchar>
#include <string>

// Writes the identifier, version 3, and zero for revision, flags and size. The last four bytes, at
// offset 6, are the tag size that EndFrame fills in.
void CID3v2_3Create::Clear()
{
    CBinaryFileWriteBuffer::Clear();
    const unsigned char header[10] = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0 };
    Write (header, 10);
}

unsigned int CID3v2_3Create::GetBufFilledSize() const
{
    const unsigned int size = CBinaryFileWriteBuffer::GetBufFilledSize();
    return size <= 10 ? 0 : size;
}

// Hands back two positions that EndFrame needs: sizePos, where the four placeholder bytes lie, and
// the return value, where the data begins after the two flag bytes.
unsigned int CID3v2_3Create::BeginFrame (const char* id, unsigned char statusFlags, unsigned int& sizePos)
{
    MoveToEnd();
    Write (id, 4);
    sizePos = Tell();
    WriteData (0, 4);
    const unsigned char flags[2] = { statusFlags, 0 };
    Write (flags, 2);
    return Tell();
}

unsigned int CID3v2_3Create::EndFrame (unsigned int sizePos, unsigned int dataStart)
{
    const unsigned int end = MoveToEnd();
    const unsigned int dataSize = end - dataStart;
    Seek (sizePos);
    WriteData (dataSize, 4);
    // The tag size leaves out the ten-byte header, just as the frame size leaves out the frame's
    // own.
    const unsigned int tagSize = CBinaryFileWriteBuffer::GetBufFilledSize() - 10;
    // Unlike the plain 32-bit frame size, the tag size carries seven bits per byte: 300 becomes 0,
    // 0, 2, 44. That leaves 28 bits for the whole tag.
    const unsigned char syncsafe[4] = { (unsigned char) ((tagSize >> 21) & 0x7F), (unsigned char) ((tagSize >> 14) & 0x7F),
                                        (unsigned char) ((tagSize >> 7) & 0x7F), (unsigned char) (tagSize & 0x7F) };
    Seek (6);
    Write (syncsafe, 4);
    // Returns to the end, since the two patches above left the position inside data already
    // written.
    MoveToEnd();
    return dataSize + 10;
}

// Writes one terminated string: two zero bytes end UTF-16, one ends Latin-1. withMark has no
// effect on Latin-1. Both branches convert through a 512-unit buffer, so a longer text cannot be
// stored whole.
void CID3v2_3Create::WriteText (const wchar_t* text, bool utf16, bool withMark)
{
    if (utf16)
    {
        unsigned short units[512] = {};
        const unsigned int count = CTextUtil::WChartoUTF16 (text, units, 512);
        if (withMark)
        {
            // This byte order mark announces little-endian units, so the units below bypass
            // WriteData, which is big-endian in this class.
            const unsigned char mark[2] = { 0xFF, 0xFE };
            Write (mark, 2);
        }
        for (unsigned int i = 0; i < count; ++i)
            WriteDataLittleEndian (units[i], 2);
        WriteDataLittleEndian (0, 2);
    }
    else
    {
        char latin1[512] = {};
        const unsigned int length = CTextUtil::WChartoLatin1 (text, latin1, 512, true);
        Write (latin1, length);
        WriteData (0, 1);
    }
}

unsigned int CID3v2_3Create::CreateStandardTextFrame (const wchar_t* text, const char* id)
{
    MoveToEnd();
    if (text == nullptr || *text == 0)
        return 0;
    const bool utf16 = CTextUtil::IsNonAsciiIncluded (text);
    unsigned int sizePos = 0;
    const unsigned int dataStart = BeginFrame (id, 0, sizePos);
    WriteData (utf16 ? 1 : 0, 1);
    WriteText (text, utf16, true);
    return EndFrame (sizePos, dataStart);
}

unsigned int CID3v2_3Create::CreateTextFrameWithDescription (const wchar_t* value, const char* id,
                                                             const wchar_t* description, unsigned char statusFlags)
{
    MoveToEnd();
    if (value == nullptr || *value == 0)
        return 0;
    if (description == nullptr)
        description = L"";
    // One encoding byte covers both strings, so a non-ASCII character in either one moves both to
    // UTF-16.
    const bool utf16 = CTextUtil::IsNonAsciiIncluded (value) || CTextUtil::IsNonAsciiIncluded (description);
    unsigned int sizePos = 0;
    const unsigned int dataStart = BeginFrame (id, statusFlags, sizePos);
    WriteData (utf16 ? 1 : 0, 1);
    WriteText (description, utf16, true);
    WriteText (value, utf16, false);
    return EndFrame (sizePos, dataStart);
}

unsigned int CID3v2_3Create::CreateURLLinkFrame (const wchar_t* text, const char* id)
{
    MoveToEnd();
    // A URL frame has no encoding byte to announce UTF-16, so text beyond ASCII is refused.
    if (text == nullptr || *text == 0 || CTextUtil::IsNonAsciiIncluded (text))
        return 0;
    unsigned int sizePos = 0;
    const unsigned int dataStart = BeginFrame (id, 0, sizePos);
    WriteText (text, false, false);
    return EndFrame (sizePos, dataStart);
}

unsigned int CID3v2_3Create::CreateAttachedPictureFrame (const unsigned char* bytes, unsigned int size, int pictureType)
{
    MoveToEnd();
    if (bytes == nullptr || size == 0)
        return 0;
    // The MIME type comes from the bytes themselves; data that is neither JPEG nor PNG adds no
    // frame.
    const char* mime = nullptr;
    if (CImageUtil::IsJPEG (bytes, size))
        mime = "image/jpeg";
    else if (CImageUtil::IsPNG (bytes, size))
        mime = "image/png";
    if (mime == nullptr)
        return 0;
    unsigned int sizePos = 0;
    const unsigned int dataStart = BeginFrame ("APIC", 0, sizePos);
    WriteData (0, 1);
    // The added 1 includes the terminator. For a JPEG of 1000 bytes the data is 1 + 11 + 1 + 1 +
    // 1000 = 1014 bytes and the result 1024.
    Write (mime, (unsigned int) std::strlen (mime) + 1);
    WriteData (pictureType, 1);
    WriteData (0, 1);
    Write (bytes, size);
    return EndFrame (sizePos, dataStart);
}

// Expects "yyyy-MM-dd" and splits it by position: "2024-03-15" gives TYER "2024" and TDAT "1503",
// day before month. With four to nine characters only the year is written. The result is the sum
// of both frames.
unsigned int CID3v2_3Create::SetRecDateFormatted (const wchar_t* date)
{
    if (date == nullptr)
        return 0;
    const std::wstring text (date);
    unsigned int added = 0;
    if (text.size() > 3)
        added += CreateStandardTextFrame (text.substr (0, 4).c_str(), "TYER");
    if (text.size() > 9)
        added += CreateStandardTextFrame ((text.substr (8, 2) + text.substr (5, 2)).c_str(), "TDAT");
    return added;
}

// Keeps hours and minutes by position: "14:30:59" gives "1430". Fewer than five characters add
// nothing.
unsigned int CID3v2_3Create::SetRecTimeFormatted (const wchar_t* time)
{
    if (time == nullptr)
        return 0;
    const std::wstring text (time);
    if (text.size() <= 4)
        return 0;
    return CreateStandardTextFrame ((text.substr (0, 2) + text.substr (3, 2)).c_str(), "TIME");
}
