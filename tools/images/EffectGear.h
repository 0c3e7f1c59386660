#pragma once

#include "tools/images/ImageEntry.h"

// Drawing of the effect gear: stompboxes, amplifier heads, cabinets and rack units, as editing
// panels (with a socket under every control) and as small module pictures.
namespace EffectGear
{
enum class Shape
{
    Stompbox,
    AmpHead,
    Cabinet,
    Rack
};

// What one picture of a model needs to know.
struct Model
{
    Shape shape = Shape::Stompbox;
    juce::Colour colour;      // enclosure, plate or face
    juce::Colour secondColour; // grille cloth, display glow
    juce::String name;        // full model name
    juce::String shortName;
    int speakers = 2;         // cabinets
    juce::String layout;      // "4x12", empty when the name has none
};

// A control of a panel: its bounds, label and kind (knob, button, slider track).
struct Control
{
    juce::Rectangle<int> bounds;
    juce::String label;
    ImageKind kind = ImageKind::KnobStrip;
    bool bypass = false;
};

// Sockets are this dark inside, whatever the enclosure; the picture test reads it.
constexpr juce::uint32 kSocketInk = 0xff101010;

void PaintPanel (juce::Graphics&, juce::Rectangle<float> area, const Model&, const std::vector<Control>&);
void PaintModule (juce::Graphics&, juce::Rectangle<float> area, const Model&);
// An amplifier head standing on its cabinet.
void PaintStack (juce::Graphics&, juce::Rectangle<float> area, const Model& amp, const Model& cabinet);

// Text in one line that fits its width: the font shrinks down to minHeight, then the text is
// shortened word by word.
void FitText (juce::Graphics&, juce::String text, juce::Rectangle<float> area, float height, float minHeight, bool bold,
              juce::Colour ink, juce::Justification justification);
float FittedHeight (const juce::String& text, float width, float height, float minHeight, bool bold);

// Shared surfaces.
void Grain (juce::Graphics&, juce::Rectangle<float> area, float strength, int seed);
void Brush (juce::Graphics&, juce::Rectangle<float> area, float strength, int seed);
void Screw (juce::Graphics&, juce::Point<float> centre, float radius);
void Led (juce::Graphics&, juce::Point<float> centre, float radius, juce::Colour colour, bool lit);
void Weave (juce::Graphics&, juce::Rectangle<float> area, juce::Colour cloth);
void Shadow (juce::Graphics&, juce::Rectangle<float> r, float radius);
} // namespace EffectGear
