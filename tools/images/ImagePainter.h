#pragma once

#include "tools/images/ImageEntry.h"
#include "ui/toolkit/RFPicture.h"

// Pixels per point of every generated picture; views read it back through Riffolo::Picture::kScale.
constexpr int kPixelsPerPoint = Riffolo::Picture::kScale;

// Draws one entry with JUCE Graphics into an ARGB image of the entry's file size (in points) times
// kPixelsPerPoint. Deterministic: the same entry and style give the same pixels.
juce::Image PaintImageEntry (const ImageEntry& entry, const ImageStyle& style);
