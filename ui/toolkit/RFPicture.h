#pragma once

#include "base/CHVLResource.h"
#include "ui/toolkit/CRFPictureCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo::Picture
{
// Bundle pictures carry kScale pixels per point so that they stay sharp on scaled screens. Views
// work in points: they take a picture's size and draw it only through these helpers.
constexpr int kScale = 2;

// A bundle picture by name, decoded when first drawn; a null image when it is missing.
inline juce::Image Load (const juce::String& name)
{
    return CRFPictureCache::Get().MakeFromBundle (name);
}

inline int Width (const juce::Image& image) noexcept { return image.getWidth() / kScale; }
inline int Height (const juce::Image& image) noexcept { return image.getHeight() / kScale; }
inline juce::Rectangle<int> Bounds (const juce::Image& image) noexcept { return { Width (image), Height (image) }; }

// The part of a picture (in points) drawn into a destination rectangle (in points).
inline void DrawPart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> source, juce::Rectangle<int> destination)
{
    if (image.isNull() || source.isEmpty() || destination.isEmpty())
        return;
    g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 source.getX() * kScale, source.getY() * kScale, source.getWidth() * kScale, source.getHeight() * kScale);
}

// The whole picture at its size, top-left at (x, y).
inline void Draw (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    DrawPart (g, image, Bounds (image), Bounds (image).withPosition (x, y));
}

// The whole picture stretched into a rectangle.
inline void DrawInto (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> destination)
{
    DrawPart (g, image, Bounds (image), destination);
}

// Cell (column, row) of a strip whose cells are cellWidth × cellHeight points.
inline void DrawCell (juce::Graphics& g, const juce::Image& image, int column, int row, int cellWidth, int cellHeight, int x, int y)
{
    DrawPart (g, image, { column * cellWidth, row * cellHeight, cellWidth, cellHeight }, { x, y, cellWidth, cellHeight });
}

// The area filled with copies of the picture side by side and one under another, counted from the
// origin: one tiled fill, so copies meet without a seam on the fractional pixels of a scaled screen.
inline void DrawTiled (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    if (image.isNull() || area.isEmpty())
        return;
    juce::Graphics::ScopedSaveState state (g);
    g.setFillType (juce::FillType (image, juce::AffineTransform::scale (1.0f / (float) kScale)));
    g.fillRect (area);
}

// The whole picture placed by a transform given in points (the picture's top-left corner at the origin).
inline void DrawTransformed (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform)
{
    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / (float) kScale).followedBy (transform));
}

// A mouse cursor made from a picture; the hot spot is in points.
inline juce::MouseCursor Cursor (const juce::Image& image, int hotSpotX, int hotSpotY)
{
    if (image.isNull())
        return juce::MouseCursor::NormalCursor;
    return juce::MouseCursor (image, hotSpotX, hotSpotY, (float) kScale);
}
} // namespace Riffolo::Picture
