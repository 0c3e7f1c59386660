/*
 * Gives toolkit tests an off-screen surface to paint on, helpers that judge the painted pixels,
 * and a fixture that installs the look-and-feel. A test paints through a Canvas's graphics
 * context, then reads the same image back with the pixel helpers. A fixture derived from
 * LookAndFeelFixture that overrides SetUp or TearDown has to call the base one, or the default
 * look-and-feel is not set or not released.
 */
#pragma once

#include "base/CHVLResource.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>

namespace riffolo::test
{
// Holds the bundle's resource loader for one test.
class BundleResources
{
public:
    BundleResources() { CHVLResource::CreateInstance(); }
    ~BundleResources() { CHVLResource::DestroyInstance(); }
};

// A cleared ARGB image with a graphics context on it.
struct Canvas
{
    Canvas (int w, int h, juce::Colour background = juce::Colours::transparentBlack)
        : image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType()),
          g (image)
    {
        if (! background.isTransparent())
            g.fillAll (background);
    }

    juce::Colour at (int x, int y) const { return image.getPixelAt (x, y); }

    // Declared before g, which is constructed on it; members initialise in this order.
    juce::Image image;
    juce::Graphics g;
};

// The tolerance holds for each channel separately, alpha included: at 2, a red of 100 matches 102
// but not 103.
inline ::testing::AssertionResult SameColour (juce::Colour expected, juce::Colour actual, int tolerance = 2)
{
    const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    if (close (expected.getAlpha(), actual.getAlpha()) && close (expected.getRed(), actual.getRed())
        && close (expected.getGreen(), actual.getGreen()) && close (expected.getBlue(), actual.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.toDisplayString (true) << ", got "
                                         << actual.toDisplayString (true);
}

// Exposes the images so a test can take them away.
class BareLookAndFeel : public CRFLookAndFeel
{
public:
    BareLookAndFeel()
    {
        m_imgToggle = {};
        m_imgFooter = {};
    }
};

inline bool anyPixel (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    // The right and bottom edges are exclusive, so an empty area gives false.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                return true;
    return false;
}

inline bool isBlank (juce::Colour c) { return c.getAlpha() == 0; }

// The WCAG contrast ratio of two opaque colours, 1 to 21.
inline double ContrastRatio (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour c) {
        const auto channel = [] (juce::uint8 v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    };
    const double la = luminance (a), lb = luminance (b);
    // The lighter colour goes on top, so the argument order does not matter. Black and white give
    // 1.05 / 0.05 = 21, equal colours 1.
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

// The rows of an area that hold a pixel unlike the background, as a range (empty when none do).
inline juce::Range<int> InkRows (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background, int tolerance = 40)
{
    juce::Range<int> rows;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The differences are summed: 20 + 20 + 0 is 40 and still background, 14 in each
            // channel is 42 and counts as ink. Alpha is ignored.
            if (std::abs (c.getRed() - background.getRed()) + std::abs (c.getGreen() - background.getGreen())
                    + std::abs (c.getBlue() - background.getBlue()) > tolerance)
            {
                // A union with the initial empty range would stretch the result to row 0. Ink in
                // rows 7 and 10 gives 7 to 11, gap included.
                rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith (juce::Range<int> (y, y + 1));
                break;
            }
        }
    return rows;
}

// The bundle and the look-and-feel as the application sets them up.
class LookAndFeelFixture : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
    void TearDown() override
    {
        // Unset here because lookAndFeel is destroyed only after TearDown.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        FontManager::DeleteInstance();
    }

    // Declared first, so the loader exists before the look-and-feel is built and outlives it.
    BundleResources bundle;
    CRFLookAndFeel lookAndFeel;
};
} // namespace riffolo::test
