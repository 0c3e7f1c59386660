#pragma once

#include <juce_core/juce_core.h>

namespace Riffolo
{
// The interface's shared colours, ARGB.
inline constexpr juce::uint32 TextColour = 0xffcccccc;
inline constexpr juce::uint32 SelectedColour = 0xffffac00;
inline constexpr juce::uint32 BackgroundColour = 0xff3c3c3c;
inline constexpr juce::uint32 AnnotationColour = 0xffaaaaaa;
} // namespace Riffolo
