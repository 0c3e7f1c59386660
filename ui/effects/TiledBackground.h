#pragma once

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace Riffolo
{
// Repeats a background picture across the width from x 0, one picture high. Without the picture a
// dark gentle gradient stands in so the area stays readable.
inline void TileHorizontally (juce::Graphics& g, const juce::Image& image, int width, int height)
{
    if (! image.isValid() || Picture::Width (image) <= 0)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (PanelTopColour), 0.0f, 0.0f, juce::Colour (PanelBottomColour), 0.0f,
                                                 (float) juce::jmax (1, height), false));
        g.fillRect (0, 0, width, height);
        return;
    }
    Picture::DrawTiled (g, image, { 0, 0, width, juce::jmin (height, Picture::Height (image)) });
}
} // namespace Riffolo
