#pragma once

#include <cstdint>

// Kept with the other effect settings; nothing reads or changes the value after construction.
struct CRFMetronomeSettings
{
    std::int64_t value = 4;
};
