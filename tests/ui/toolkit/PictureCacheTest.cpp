/*
 * Tests a cache that hands out pictures knowing only their header, decodes them when their pixels
 * are first needed, and shares those pixels among the pictures of one key. Files plays the part of
 * the disk: it gives the cache the first bytes of a PNG and a loader for the whole, and its read
 * counts reveal each decode. Most tests make a picture, draw it through drawnColour to force the
 * decode, then compare the read counts and the cache's byte total. The last test goes through the
 * shared cache and the resource bundle instead.
 */
#include "ui/toolkit/CRFPictureCache.h"
#include "ui/toolkit/RFPicture.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
juce::MemoryBlock pngOf (int w, int h, juce::Colour colour, bool alpha = true)
{
    juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, w, h, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Picture files in memory, counting how often each is read whole (each read is one decode).
struct Files
{
    std::map<juce::String, juce::MemoryBlock> data;
    std::map<juce::String, int> reads;

    // Passes at most 64 bytes as the header, fewer when the file is shorter. The loader captures
    // this object by pointer, so Files has to be alive whenever one of its pictures may still be
    // decoded.
    juce::Image make (CRFPictureCache& cache, const juce::String& name)
    {
        const auto& bytes = data[name];
        return cache.Make (name, bytes.getData(), juce::jmin ((size_t) 64, bytes.getSize()),
                           [this, name] {
                               ++reads[name];
                               return data[name];
                           },
                           4096);
    }
};

// Drawing is what makes the cache decode, so some tests call this for its effect alone. The canvas
// starts transparent, so a picture that draws nothing yields alpha 0.
juce::Colour drawnColour (const juce::Image& picture)
{
    juce::Image canvas (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (canvas);
    g.drawImageAt (picture, 0, 0);
    return canvas.getPixelAt (picture.getWidth() / 2, picture.getHeight() / 2);
}

// That is 40000 bytes, so a bound of 3 * kBytes100 has room for exactly three such pictures.
constexpr size_t kBytes100 = 100 * 100 * 4; // one decoded 100 x 100 ARGB picture
} // namespace

TEST (PictureCache, APictureIsDecodedWhenFirstDrawnAndSharedByItsKey)
{
    CRFPictureCache cache (10 * kBytes100);
    Files files;
    files.data["Red"] = pngOf (100, 100, juce::Colours::red);

    auto picture = files.make (cache, "Red");
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (100, 100));
    EXPECT_TRUE (picture.hasAlphaChannel());
    EXPECT_EQ (files.reads["Red"], 0); // known from its header alone
    EXPECT_EQ (cache.GetDecodedBytes(), 0u);

    EXPECT_EQ (drawnColour (picture), juce::Colours::red);
    EXPECT_EQ (files.reads["Red"], 1);
    EXPECT_EQ (cache.GetDecodedBytes(), kBytes100);

    // A second picture of the same key and a copy draw from the same pixels.
    auto again = files.make (cache, "Red");
    auto copy = picture;
    EXPECT_EQ (drawnColour (again), juce::Colours::red);
    EXPECT_EQ (copy.getPixelAt (3, 3), juce::Colours::red);
    EXPECT_EQ (files.reads["Red"], 1);
    EXPECT_EQ (cache.GetNumDecoded(), 1);
}

TEST (PictureCache, StaysWithinItsBoundAndDropsWhatNoViewHolds)
{
    CRFPictureCache cache (3 * kBytes100);
    Files files;
    std::vector<juce::Image> held;
    // All six pictures stay held, so only the bound can push pixels out. After the loop P3, P4 and
    // P5 are decoded, while P0 to P2 are still valid pictures without pixels.
    for (int i = 0; i < 6; ++i)
    {
        const juce::String name ("P" + juce::String (i));
        files.data[name] = pngOf (100, 100, juce::Colour::fromHSV ((float) i / 6.0f, 1.0f, 1.0f, 1.0f));
        held.push_back (files.make (cache, name));
        drawnColour (held.back());
        EXPECT_LE (cache.GetDecodedBytes(), cache.GetBound()) << i;
    }
    // The least recently drawn went first.
    EXPECT_EQ (cache.GetNumDecoded(), 3);
    EXPECT_FALSE (cache.IsDecoded ("P0"));
    EXPECT_TRUE (cache.IsDecoded ("P5"));

    // A dropped picture still draws: it is decoded again.
    EXPECT_EQ (drawnColour (held[0]), juce::Colour::fromHSV (0.0f, 1.0f, 1.0f, 1.0f));
    // One read for the first drawing and one for this. Its pixels take the place of P3, now the
    // least recently drawn, which leaves P4, P5 and P0.
    EXPECT_EQ (files.reads["P0"], 2);
    EXPECT_LE (cache.GetDecodedBytes(), cache.GetBound());

    // When the last picture of a key goes, its pixels go at once.
    ASSERT_TRUE (cache.IsDecoded ("P5"));
    // The vector held the only picture of this key, so clearing the entry frees its pixels and
    // leaves P4 and P0.
    held[5] = {};
    EXPECT_FALSE (cache.IsDecoded ("P5"));
    EXPECT_EQ (cache.GetNumDecoded(), 2);
    held.clear();
    EXPECT_EQ (cache.GetDecodedBytes(), 0u);

    // A smaller bound applies at once.
    held.push_back (files.make (cache, "P1"));
    held.push_back (files.make (cache, "P2"));
    drawnColour (held[0]);
    drawnColour (held[1]);
    // Two decoded pictures make 80000 bytes; the new bound of 40000 forces one out without waiting
    // for another drawing.
    cache.SetBound (kBytes100);
    EXPECT_EQ (cache.GetDecodedBytes(), kBytes100);
}

TEST (PictureCache, DrawingIntoAPictureGivesItPixelsOfItsOwn)
{
    CRFPictureCache cache (10 * kBytes100);
    Files files;
    files.data["Blue"] = pngOf (100, 100, juce::Colours::blue);

    auto shown = files.make (cache, "Blue");
    auto edited = files.make (cache, "Blue");
    {
        juce::Graphics g (edited);
        g.fillAll (juce::Colours::green);
    }
    EXPECT_EQ (edited.getPixelAt (50, 50), juce::Colours::green);
    EXPECT_EQ (drawnColour (shown), juce::Colours::blue);

    auto written = files.make (cache, "Blue");
    written.setPixelAt (0, 0, juce::Colours::white);
    EXPECT_EQ (written.getPixelAt (0, 0), juce::Colours::white);
    EXPECT_EQ (shown.getPixelAt (0, 0), juce::Colours::blue);
    // Only (0, 0) was changed, so (1, 1) shows that the private pixels start as a copy of the
    // shared ones and not as an empty image.
    EXPECT_EQ (written.createCopy().getPixelAt (1, 1), juce::Colours::blue);
}

TEST (PictureCache, HeadersThatAreNoPicturesGiveNullImagesAndBrokenBodiesDrawClear)
{
    CRFPictureCache cache;
    Files files;
    // The length of 20 leaves out the string's terminating zero. With fewer than 64 bytes, the
    // whole text serves as the header.
    files.data["Text"] = juce::MemoryBlock ("not a picture at all", 20);
    EXPECT_TRUE (files.make (cache, "Text").isNull());

    // A header that promises a picture whose data then fails: the size holds, nothing is drawn.
    auto good = pngOf (40, 30, juce::Colours::red);
    // The first 64 bytes of a PNG include its header chunk, which ends at byte 33, so the size is
    // known although the pixel data is cut off.
    juce::MemoryBlock broken (good.getData(), 64);
    files.data["Broken"] = broken;
    auto picture = files.make (cache, "Broken");
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (40, 30));
    EXPECT_EQ (drawnColour (picture).getAlpha(), 0);

    // An opaque PNG decodes to an RGB picture.
    files.data["Opaque"] = pngOf (8, 8, juce::Colours::yellow, false);
    auto opaque = files.make (cache, "Opaque");
    EXPECT_EQ (opaque.getFormat(), juce::Image::RGB);
    EXPECT_EQ (opaque.getPixelAt (4, 4), juce::Colours::yellow);
}

TEST (PictureCache, ABundlePictureLoadsByName)
{
    CHVLResource::CreateInstance();
    const auto picture = Riffolo::Picture::Load ("CommonButtonClose");
    ASSERT_TRUE (picture.isValid());
    // The key is the name with "bundle:" in front and ".png" behind. Loading alone must not
    // decode, so this is checked before anything is drawn.
    EXPECT_FALSE (CRFPictureCache::Get().IsDecoded ("bundle:CommonButtonClose.png"));
    EXPECT_EQ (picture.getClippedImage ({ 0, 0, 4, 4 }).getWidth(), 4);
    drawnColour (picture);
    EXPECT_TRUE (CRFPictureCache::Get().IsDecoded ("bundle:CommonButtonClose.png"));
    EXPECT_TRUE (Riffolo::Picture::Load ("NoSuchPicture").isNull());
    CHVLResource::DestroyInstance();
}
