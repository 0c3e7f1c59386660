#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace riffolo::bench
{
// The desktop scale of the larger screen the views are measured at.
constexpr float kDesktopScale = 1.405f;

// A software image for w×h points at the desktop scale, and one context drawing into it scaled.
struct ScaledCanvas
{
    ScaledCanvas (int w, int h)
        : image (juce::Image::ARGB, (int) std::ceil (w * kDesktopScale), (int) std::ceil (h * kDesktopScale), true,
                 juce::SoftwareImageType()),
          g (image)
    {
        g.addTransform (juce::AffineTransform::scale (kDesktopScale));
    }
    juce::Image image;
    juce::Graphics g;
};

// A software image a little larger than the component at the desktop scale.
inline juce::Image scaledImageFor (const juce::Component& component)
{
    return { juce::Image::ARGB, (int) (component.getWidth() * kDesktopScale) + 1, (int) (component.getHeight() * kDesktopScale) + 1,
             true, juce::SoftwareImageType() };
}

// One whole paint of the component into the image at the desktop scale, with a fresh context, as a
// window's repaint does.
inline void paintScaled (juce::Component& component, juce::Image& image)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (kDesktopScale));
    component.paintEntireComponent (g, true);
}
} // namespace riffolo::bench
