#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace Riffolo
{
// A component's drawing kept as an image at the screen's pixel size: redrawn only when its key, its
// size or the pixel scale changes, else copied pixel for pixel, with no resampling. For views that
// repaint often but change rarely (the ruler while the play head moves). An opaque cache, for a
// drawing that covers every pixel, copies instead of blending. Message thread only.
template <typename Key>
class ScaledPaintCache
{
public:
    explicit ScaledPaintCache (bool opaque = false) : m_bOpaque (opaque) {}

    template <typename Paint>
    void draw (juce::Graphics& g, int w, int h, const Key& key, Paint&& paint)
    {
        if (w <= 0 || h <= 0)
            return;
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const int pw = juce::jmax (1, (int) std::ceil ((float) w * scale - 0.01f));
        const int ph = juce::jmax (1, (int) std::ceil ((float) h * scale - 0.01f));
        if (! m_image.isValid() || m_image.getWidth() != pw || m_image.getHeight() != ph || scale != m_fScale || ! (key == m_key))
        {
            m_image = juce::Image (m_bOpaque ? juce::Image::RGB : juce::Image::ARGB, pw, ph, true, juce::SoftwareImageType());
            juce::Graphics cached (m_image);
            cached.addTransform (juce::AffineTransform::scale (scale));
            paint (cached);
            m_key = key;
            m_fScale = scale;
        }
        // The inverse of the context's scale: one image pixel per screen pixel.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, 0, w, h);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (m_image, juce::AffineTransform::scale (1.0f / scale));
    }

    void invalidate() { m_image = {}; }

private:
    const bool m_bOpaque;
    juce::Image m_image;
    float m_fScale = 0.0f;
    Key m_key {};
};
} // namespace Riffolo
