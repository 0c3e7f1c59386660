#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/toolkit/RFColours.h"

// The one style description every generated picture is drawn from: the look-and-feel's palette, the
// bevel greys, corner radii, the typeface and a colour per effect family.
enum class ImageFamily
{
    Common,
    Dynamics,
    Filter,
    Distortion,
    Amp,
    Cabinet,
    Modulation,
    Delay,
    Reverb
};

struct ImageStyle
{
    // Palette shared with the look-and-feel.
    juce::Colour text { Riffolo::TextColour };
    juce::Colour selected { Riffolo::SelectedColour };
    juce::Colour background { Riffolo::BackgroundColour };
    juce::Colour annotation { Riffolo::AnnotationColour };

    // Bevels: a light top edge, a dark bottom edge and a black outline, as the drawn controls have.
    juce::Colour bevelLight { Riffolo::BevelLightColour };
    juce::Colour bevelDark { Riffolo::BevelDarkColour };
    juce::Colour outline { juce::Colours::black };
    juce::Colour face { 0xff2a2a2a };
    juce::Colour socket { 0xff1b1b1b };

    float cornerRadius = 6.0f;
    float smallRadius = 3.0f;

    // Pinned typeface (fonts-liberation2), so pictures are the same on every machine.
    juce::String typefaceName { "Liberation Sans" };

    juce::Font font (float height, bool bold) const
    {
        return juce::Font (typefaceName, height, bold ? juce::Font::bold : juce::Font::plain);
    }

    juce::Colour familyColour (ImageFamily family) const
    {
        switch (family)
        {
            case ImageFamily::Dynamics:   return juce::Colour (0xff4f9a6a);
            case ImageFamily::Filter:     return juce::Colour (0xffb8a23a);
            case ImageFamily::Distortion: return juce::Colour (0xffd0642c);
            case ImageFamily::Amp:        return juce::Colour (0xffa8452f);
            case ImageFamily::Cabinet:    return juce::Colour (0xff7b5a3c);
            case ImageFamily::Modulation: return juce::Colour (0xff3f7fc4);
            case ImageFamily::Delay:      return juce::Colour (0xff3aa3a0);
            case ImageFamily::Reverb:     return juce::Colour (0xff8a5cc0);
            case ImageFamily::Common:
            default:                      return selected;
        }
    }
};
