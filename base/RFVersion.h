#pragma once

// The product version: what the programs report and what the library and migrated programs carry.
inline constexpr const char* kRFApplicationVersion = "3.09.0";
