#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Riffolo
{
// Six colours of a control family, kept in the order given.
class ControlColourSet
{
public:
    ControlColourSet (juce::uint32 c1, juce::uint32 c2, juce::uint32 c3, juce::uint32 c4, juce::uint32 c5, juce::uint32 c6)
        : m_aColours { juce::Colour (c1), juce::Colour (c2), juce::Colour (c3), juce::Colour (c4), juce::Colour (c5), juce::Colour (c6) }
    {
    }
    virtual ~ControlColourSet() = default;

    // Colour 1 to 6 by index 0 to 5; transparent black outside.
    juce::Colour GetColour (int index) const noexcept
    {
        return index >= 0 && index < (int) m_aColours.size() ? m_aColours[(size_t) index] : juce::Colour();
    }

private:
    std::array<juce::Colour, 6> m_aColours;
};
} // namespace Riffolo
