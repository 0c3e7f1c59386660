#pragma once

#include "base/CHVLResource.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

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

    juce::Image image;
    juce::Graphics g;
};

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
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                return true;
    return false;
}

inline bool isBlank (juce::Colour c) { return c.getAlpha() == 0; }

// The bundle and the look-and-feel as the application sets them up.
class LookAndFeelFixture : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        FontManager::DeleteInstance();
    }

    BundleResources bundle;
    CRFLookAndFeel lookAndFeel;
};
} // namespace riffolo::test
