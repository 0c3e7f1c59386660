#pragma once

#include "ui/toolkit/Marker.h"

namespace Riffolo
{
// Reads whether a marker is locked and whether a drag hovers over it.
struct MarkerTestAccess
{
    static bool isLocked (Marker& v) { return v.m_bLocked; }
    static bool isDragHovered (Marker& v) { return v.m_bDragHover; }
};
} // namespace Riffolo
