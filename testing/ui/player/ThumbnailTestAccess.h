#pragma once

#include "ui/player/Thumbnail.h"

namespace Riffolo
{
// Reads which channel the waveform draws.
struct ThumbnailTestAccess
{
    static int drawnChannel (const Thumbnail& t) { return t.getDrawnChannel(); }
};
} // namespace Riffolo
