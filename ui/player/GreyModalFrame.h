#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
// The grey framed panel of the recording overlays, drawn from eight pictures: four corners, and
// the four edges drawn along their length. Message thread only.
class GreyModalFrame
{
public:
    static constexpr const char* kImageNames[8] { "BackgroundModalTopLeftGray",    "BackgroundModalTopMiddleGray",
                                                  "BackgroundModalTopRightGray",   "BackgroundModalBottomLeftGray",
                                                  "BackgroundModalBottomMiddleGray", "BackgroundModalBottomRightGray",
                                                  "BackgroundModalMiddleLeftGray", "BackgroundModalMiddleRightGray" };
    static constexpr juce::uint32 kInside = Riffolo::ModalGroundColour;

    GreyModalFrame();
    void paint (juce::Graphics& g, int width, int height) const;

private:
    std::array<juce::Image, 8> m_aImages;

    friend struct GreyModalFrameTestAccess;
};
} // namespace Riffolo
