#pragma once

#include "audio/file/CID3v2_3Read.h"

#include <cstddef>

// ID3v2.4 reader: syncsafe frame sizes, the recording time in one "TDRC" frame.
class CID3v2_4Read : public CID3v2_3Read
{
public:
    unsigned int ReadRecDateFormatted (wchar_t* dst, unsigned int capacity) override;
    unsigned int ReadRecTimeFormatted (wchar_t* dst, unsigned int capacity) override;

protected:
    bool SkipExtendedHeader() override;
    unsigned int ReadFrameSize (const unsigned char* bytes) const override { return DecodeSize4x7bit (bytes); }

private:
    // Characters of the "yyyy-MM-ddTHH:mm:ss" timestamp, taken when it is longer than `after`.
    struct StampPart
    {
        size_t after, to, from, count;
    };
    unsigned int ReadTimestampFormatted (const wchar_t* blank, const StampPart (&parts)[3], wchar_t* dst, unsigned int capacity);
};
