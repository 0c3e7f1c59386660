#pragma once

#include "ui/player/FooterView.h"

namespace Riffolo
{
// Reaches the footer's time display and zoom slider.
struct FooterViewTestAccess
{
    static PlaybackTime& playbackTime (FooterView& v) { return *v.m_pTime; }
    static CRFSlider& zoomSlider (FooterView& v) { return *v.m_pZoom; }
};
} // namespace Riffolo
