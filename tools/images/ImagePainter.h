#pragma once

#include "tools/images/ImageEntry.h"

// Draws one entry with JUCE Graphics into an ARGB image of the entry's file size. Deterministic: the
// same entry and style give the same pixels.
juce::Image PaintImageEntry (const ImageEntry& entry, const ImageStyle& style);
