// The tiled backgrounds of the effect editor (toolbar, edit view, separator, routing strip): at any
// desktop scale the copies meet without a seam.
#include "ui/effects/TiledBackground.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A tile in bundle form (two pixels per point) that reaches both side edges: a vertical gradient
// with a few darker columns, so a stretch or a gap at a join shows.
juce::Image makeTile (int widthPoints, int heightPoints)
{
    juce::Image tile (juce::Image::ARGB, widthPoints * Riffolo::Picture::kScale, heightPoints * Riffolo::Picture::kScale, true);
    for (int y = 0; y < tile.getHeight(); ++y)
        for (int x = 0; x < tile.getWidth(); ++x)
        {
            const auto level = (juce::uint8) (40 + (y * 30) / tile.getHeight() + ((x / 7) % 3 == 0 ? 12 : 0));
            tile.setPixelAt (x, y, juce::Colour (level, level, (juce::uint8) (level + 4), (juce::uint8) 255));
        }
    return tile;
}

// The copies side by side as one picture.
juce::Image joined (const juce::Image& tile, int copies)
{
    juce::Image strip (juce::Image::ARGB, tile.getWidth() * copies, tile.getHeight(), true);
    juce::Graphics g (strip);
    for (int i = 0; i < copies; ++i)
        g.drawImageAt (tile, i * tile.getWidth(), 0);
    return strip;
}

// Draws into an image of the area at the scale, over a white ground that a gap would show.
template <typename Paint>
juce::Image render (int width, int height, float scale, Paint&& paint)
{
    juce::Image out (juce::Image::ARGB, (int) std::ceil ((float) width * scale), (int) std::ceil ((float) height * scale), true);
    juce::Graphics g (out);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (juce::Colours::white);
    paint (g);
    return out;
}

int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}
} // namespace

TEST (TiledBackground, CopiesMeetWithoutASeamAtEveryScale)
{
    constexpr int kTileWidth = 64, kHeight = 40, kWidth = 770;
    const auto tile = makeTile (kTileWidth, kHeight);
    const auto whole = joined (tile, kWidth / kTileWidth + 1);
    for (const float scale : { 1.0f, 1.25f, 1.405f, 0.937f, 2.0f })
    {
        const auto tiled = render (kWidth, kHeight, scale, [&] (juce::Graphics& g) { Riffolo::TileHorizontally (g, tile, kWidth, kHeight); });
        const auto reference = render (kWidth, kHeight, scale, [&] (juce::Graphics& g) {
            Riffolo::Picture::Draw (g, whole, 0, 0);
        });
        // Every column but the last (the edge of the area) against the one picture drawn whole.
        int worst = 0, worstColumn = -1;
        const int columns = (int) std::floor ((float) kWidth * scale) - 1;
        const int rows = (int) std::floor ((float) kHeight * scale) - 1;
        for (int x = 0; x < columns; ++x)
            for (int y = 1; y < rows; ++y)
                if (const int d = channelDifference (tiled.getPixelAt (x, y), reference.getPixelAt (x, y)); d > worst)
                {
                    worst = d;
                    worstColumn = x;
                }
        EXPECT_LE (worst, 2) << "scale " << scale << ": column " << worstColumn << " stands out";
    }
}

TEST (TiledBackground, AMissingPictureStillCoversTheArea)
{
    const auto out = render (100, 20, 1.405f, [] (juce::Graphics& g) { Riffolo::TileHorizontally (g, {}, 100, 20); });
    for (int x = 0; x < 140; x += 10)
        EXPECT_LT (out.getPixelAt (x, 14).getBrightness(), 0.3f) << x;
}
