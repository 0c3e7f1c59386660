#pragma once

#include "ui/player/SongStatusView.h"

namespace Riffolo
{
// Reads the pixels per point of the mirrored cover.
struct SongStatusViewTestAccess
{
    static int mirrorPixelsPerPoint (const SongStatusView& v) { return v.m_iMirrorScale; }
};
} // namespace Riffolo
