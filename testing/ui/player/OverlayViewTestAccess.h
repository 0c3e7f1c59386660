#pragma once

#include "ui/player/OverlayView.h"

namespace Riffolo
{
// Reaches the overlay's guitar and master traces.
struct OverlayViewTestAccess
{
    static LiveAudioInputView& guitarTrace (OverlayView& v) { return *v.m_pGuitar; }
    static LiveAudioInputView& masterTrace (OverlayView& v) { return *v.m_pMaster; }
};
} // namespace Riffolo
