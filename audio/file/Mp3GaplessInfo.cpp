/*
 * Computes the playable length of an MP3 from its first frame without decoding audio. It steps
 * over leading ID3v2 tags, looks for a plausible Layer III header in the next 16384 bytes, and
 * reads the frame count and trimming values stored behind it.
 */
#include "audio/file/Mp3GaplessInfo.h"

#include "audio/file/CBinaryFile64.h"
#include "audio/file/CID3v2Read.h"
#include "base/CDataUtil.h"

#include <cstring>
#include <vector>

bool ReadMp3GaplessLength (const std::wstring& path, long long& frames)
{
    CBinaryFile64 file (false);
    if (file.Open (path.c_str()) < 0)
        return false;
    long long start = 0;
    // Leading ID3v2 tags, one after the other.
    for (int i = 0; i < 4; ++i)
    {
        unsigned char header[10] = {};
        file.Seek (start, 0);
        if (file.Read (header, 10) != 10 || std::memcmp (header, "ID3", 3) != 0)
            break;
        // The size has four bytes of 7 bits and leaves out the 10-byte header and the optional
        // footer, flagged by 0x10. Size bytes 0, 0, 2, 1 mean 2 x 128 + 1 = 257, so start moves by
        // 267.
        start += 10 + CID3v2Read::DecodeSize4x7bit (header + 6) + ((header[5] & 0x10) != 0 ? 10 : 0);
    }
    std::vector<unsigned char> bytes (16384, 0);
    file.Seek (start, 0);
    const unsigned int n = file.Read (bytes.data(), (unsigned int) bytes.size());
    for (unsigned int pos = 0; pos + 4 <= n; ++pos)
    {
        const unsigned char* h = bytes.data() + pos;
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
            continue;
        const int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int layer = (h[1] >> 1) & 3;    // 1 layer III
        const int bitrateIndex = h[2] >> 4;
        const int rateIndex = (h[2] >> 2) & 3;
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            continue;
        const bool mono = (h[3] >> 6) == 3;
        const unsigned int sideInfo = version == 3 ? (mono ? 17u : 32u) : (mono ? 9u : 17u);
        const unsigned int tag = pos + 4 + sideInfo;
        // 120 is the largest offset computed below (12 + 4 + 100 + 4), and 24 covers the reads up
        // to lame[23].
        if (tag + 120 + 24 > n)
            return false;
        const unsigned char* x = bytes.data() + tag;
        if (std::memcmp (x, "Xing", 4) != 0 && std::memcmp (x, "Info", 4) != 0)
            return false; // the first frame is audio: no header
        const auto flags = (unsigned int) CDataUtil::BigEndian (x + 4, 4);
        if ((flags & 1) == 0)
            return false;
        const auto count = (long long) CDataUtil::BigEndian (x + 8, 4);
        unsigned int offset = 12 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
        if (tag + offset + 24 > n)
            return false;
        const unsigned char* lame = x + offset;
        const long long samplesPerFrame = version == 3 ? 1152 : 576;
        long long delay = 0, padding = 0;
        if (std::memcmp (lame, "LAME", 4) == 0 || std::memcmp (lame, "Lavc", 4) == 0 || std::memcmp (lame, "Lavf", 4) == 0)
        {
            // Two 12-bit numbers share three bytes: 0x24 0x03 0xE8 gives a delay of 0x240 = 576
            // and a padding of 0x3E8 = 1000. With 1000 MPEG-1 frames the result is 1152000 - 576 -
            // 1000 = 1150424.
            delay = ((long long) lame[21] << 4) | (lame[22] >> 4);
            padding = ((long long) (lame[22] & 0x0F) << 8) | lame[23];
        }
        frames = count * samplesPerFrame - delay - padding;
        return frames > 0;
    }
    return false;
}
