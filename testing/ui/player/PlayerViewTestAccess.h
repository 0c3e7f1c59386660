/*
 * Gives tests the player's bands from a const view. The bands themselves come back non-const,
 * because a const smart pointer does not make its target const.
 */
#pragma once

#include "ui/player/PlayerView.h"

namespace Riffolo
{
// Reaches the player's three bands.
struct PlayerViewTestAccess
{
    static SongStatusView* songStatus (const PlayerView& v) { return v.m_pSongStatus.get(); }
    static TimelineView* timeline (const PlayerView& v) { return v.m_pTimeline.get(); }
    static FooterView* footer (const PlayerView& v) { return v.m_pFooter.get(); }
};
} // namespace Riffolo
