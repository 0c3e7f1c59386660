#pragma once

#include "ui/toolkit/RFPicture.h"

namespace riffolo::test
{
// A made-up bundle picture: an image drawn at one pixel per point, each pixel enlarged to the
// bundle's Riffolo::Picture::kScale × kScale pixels.
inline juce::Image AtPictureScale (const juce::Image& image)
{
    constexpr int k = Riffolo::Picture::kScale;
    if (image.isNull() || k == 1)
        return image;
    juce::Image big (image.getFormat(), image.getWidth() * k, image.getHeight() * k, true, juce::SoftwareImageType());
    for (int y = 0; y < big.getHeight(); ++y)
        for (int x = 0; x < big.getWidth(); ++x)
            big.setPixelAt (x, y, image.getPixelAt (x / k, y / k));
    return big;
}
} // namespace riffolo::test
