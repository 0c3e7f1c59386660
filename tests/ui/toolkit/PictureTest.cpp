#include "ui/toolkit/RFPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Riffolo;
using Riffolo::Picture::kScale;

constexpr float kScreenScale = 1.405f;

// Vertical stripes one point wide, black and white in turn, at the given pixels per point.
juce::Image stripes (int widthInPoints, int heightInPoints, int pixelsPerPoint)
{
    juce::Image image (juce::Image::ARGB, widthInPoints * pixelsPerPoint, heightInPoints * pixelsPerPoint, true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, (x / pixelsPerPoint) % 2 == 0 ? juce::Colours::black : juce::Colours::white);
    return image;
}

// A canvas of size points on a screen of the given scale, drawn in points.
template <typename Paint>
juce::Image render (juce::Rectangle<int> size, float scale, Paint&& paint)
{
    juce::Image canvas (juce::Image::ARGB, (int) std::ceil ((float) size.getWidth() * scale),
                        (int) std::ceil ((float) size.getHeight() * scale), true, juce::SoftwareImageType());
    juce::Graphics g (canvas);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return canvas;
}

// Mean difference in brightness (0-255) from the reference along one row.
double rowError (const juce::Image& image, const juce::Image& reference, int y, int width)
{
    double sum = 0.0;
    for (int x = 0; x < width; ++x)
        sum += std::abs ((double) image.getPixelAt (x, y).getBrightness() - reference.getPixelAt (x, y).getBrightness());
    return sum * 255.0 / (double) width;
}
} // namespace

TEST (Picture, SizesAreInPoints)
{
    const juce::Image strip (juce::Image::ARGB, 3 * 14 * kScale, 2 * 9 * kScale, true);
    EXPECT_EQ (Picture::Width (strip), 3 * 14);
    EXPECT_EQ (Picture::Height (strip), 2 * 9);
    EXPECT_EQ (Picture::Bounds (strip), juce::Rectangle<int> (3 * 14, 2 * 9));
    EXPECT_EQ (Picture::Bounds (juce::Image()), juce::Rectangle<int>());
}

TEST (Picture, ACellOfAStripDrawsThatCellOnly)
{
    // Three columns × two rows of 6 × 4 points, each cell its own colour.
    const juce::Colour colours[2][3] { { juce::Colours::red, juce::Colours::green, juce::Colours::blue },
                                       { juce::Colours::yellow, juce::Colours::cyan, juce::Colours::magenta } };
    constexpr int cw = 6, ch = 4;
    juce::Image strip (juce::Image::ARGB, 3 * cw * kScale, 2 * ch * kScale, true);
    {
        juce::Graphics g (strip);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
            {
                g.setColour (colours[row][column]);
                g.fillRect (column * cw * kScale, row * ch * kScale, cw * kScale, ch * kScale);
            }
    }

    for (float scale : { 1.0f, kScreenScale, 2.0f })
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
            {
                // The cell at (2, 3) on a 10 × 10 canvas: its inside has the cell's colour, the rest stays empty.
                const auto canvas = render ({ 10, 10 }, scale, [&] (juce::Graphics& g) {
                    Picture::DrawCell (g, strip, column, row, cw, ch, 2, 3);
                });
                const auto inside = canvas.getPixelAt ((int) (5.0f * scale), (int) (5.0f * scale));
                EXPECT_EQ (inside, colours[row][column]) << "scale " << scale << " cell " << column << "," << row;
                EXPECT_EQ (canvas.getPixelAt ((int) (9.5f * scale), (int) (9.5f * scale)).getAlpha(), 0) << scale;
                EXPECT_EQ (canvas.getPixelAt (0, 0).getAlpha(), 0) << scale;
            }
}

TEST (Picture, OnAScaledScreenAPictureComesFromItsFinePixels)
{
    // The same one-point stripes drawn as a vector (the ideal), from a picture at kScale pixels per
    // point, and from one at a single pixel per point stretched as before: the fine picture stays
    // close to the ideal, the stretched one blurs every edge.
    if (kScale == 1)
        GTEST_SKIP() << "the bundle holds one pixel per point";
    constexpr int w = 40, h = 6;
    const auto ideal = render ({ w, h }, kScreenScale, [] (juce::Graphics& g) {
        for (int x = 0; x < w; ++x)
        {
            g.setColour (x % 2 == 0 ? juce::Colours::black : juce::Colours::white);
            g.fillRect (juce::Rectangle<float> ((float) x, 0.0f, 1.0f, (float) h));
        }
    });
    const auto fine = render ({ w, h }, kScreenScale, [] (juce::Graphics& g) { Picture::Draw (g, stripes (w, h, kScale), 0, 0); });
    const auto coarse = render ({ w, h }, kScreenScale, [] (juce::Graphics& g) {
        g.drawImage (stripes (w, h, 1), juce::Rectangle<float> ((float) w, (float) h));
    });

    ASSERT_EQ (fine.getBounds(), ideal.getBounds());
    const int row = ideal.getHeight() / 2, width = ideal.getWidth() - 2;
    const double fineError = rowError (fine, ideal, row, width);
    const double coarseError = rowError (coarse, ideal, row, width);
    EXPECT_LT (fineError, coarseError * 0.75) << "fine " << fineError << ", stretched " << coarseError;
    EXPECT_LT (fineError, 40.0);
}
