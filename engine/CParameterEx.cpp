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

void CParameterEx::float01toString (float value, char* text)
{
    if (value <= -99.95f)
    {
        std::strcpy (text, "-oo");
        return;
    }

    const float magnitude = std::fabs (value);
    int whole = (int) magnitude;
    const int hundredths = (int) (100.0f * magnitude) - 100 * whole;
    int tenth = (hundredths + 5) / 10;

    if (hundredths >= 95)
    {
        ++whole;
        tenth = 0;
    }

    const bool showsZero = whole == 0 && tenth == 0;
    const char sign = value < 0.0f && ! showsZero ? '-' : ' ';
    std::snprintf (text, 8, "%c%2d.%d", sign, whole % 100, tenth % 10);
}

float CParameterEx::value2dB2value (float value, float reference)
{
    if (value == 0.0f)
        return 0.0f;

    const float db = HVLGainToDb (value * reference);
    const float rounded = db <= 0.0f ? (float) (int) ((db - 0.05f) * 10.0f) / 10.0f
                                     : (float) (int) ((db + 0.05f) * 10.0f) / 10.0f;
    return HVLDbToGain (rounded);
}
