#pragma once

#include "ui/toolkit/RFPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace Riffolo
{
// Draws a background picture from x 0 as often as the width needs ((width / picture width) + 1
// copies). Without the picture a dark gentle gradient stands in so the area stays readable.
inline void TileHorizontally (juce::Graphics& g, const juce::Image& image, int width, int height)
{
    if (! image.isValid() || Picture::Width (image) <= 0)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff353535), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f,
                                                 (float) juce::jmax (1, height), false));
        g.fillRect (0, 0, width, height);
        return;
    }
    const int step = Picture::Width (image);
    const int copies = width / step + 1;
    for (int i = 0; i < copies; ++i)
        Picture::Draw (g, image, i * step, 0);
}
} // namespace Riffolo
