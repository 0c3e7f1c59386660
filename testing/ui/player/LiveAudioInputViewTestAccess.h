#pragma once

#include "ui/player/LiveAudioInputView.h"

namespace Riffolo
{
// Reads a trace's label and its ring: the n-th newest value (0 the newest) and the write index.
struct LiveAudioInputViewTestAccess
{
    static const juce::String& label (const LiveAudioInputView& v) { return v.m_sLabel; }
    static float value (const LiveAudioInputView& v, int age) { return v.getValue (age); }
    static int writeIndex (const LiveAudioInputView& v) { return v.m_iWrite.load (std::memory_order_relaxed); }
};
} // namespace Riffolo
