#pragma once

#include <cstdint>

// Kept with the other effect settings; nothing reads or changes `value` after construction.
// The beat set (BEAT, RHYTHM) the sidebar's accent button keeps while the accent is off; (-1, -1)
// when none is kept. Lives as long as the effect manager and is not saved.
struct CRFMetronomeSettings
{
    std::int64_t value = 4;
    int rememberedBeat = 4;
    int rememberedRhythm = 0;
};
