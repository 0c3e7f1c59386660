#pragma once

#include "ui/toolkit/RFPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace Riffolo
{
// Repeats a background picture across the width from x 0, as one tiled fill: copies drawn one by one
// meet on fractional pixels at scales other than 1, and each copy's soft edge would show as a seam.
// Without the picture a dark gentle gradient stands in so the area stays readable.
inline void TileHorizontally (juce::Graphics& g, const juce::Image& image, int width, int height)
{
    if (! image.isValid() || Picture::Width (image) <= 0)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff353535), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f,
                                                 (float) juce::jmax (1, height), false));
        g.fillRect (0, 0, width, height);
        return;
    }
    juce::Graphics::ScopedSaveState state (g);
    g.setFillType (juce::FillType (image, juce::AffineTransform::scale (1.0f / (float) Picture::kScale)));
    g.fillRect (0, 0, width, juce::jmin (height, Picture::Height (image)));
}
} // namespace Riffolo
