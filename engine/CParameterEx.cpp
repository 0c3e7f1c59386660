/*
 * Turns pan positions into short labels and snaps gains to 0.1 dB steps by way of decibels.
 */
#include "engine/CParameterEx.h"

#include "base/CHVLMath.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void CParameterEx::PanValueToString (int position, char* text)
{
    constexpr int kCentre = 63, kRight = 126;

    if (position <= 0)
        std::strcpy (text, "LEFT");
    else if (position >= kRight)
        std::strcpy (text, "RIGHT");
    else if (position == kCentre)
        std::strcpy (text, "CENTER");
    else if (position < kCentre)
        std::snprintf (text, 8, "L%02d", kCentre - position);
    else
        std::snprintf (text, 8, "R%02d", position - kCentre);
}

float CParameterEx::value2dB2value (float value, float reference)
{
    // Zero has no finite dB value.
    if (value == 0.0f)
        return 0.0f;

    const float db = HVLGainToDb (value * reference);
    // The cast truncates toward zero, so half a step is added first: -6.02 dB gives -60.7, then
    // -60, hence -6.0.
    const float rounded = db <= 0.0f ? (float) (int) ((db - 0.05f) * 10.0f) / 10.0f
                                     : (float) (int) ((db + 0.05f) * 10.0f) / 10.0f;
    return HVLDbToGain (rounded);
}
