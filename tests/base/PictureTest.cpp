/*
 * Checks that picture sizes are read from the headers alone and that decoding refuses oversized,
 * damaged or empty input with a null image. Good pictures are encoded in memory by encode, while
 * pngHeader builds bare headers that claim a size without carrying pixels. The tests go from
 * reading headers, through the size limits and systematic damage, to comparing decoded pixels with
 * those that were drawn.
 */
#include "base/CImageUtil.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock encode (juce::ImageFileFormat& format, int width, int height)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics (image).fillAll (juce::Colours::orange);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (format.writeImageToStream (image, out));
    return out.getMemoryBlock();
}

// A PNG signature and header chunk that announce a size; nothing follows.
juce::MemoryBlock pngHeader (juce::uint32 width, juce::uint32 height)
{
    juce::MemoryOutputStream out;
    out.write ("\x89PNG\r\n\x1a\n", 8);
    // The chunk length: 4 bytes of width, 4 of height and the 5 bytes that follow them.
    out.writeIntBigEndian (13);
    out.write ("IHDR", 4);
    // The cast keeps the bit pattern, so a width of 0x80000000 reaches the header unchanged.
    out.writeIntBigEndian ((int) width);
    out.writeIntBigEndian ((int) height);
    // The length is passed explicitly because the string contains zero bytes.
    out.write ("\x08\x06\x00\x00\x00", 5);
    out.writeIntBigEndian (0); // checksum, wrong on purpose: the decoder never gets this far
    return out.getMemoryBlock();
}
} // namespace

TEST (Picture, DimensionsAreReadFromTheHeaders)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    struct Case { juce::MemoryBlock bytes; bool read; int width, height; };
    const auto smallPng = encode (png, 30, 20);
    const auto smallJpeg = encode (jpeg, 33, 17);
    // The PNG cut to 20 bytes still has its signature, chunk length, type and width, but no
    // height. The GIF stores its size as 16-bit little-endian numbers, so 10 00 and 08 00 mean 16
    // by 8. A PNG width of 0x80000000 does not fit a signed int and must be refused.
    const Case cases[] = {
        { smallPng, true, 30, 20 },
        { smallJpeg, true, 33, 17 },
        { pngHeader (20000, 20000), true, 20000, 20000 },
        { pngHeader (0x80000000u, 1), false, 0, 0 },
        { juce::MemoryBlock (smallPng.getData(), 20), false, 0, 0 },     // cut inside the header
        { juce::MemoryBlock (smallJpeg.getData(), 30), false, 0, 0 },    // cut before the frame header
        { juce::MemoryBlock ("GIF89a\x10\x00\x08\x00", 10), true, 16, 8 },
        { juce::MemoryBlock ("BM not a picture", 16), false, 0, 0 },
        { juce::MemoryBlock(), false, 0, 0 },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        int width = -1, height = -1;
        const auto& c = cases[i];
        EXPECT_EQ (CImageUtil::GetDimensions (c.bytes.getData(), c.bytes.getSize(), width, height), c.read) << i;
        // The size is compared only after a successful read; what a failed call leaves in the two
        // variables is not laid down here.
        if (c.read)
        {
            EXPECT_EQ (width, c.width) << i;
            EXPECT_EQ (height, c.height) << i;
        }
    }
}

TEST (Picture, OnlyPicturesWithinTheLimitAreDecoded)
{
    juce::PNGImageFormat png;
    // A height of 2 keeps the strips small in memory, so the side limit can be tested at its exact
    // value and one pixel beyond it.
    const auto atLimit = encode (png, CImageUtil::kMaxPictureSide, 2);
    const auto overLimit = encode (png, CImageUtil::kMaxPictureSide + 1, 2);
    EXPECT_EQ (CImageUtil::DecodePicture (atLimit.getData(), atLimit.getSize()).getWidth(), CImageUtil::kMaxPictureSide);
    EXPECT_FALSE (CImageUtil::DecodePicture (overLimit.getData(), overLimit.getSize()).isValid());
    // A long strip of the bundle may pass a wider side, never more pixels than the square.
    EXPECT_TRUE (CImageUtil::DecodePicture (overLimit.getData(), overLimit.getSize(), CImageUtil::kMaxResourceSide).isValid());
    // Each side is just within the wider limit, but together they make more pixels than the square
    // of kMaxPictureSide.
    const auto huge = pngHeader (CImageUtil::kMaxResourceSide, CImageUtil::kMaxResourceSide);
    EXPECT_FALSE (CImageUtil::DecodePicture (huge.getData(), huge.getSize(), CImageUtil::kMaxResourceSide).isValid());

    // Announced 20 000 x 20 000: refused before any pixel is allocated; a broken body gives null.
    const auto bomb = pngHeader (20000, 20000);
    EXPECT_FALSE (CImageUtil::DecodePicture (bomb.getData(), bomb.getSize()).isValid());
    // 64 by 64 is well within the limits, so this refusal must come from the absent pixel data.
    const auto broken = pngHeader (64, 64);
    EXPECT_FALSE (CImageUtil::DecodePicture (broken.getData(), broken.getSize()).isValid());
    EXPECT_FALSE (CImageUtil::DecodePicture (nullptr, 0).isValid());
}

TEST (Picture, DamagedPicturesGiveANullImageOrAPictureNeverACrash)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    // The casts give both pointers the same type, which a braced list in a range-for needs.
    for (auto* format : { static_cast<juce::ImageFileFormat*> (&png), static_cast<juce::ImageFileFormat*> (&jpeg) })
    {
        const auto good = encode (*format, 30, 20);
        // The undamaged picture must decode first, or the null images below would prove nothing.
        ASSERT_EQ (CImageUtil::DecodePicture (good.getData(), good.getSize()).getWidth(), 30);
        for (size_t at = 0; at < good.getSize(); at += 3)
        {
            // For each tested offset, one copy has that byte changed and another ends just before
            // it. Offset 0 with a cut gives an empty block.
            for (const auto cut : { false, true })
            {
                juce::MemoryBlock bad (good);
                if (cut)
                    bad.setSize (at);
                else
                    static_cast<unsigned char*> (bad.getData())[at] ^= 0x5a;
                const auto image = CImageUtil::DecodePicture (bad.getData(), bad.getSize());
                // Some damage still leaves a readable picture, so both outcomes pass, but a
                // changed size field must not get past the limit.
                if (image.isValid())
                {
                    EXPECT_LE (image.getWidth(), CImageUtil::kMaxPictureSide);
                    EXPECT_LE (image.getHeight(), CImageUtil::kMaxPictureSide);
                }
            }
        }
    }
}

TEST (Picture, DecodedPixelsMatchTheOriginal)
{
    // The image starts out cleared, so pixels that are not set, such as (3, 1), must come back
    // fully transparent.
    juce::Image image (juce::Image::ARGB, 4, 2, true);
    image.setPixelAt (0, 0, juce::Colour (0xffff0000));
    image.setPixelAt (1, 0, juce::Colour (0x8000ff00));
    image.setPixelAt (2, 1, juce::Colour (0xff0000ff));
    juce::MemoryOutputStream out;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    const auto decoded = CImageUtil::DecodePicture (out.getData(), out.getDataSize());
    ASSERT_TRUE (decoded.isValid());
    EXPECT_TRUE (decoded.hasAlphaChannel());
    EXPECT_EQ (decoded.getPixelAt (0, 0), juce::Colour (0xffff0000));
    EXPECT_EQ (decoded.getPixelAt (1, 0).getAlpha(), 0x80);
    EXPECT_NEAR (decoded.getPixelAt (1, 0).getGreen(), 0xff, 5); // premultiplied twice on the way
    EXPECT_EQ (decoded.getPixelAt (2, 1), juce::Colour (0xff0000ff));
    EXPECT_EQ (decoded.getPixelAt (3, 1).getAlpha(), 0);

    // JPEG is lossy, so this half uses a flat colour at top quality, reads a pixel away from the
    // edges and allows each channel to be off by 3.
    juce::Image solid (juce::Image::RGB, 16, 16, true);
    juce::Graphics (solid).fillAll (juce::Colour (0xff3080c0));
    juce::MemoryOutputStream jpegOut;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (1.0f);
    ASSERT_TRUE (jpeg.writeImageToStream (solid, jpegOut));
    const auto fromJpeg = CImageUtil::DecodePicture (jpegOut.getData(), jpegOut.getDataSize());
    ASSERT_TRUE (fromJpeg.isValid());
    const auto pixel = fromJpeg.getPixelAt (8, 8);
    EXPECT_NEAR (pixel.getRed(), 0x30, 3);
    EXPECT_NEAR (pixel.getGreen(), 0x80, 3);
    EXPECT_NEAR (pixel.getBlue(), 0xc0, 3);
}
