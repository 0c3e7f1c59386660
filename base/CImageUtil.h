#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// Image formats told by their signatures, and pictures from outside decoded only once their size is
// known to be sane. Re-entrant; any thread.
class CImageUtil
{
public:
    static bool IsJPEG (const unsigned char* data, unsigned int size) noexcept;
    static bool IsPNG (const unsigned char* data, unsigned int size) noexcept;

    // The largest side a picture from a file or a tag may have: 4096 x 4096 pixels take 64 MB
    // decoded, where a 550 KB PNG can announce 20 000 x 20 000 (1.6 GB). No picture, not even one
    // of the bundle's long strips, may have more pixels than that square.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr int kMaxResourceSide = 16384;

    // Width and height as a PNG's header, a JPEG's frame header or a GIF's screen descriptor states
    // them, read without decoding; false when the bytes are none of those or end too early.
    static bool GetDimensions (const void* data, size_t size, int& width, int& height) noexcept;

    // The decoded picture, or a null image when its dimensions cannot be read, either side is above
    // maxSide, it has more pixels than kMaxPictureSide squared, or decoding fails.
    static juce::Image DecodePicture (const void* data, size_t size, int maxSide = kMaxPictureSide);
};
