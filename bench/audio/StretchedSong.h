#pragma once

#include "audio/player/CRFAudioPlayerManager.h"
#include "testing/audio/PlayerSongs.h"

#include <cmath>
#include <memory>

namespace playerbench
{
// Two semitones up.
inline const double kPitch = std::pow (2.0, 2.0 / 12.0);

// Loads the song without playing and, once it is there, plays it at tempo 0.8 and kPitch, both
// changes on, with the A-B loop on.
inline void loadStretchedSong (CRFAudioPlayerManager& player, std::shared_ptr<playertest::FileSong> song)
{
    player.SetSong (std::move (song), false);
    playertest::waitFor ([&player] { return ! player.IsLoading() && ! player.IsBusy(); });
    player.SetTempoRatio (0.8);
    player.setTempoChangeEnabled (true);
    player.SetPitchRatio (kPitch);
    player.setPitchChangeEnabled (true);
    player.EnableAB (true);
}
} // namespace playerbench
