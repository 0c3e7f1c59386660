#pragma once

#include "ui/extraction/MaskedSpeaker.h"

namespace Riffolo
{
// A speaker mask's shapes: the band it paints and the area it answers the mouse in.
struct MaskedSpeakerTestAccess
{
    static const juce::Path& getValuePath (MaskedSpeaker& m) { return m.m_valuePath; }
    static const juce::Path& getHitPath (MaskedSpeaker& m) { return m.m_hitPath; }
};
} // namespace Riffolo
