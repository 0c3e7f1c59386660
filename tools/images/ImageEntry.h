#pragma once

#include "tools/images/ImageStyle.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// What a picture is; the painter draws each kind from the style.
enum class ImageKind
{
    ButtonStrip,   // 3 equal columns (normal, mouse over, pressed) × rows; "2 rows" = off, on
    KnobStrip,     // vertical filmstrip of `rows` frames, first frame at the minimum
    SliderTrack,   // the groove a slider's thumb runs in
    SliderThumb,   // the moving part
    Panel,         // an effect model's editing panel with its controls
    ModuleButton,  // a model's button in the routing strip
    Combination,   // an amplifier and its cabinet as one picture
    Icon,          // dialog icons
    Cursor,        // mouse cursors
    MeterBack,     // the sunken well of a narrow meter
    Background     // plain surfaces: footers
};

enum class ImageGlyph
{
    None,
    Info,
    Warning,
    Hand,
    Grab
};

// One control painted into a panel, at its table position.
struct PanelControl
{
    juce::Rectangle<int> bounds;
    juce::String label;
    ImageKind kind = ImageKind::KnobStrip;
};

// One generated picture. width and height are the size of one cell or frame in points; the picture is
// 3 × width by rows × height for button strips and width by rows × height for filmstrips, and its file
// holds Riffolo::Picture::kScale pixels per point.
struct ImageEntry
{
    juce::String name;
    ImageKind kind = ImageKind::Background;
    int width = 0;
    int height = 0;
    int rows = 1;

    // Group of the image catalogue (Images.xml) the picture is listed in; -1 lists it in none.
    int group = -1;

    ImageFamily family = ImageFamily::Common;
    juce::String caption;        // model name, button text
    juce::String secondCaption;  // the cabinet of a combination
    bool vertical = false;       // slider orientation
    ImageGlyph glyph = ImageGlyph::None;
    std::vector<PanelControl> controls;

    // When set, draws the picture in place of its kind (for pictures no kind describes).
    std::function<void (juce::Graphics&, const ImageEntry&, const ImageStyle&)> paint;

    // The whole picture in points.
    juce::Rectangle<int> fileSize() const
    {
        switch (kind)
        {
            case ImageKind::ButtonStrip: return { 0, 0, width * 3, height * rows };
            case ImageKind::KnobStrip:   return { 0, 0, width, height * rows };
            default:                     return { 0, 0, width, height };
        }
    }
};

using ImageEntries = std::vector<ImageEntry>;

// Appends a picture of the given kind and cell size; the reference it returns is for the settings the
// picture needs beyond those, and holds until the next picture is appended.
inline ImageEntry& AddImageEntry (ImageEntries& entries, const juce::String& name, ImageKind kind, int width, int height,
                                  int rows = 1)
{
    ImageEntry& e = entries.emplace_back();
    e.name = name;
    e.kind = kind;
    e.width = width;
    e.height = height;
    e.rows = rows;
    return e;
}

// Paints every cell of a strip, three columns (normal, mouse over, pressed) by the entry's rows: each
// clipped to its cell, with the cell's top left as the origin.
template <typename PaintCell>
void PaintStripCells (juce::Graphics& g, const ImageEntry& e, PaintCell&& paintCell)
{
    for (int row = 0; row < e.rows; ++row)
        for (int column = 0; column < 3; ++column)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (column * e.width, row * e.height, e.width, e.height);
            g.setOrigin (column * e.width, row * e.height);
            paintCell (column, row);
        }
}

// One piece of a frame cut from a painted sheet: its name, where on the sheet it starts and its size.
struct SheetPiece
{
    const char* name;
    int x, y, w, h;
};

// Appends the pieces as backgrounds showing the sheet from their place on it. Edge pieces (those that
// start at edgeX across, or at edgeY down) repeat the sheet's first straight column (or row) along
// their length, so that copies join exactly.
inline void AddSheetPieces (ImageEntries& entries, std::initializer_list<SheetPiece> pieces, int edgeX, int edgeY,
                            void (*paintSheet) (juce::Graphics&))
{
    for (const auto& piece : pieces)
        AddImageEntry (entries, piece.name, ImageKind::Background, piece.w, piece.h).paint
            = [x = piece.x, y = piece.y, edgeX, edgeY, paintSheet] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) {
                  const bool alongX = x == edgeX, alongY = y == edgeY;
                  const int steps = alongX ? e.width : alongY ? e.height : 1;
                  for (int k = 0; k < steps; ++k)
                  {
                      juce::Graphics::ScopedSaveState state (g);
                      if (alongX)
                          g.reduceClipRegion (k, 0, 1, e.height);
                      if (alongY)
                          g.reduceClipRegion (0, k, e.width, 1);
                      g.setOrigin (alongX ? k - x : -x, alongY ? k - y : -y);
                      paintSheet (g);
                  }
              };
}

// The face of a raised key in body, its shadow already drawn: column 1 is lit by the mouse (the bottom
// colour brightened by bottomLit), column 2 pressed in; the light top edge stops edgeInset short of each side.
inline void PaintKeyFace (juce::Graphics& g, juce::Rectangle<float> body, int column, float radius, juce::Colour top,
                          juce::Colour bottom, float bottomLit, float edgeInset)
{
    if (column == 1)
    {
        top = top.brighter (0.25f);
        bottom = bottom.brighter (bottomLit);
    }
    if (column == 2)
        std::swap (top, bottom);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (body, radius);
    const auto inner = body.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, inner.getY(), bottom, 0.0f, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, juce::jmax (0.0f, radius - 1.0f));
    g.setColour (juce::Colours::white.withAlpha (column == 2 ? 0.05f : 0.22f));
    g.drawHorizontalLine ((int) inner.getY(), inner.getX() + edgeInset, inner.getRight() - edgeInset);
}
