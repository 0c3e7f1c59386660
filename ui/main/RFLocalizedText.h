#pragma once

#include "base/CHVLResource.h"

namespace Riffolo
{
// The localised text of a key; empty while the resources are not loaded.
inline juce::String LocalizedText (const char* key) { return CHVLResource::Text (key); }

// A bundle picture by name; a null image when it is missing.
inline juce::Image LoadPicture (const char* name)
{
    auto* resources = CHVLResource::GetInstance();
    return resources != nullptr ? resources->LoadImage (name, "png") : juce::Image();
}
} // namespace Riffolo
