#include "ui/player/GreyModalFrame.h"

#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
GreyModalFrame::GreyModalFrame()
{
    for (size_t i = 0; i < m_aImages.size(); ++i)
        m_aImages[i] = Picture::Load (kImageNames[i]);
}

void GreyModalFrame::paint (juce::Graphics& g, int w, int h) const
{
    const auto width = [this] (int i) { return Picture::Width (m_aImages[(size_t) i]); };
    const auto height = [this] (int i) { return Picture::Height (m_aImages[(size_t) i]); };
    const auto draw = [&g, this] (int i, int x, int y) { Picture::Draw (g, m_aImages[(size_t) i], x, y); };
    // An edge changes only across its width: one pixel line of its piece is stretched along the edge,
    // so no repeat shows at any scale. Edges run one pixel under the corners and the inside one
    // pixel under the edges, so that where the three meet between screen pixels no background
    // shows through.
    const auto stretch = [&g, this] (int i, juce::Rectangle<int> strip, bool alongX) {
        const auto& image = m_aImages[(size_t) i];
        if (! image.isValid() || strip.isEmpty())
            return;
        const auto line = image.getClippedImage (alongX ? juce::Rectangle<int> (0, 0, 1, image.getHeight())
                                                        : juce::Rectangle<int> (0, 0, image.getWidth(), 1));
        g.drawImage (line, strip.toFloat(), juce::RectanglePlacement::stretchToFit);
    };

    g.setColour (juce::Colour (kInside));
    g.fillRect (juce::Rectangle<int>::leftTopRightBottom (width (0), height (0), w - width (2), h - height (3)).expanded (1));

    stretch (1, juce::Rectangle<int>::leftTopRightBottom (width (0) - 1, 0, w - width (2) + 1, height (1)), true);
    stretch (4, juce::Rectangle<int>::leftTopRightBottom (width (3) - 1, h - height (4), w - width (5) + 1, h), true);
    stretch (6, juce::Rectangle<int>::leftTopRightBottom (0, height (0) - 1, width (6), h - height (3) + 1), false);
    stretch (7, juce::Rectangle<int>::leftTopRightBottom (w - width (7), height (2) - 1, w, h - height (5) + 1), false);

    draw (0, 0, 0);
    draw (2, w - width (2), 0);
    draw (3, 0, h - height (3));
    draw (5, w - width (5), h - height (5));
}
} // namespace Riffolo
