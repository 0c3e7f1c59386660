/*
 * Adapts the inherited frame lookup to the layout of version 2.3 and adds publisher, ISRC and web
 * link fields. The base asks FrameID for the identifier and walks the tag through ReadFrameHeader,
 * so these two overrides carry most of the difference. Web links get a path of their own because
 * their data has no leading encoding byte.
 */
#include "audio/file/CID3v2_3Read.h"

#include "base/CDataUtil.h"
#include "base/CTextUtil.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace
{
// Indexed by FrameKind without a range check: one entry per kind, in the order of the enum.
const char* const kFrameIDs23[] = {
    "TALB", "TPE2", "TIT2", "TPE1", "TCOM", "TXXX", "TSSE", "TENC", "TBPM", "TIT1", "TRCK", "TPOS", "TCMP",
    "USLT", "TSOP", "TSOA", "TSO2", "TSOT", "TSOC", "TCON", "TYER", "TDAT", "TIME", "APIC",
};
} // namespace

const char* CID3v2_3Read::FrameID (FrameKind kind) const
{
    return kFrameIDs23[kind];
}

unsigned int CID3v2_3Read::ReadFrameSize (const unsigned char* b) const
{
    return (unsigned int) CDataUtil::BigEndian (b, 4);
}

bool CID3v2_3Read::ReadFrameHeader (FrameHeader& header)
{
    // Ten bytes: four of identifier, four of size, two of flags. A short read ends with false.
    unsigned char bytes[10] = {};
    if (Read (bytes, 10) != 10)
        return false;
    std::memset (header.id, 0, sizeof (header.id));
    std::memcpy (header.id, bytes, 4);
    header.size = ReadFrameSize (bytes + 4);
    header.statusFlags = bytes[8];
    header.formatFlags = bytes[9];
    header.dataStart = Tell();
    // Any extra header fields of compressed or encrypted frames count in the frame size.
    header.next = header.dataStart + header.size;
    // A size that overshoots the tag still gives its true next, while the readable part stops at
    // the area's end.
    header.end = std::min (header.next, m_llAreaEnd);
    return true;
}

bool CID3v2_3Read::SkipExtendedHeader()
{
    if ((m_nFlags & 0x40) == 0)
        return true;
    // This size does not count its own four bytes, and the read has already passed them: a value
    // of 6 skips ten bytes in all.
    const long long size = (long long) ReadDataBigEndian (4);
    Seek (std::min (Tell() + size, m_llAreaEnd), 0);
    return true;
}

unsigned int CID3v2_3Read::ReadRecYear (wchar_t* dst, unsigned int capacity)
{
    const unsigned int n = ReadStandardTextFrame (dst, capacity, "TYER");
    // Falls back to the timestamp frame of version 2.4 when a tag has no "TYER".
    return n != 0 ? n : ReadStandardTextFrame (dst, capacity, "TDRC");
}

unsigned int CID3v2_3Read::ReadPublisher (wchar_t* d, unsigned int c) { return ReadStandardTextFrame (d, c, "TPUB"); }
unsigned int CID3v2_3Read::ReadISRC (wchar_t* d, unsigned int c) { return ReadStandardTextFrame (d, c, "TSRC"); }
unsigned int CID3v2_3Read::ReadAudioFileOfficialWebsite (wchar_t* d, unsigned int c) { return ReadURLLinkFrame (d, c, "WOAF"); }
unsigned int CID3v2_3Read::ReadArtistOfficialWebsite (wchar_t* d, unsigned int c) { return ReadURLLinkFrame (d, c, "WOAR"); }
unsigned int CID3v2_3Read::ReadPublisherOfficialWebsite (wchar_t* d, unsigned int c) { return ReadURLLinkFrame (d, c, "WPUB"); }

unsigned int CID3v2_3Read::ReadURLLinkFrame (wchar_t* dst, unsigned int capacity, const char* id)
{
    // Cleared before the lookup, so the early returns leave an empty string.
    if (dst != nullptr && capacity > 0)
        std::wmemset (dst, 0, capacity);
    if (! FindFrame (id, true))
        return 0;
    FrameHeader header;
    // Any format flag means the data may not begin with plain text, so the frame counts as absent.
    if (! ReadFrameHeader (header) || header.formatFlags != 0)
        return 0;
    unsigned char buffer[1024] = {};
    // The data start can lie beyond the clamped end, hence the floor of zero. At most 1023 bytes
    // are read, which keeps a zero at the end of the buffer.
    const long long left = std::max (0LL, header.end - Tell());
    const unsigned int n = Read (buffer, (unsigned int) std::min (left, 1023LL));
    return DecodeText (buffer, n, 0, true, dst, capacity);
}
