#include "ui/player/GreyModalFrame.h"

#include "base/CHVLResource.h"

namespace Riffolo
{
GreyModalFrame::GreyModalFrame()
{
    if (auto* resource = CHVLResource::GetInstance())
        for (size_t i = 0; i < m_aImages.size(); ++i)
            m_aImages[i] = resource->LoadImage (kImageNames[i], "png");
}

void GreyModalFrame::paint (juce::Graphics& g, int w, int h) const
{
    const auto width = [this] (int i) { return m_aImages[(size_t) i].getWidth(); };
    const auto height = [this] (int i) { return m_aImages[(size_t) i].getHeight(); };
    const auto draw = [&g, this] (int i, int x, int y) {
        if (m_aImages[(size_t) i].isValid())
            g.drawImageAt (m_aImages[(size_t) i], x, y);
    };

    draw (0, 0, 0);
    draw (2, w - width (2), 0);
    draw (3, 0, h - height (3));
    draw (5, w - width (5), h - height (5));
    // Edges: the piece repeated along the edge as one tiled fill, so no seam shows at any scale.
    const auto tile = [&g, this] (int i, juce::Rectangle<int> strip) {
        const auto& image = m_aImages[(size_t) i];
        if (! image.isValid() || strip.isEmpty())
            return;
        g.setTiledImageFill (image, strip.getX(), strip.getY(), 1.0f);
        g.fillRect (strip);
    };
    tile (1, juce::Rectangle<int>::leftTopRightBottom (width (0), 0, w - width (2), height (1)));
    tile (4, juce::Rectangle<int>::leftTopRightBottom (width (3), h - height (3), w - width (2), h - height (3) + height (4)));
    tile (6, juce::Rectangle<int>::leftTopRightBottom (0, height (0), width (6), h - height (3)));
    tile (7, juce::Rectangle<int>::leftTopRightBottom (w - width (2), height (2), w - width (2) + width (7), h - height (5)));

    g.setColour (juce::Colour (kInside));
    g.fillRect (juce::Rectangle<int>::leftTopRightBottom (width (0), height (0), w - width (2), h - height (3)));
}
} // namespace Riffolo
