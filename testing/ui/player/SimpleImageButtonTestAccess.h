#pragma once

#include "ui/player/SimpleImageButton.h"

namespace Riffolo
{
// Reads the strip offset a button paints for a state, and its disabled opacity.
struct SimpleImageButtonTestAccess
{
    static int frameOffset (const SimpleImageButton& b, bool isMouseOver, bool isButtonDown)
    {
        return b.getFrameOffset (isMouseOver, isButtonDown);
    }
    static float disabledOpacity (const SimpleImageButton& b) { return b.m_fDisabledOpacity; }
};
} // namespace Riffolo
