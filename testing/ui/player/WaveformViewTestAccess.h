#pragma once

#include "ui/player/WaveformView.h"

namespace Riffolo
{
// Reads the gesture a drag on the waveform was taken as.
struct WaveformViewTestAccess
{
    static WaveformView::Gesture gesture (const WaveformView& v) { return v.m_eGesture; }
};
} // namespace Riffolo
