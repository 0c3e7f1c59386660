#pragma once

// The one rate everything behind the device converters runs at, whatever the device runs at: the
// guitar chain, the song, the audition riff, the drums, the metronome and every recording.
constexpr int kRFEngineRate = 44100;
