#include "base/CImageUtil.h"

#include "base/CDataUtil.h"

#include <png.h>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>

#include <jpeglib.h>

namespace
{
int be (const unsigned char* p, int n) noexcept
{
    return (int) CDataUtil::BigEndian (p, n);
}

bool pngDimensions (const unsigned char* d, size_t size, int& width, int& height) noexcept
{
    // The signature, then the IHDR chunk: length, "IHDR", width and height (big-endian).
    static const unsigned char signature[] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    if (size < 24 || std::memcmp (d, signature, sizeof (signature)) != 0 || std::memcmp (d + 12, "IHDR", 4) != 0)
        return false;
    const auto w = CDataUtil::BigEndian (d + 16, 4), h = CDataUtil::BigEndian (d + 20, 4);
    if (w > 0x7fffffff || h > 0x7fffffff)
        return false;
    width = (int) w;
    height = (int) h;
    return true;
}

bool jpegDimensions (const unsigned char* d, size_t size, int& width, int& height) noexcept
{
    if (size < 4 || d[0] != 0xff || d[1] != 0xd8)
        return false;
    // Walk the marker segments up to the first start-of-frame (C0-CF but C4, C8 and CC).
    size_t at = 2;
    while (at + 4 <= size)
    {
        if (d[at] != 0xff)
            return false;
        const unsigned char marker = d[at + 1];
        if (marker == 0xff) // fill byte
        {
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
        {
            at += 2; // no length
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) // end of image, or entropy-coded data before any frame
            return false;
        const int length = be (d + at + 2, 2);
        if (length < 2)
            return false;
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame)
        {
            if (length < 7 || at + 9 > size)
                return false;
            height = be (d + at + 5, 2);
            width = be (d + at + 7, 2);
            return true;
        }
        at += 2 + (size_t) length;
    }
    return false;
}

// libpng's simplified reader, which handles its own errors. (JUCE 7.0.5's PNG loader returns from
// libpng's error callback instead of jumping out, and crashes on a damaged file.)
juce::Image decodePng (const void* data, size_t size)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (! png_image_begin_read_from_memory (&png, data, size))
        return {};

    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_BGRA; // JUCE's ARGB pixel as it lies in memory, before premultiplying
    const int width = (int) png.width, height = (int) png.height;
    juce::HeapBlock<juce::uint8> pixels ((size_t) width * (size_t) height * 4);
    if (pixels == nullptr || ! png_image_finish_read (&png, nullptr, pixels.get(), 0, nullptr))
    {
        png_image_free (&png);
        return {};
    }

    juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* from = pixels.get() + (size_t) y * (size_t) width * 4;
        auto* to = bitmap.getLinePointer (y);
        for (int x = 0; x < width; ++x, from += 4, to += bitmap.pixelStride)
        {
            if (alpha)
            {
                juce::PixelARGB pixel (from[3], from[2], from[1], from[0]);
                pixel.premultiply();
                *reinterpret_cast<juce::PixelARGB*> (to) = pixel;
            }
            else
                reinterpret_cast<juce::PixelRGB*> (to)->setARGB (0xff, from[2], from[1], from[0]);
        }
    }
    return image;
}

// libjpeg with an error handler that jumps out. (JUCE's handler returns from a fatal error,
// which libjpeg does not allow for.)
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail (j_common_ptr info)
{
    std::longjmp (reinterpret_cast<JpegError*> (info->err)->jump, 1);
}

void jpegQuiet (j_common_ptr) {}

// What the jump out of libjpeg must not touch: it lives in the caller's frame.
struct JpegPixels
{
    int width = 0, height = 0;
    juce::HeapBlock<juce::uint8> bgr;
};

// No object with a destructor lives in this frame across the jump.
bool readJpeg (const void* data, size_t size, int maxSide, JpegPixels& out)
{
    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error (&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.output_message = jpegQuiet;
    if (setjmp (error.jump) != 0)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    jpeg_create_decompress (&info);
    jpeg_mem_src (&info, static_cast<const unsigned char*> (data), (unsigned long) size);
    jpeg_read_header (&info, TRUE);
    info.out_color_space = JCS_EXT_BGR; // JUCE's RGB pixel as it lies in memory
    jpeg_start_decompress (&info);
    out.width = (int) info.output_width;
    out.height = (int) info.output_height;
    if (out.width > maxSide || out.height > maxSide)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }
    out.bgr.malloc ((size_t) out.width * (size_t) out.height * 3);
    if (info.output_components != 3 || out.bgr == nullptr)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW line = out.bgr.get() + (size_t) info.output_scanline * (size_t) out.width * 3;
        jpeg_read_scanlines (&info, &line, 1);
    }
    jpeg_finish_decompress (&info);
    jpeg_destroy_decompress (&info);
    return true;
}

juce::Image decodeJpeg (const void* data, size_t size, int maxSide)
{
    JpegPixels pixels;
    if (! readJpeg (data, size, maxSide, pixels) || pixels.width <= 0 || pixels.height <= 0 || pixels.width > maxSide
        || pixels.height > maxSide)
        return {};

    juce::Image image (juce::Image::RGB, pixels.width, pixels.height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* from = pixels.bgr.get() + (size_t) y * (size_t) pixels.width * 3;
        auto* to = bitmap.getLinePointer (y);
        for (int x = 0; x < pixels.width; ++x, to += bitmap.pixelStride)
            std::memcpy (to, from + x * 3, 3);
    }
    return image;
}

bool gifDimensions (const unsigned char* d, size_t size, int& width, int& height) noexcept
{
    if (size < 10 || (std::memcmp (d, "GIF87a", 6) != 0 && std::memcmp (d, "GIF89a", 6) != 0))
        return false;
    width = (int) CDataUtil::LittleEndian (d + 6, 2);
    height = (int) CDataUtil::LittleEndian (d + 8, 2);
    return true;
}
} // namespace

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

bool CImageUtil::GetDimensions (const void* data, size_t size, int& width, int& height) noexcept
{
    width = height = 0;
    if (data == nullptr)
        return false;
    const auto* d = static_cast<const unsigned char*> (data);
    return pngDimensions (d, size, width, height) || jpegDimensions (d, size, width, height)
           || gifDimensions (d, size, width, height);
}

juce::Image CImageUtil::DecodePicture (const void* data, size_t size, int maxSide)
{
    int width = 0, height = 0;
    if (! GetDimensions (data, size, width, height) || width <= 0 || height <= 0 || width > maxSide || height > maxSide
        || (long long) width * height > (long long) kMaxPictureSide * kMaxPictureSide)
        return {};

    const auto* d = static_cast<const unsigned char*> (data);
    juce::Image image;
    if (d[0] == 0x89)
        image = decodePng (data, size);
    else if (d[0] == 0xff)
        image = decodeJpeg (data, size, maxSide);
    else
    {
        juce::MemoryInputStream stream (data, size, false);
        juce::GIFImageFormat gif;
        if (gif.canUnderstand (stream))
        {
            stream.setPosition (0);
            image = gif.decodeImage (stream);
        }
    }
    // The decoder must agree with the header it was judged by.
    if (! image.isValid() || image.getWidth() > maxSide || image.getHeight() > maxSide)
        return {};
    return image;
}
