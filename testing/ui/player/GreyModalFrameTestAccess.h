#pragma once

#include "ui/player/GreyModalFrame.h"

namespace Riffolo
{
// Reaches the frame's eight pictures, in the order of GreyModalFrame::kImageNames.
struct GreyModalFrameTestAccess
{
    static const juce::Image& image (const GreyModalFrame& f, int index) { return f.m_aImages[(size_t) index]; }
};
} // namespace Riffolo
