#include "base/CImageUtil.h"

bool CImageUtil::IsJPEG (const unsigned char* data, unsigned int size) noexcept
{
    // JFIF (0xE0) or Exif (0xE1) application marker right after the start of image.
    return data != nullptr && size >= 10 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF
        && (data[3] == 0xE0 || data[3] == 0xE1);
}

bool CImageUtil::IsPNG (const unsigned char* data, unsigned int size) noexcept
{
    return data != nullptr && size >= 4 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}
