#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Riffolo
{
// A rectangle that can be a compile-time constant: the layout tables that the picture generator
// draws a face from and the view lays its controls out by are written in these.
struct LayoutBox
{
    int x, y, width, height;

    constexpr bool contains (LayoutBox b) const
    {
        return x <= b.x && y <= b.y && b.x + b.width <= x + width && b.y + b.height <= y + height;
    }
    juce::Rectangle<int> toRectangle() const { return { x, y, width, height }; }
    juce::Rectangle<float> toFloat() const { return toRectangle().toFloat(); }
};
} // namespace Riffolo
