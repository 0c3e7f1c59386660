#pragma once

#include "ui/extraction/SpeakerView.h"

namespace Riffolo
{
// A speaker's two masks and its high band's label.
struct SpeakerViewTestAccess
{
    static MaskedSpeaker& getUpperMask (SpeakerView& v) { return *v.m_pUpper; }
    static MaskedSpeaker& getLowerMask (SpeakerView& v) { return *v.m_pLower; }
    static juce::Label& getHiLabel (SpeakerView& v) { return *v.m_pHiLabel; }
};
} // namespace Riffolo
