#pragma once

// Image formats told by their signatures. Re-entrant; any thread.
class CImageUtil
{
public:
    static bool IsJPEG (const unsigned char* data, unsigned int size) noexcept;
    static bool IsPNG (const unsigned char* data, unsigned int size) noexcept;
};
