#pragma once

#include "base/CHVLResource.h"

namespace Riffolo
{
// The localised text of a key; empty while the resources are not loaded.
inline juce::String LocalizedText (const char* key) { return CHVLResource::Text (key); }
} // namespace Riffolo
