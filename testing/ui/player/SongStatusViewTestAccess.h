#pragma once

#include "ui/player/SongStatusView.h"

namespace Riffolo
{
// Reads the mirrored cover, its pixels per point and the arrangement; reaches the status children.
struct SongStatusViewTestAccess
{
    static int mirrorPixelsPerPoint (const SongStatusView& v) { return v.m_iMirrorScale; }
    static const juce::Image& mirrorImage (const SongStatusView& v) { return v.m_imgMirror; }
    static int arrangement (const SongStatusView& v) { return v.m_iArrangement; }
    static ArtworkView& artwork (SongStatusView& v) { return *v.m_pArtwork; }
    static SongInfoView& songInfo (SongStatusView& v) { return *v.m_pSongInfo; }
    static TempoPitchView& tempoPitch (SongStatusView& v) { return *v.m_pTempoPitch; }
};
} // namespace Riffolo
