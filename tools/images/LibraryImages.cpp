// The library lists: row icons by item type and place, the number column's state pictures (two
// frames stacked: normal, then selected in a focused table), the empty-search picture, and the
// library panel's frame, tabs and search field.
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

namespace
{
// Colours the speaker's unselected frame and the bar on the current tab, so both follow the
// selection colour.
constexpr juce::uint32 kAccent = Riffolo::SelectedColour;

// A note on a small dark disc: a song.
void paintSong (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    // At the registered 16 by 16 the disc covers 1 to 14 and its shadow 2 to 15, so both stay
    // inside the picture with a pixel to spare.
    const float w = (float) e.width, h = (float) e.height;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (2.0f, 2.0f, w - 3.0f, h - 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5a), 0, 0, juce::Colour (0xff2a2a2a), 0, h, false));
    g.fillEllipse (1.0f, 1.0f, w - 3.0f, h - 3.0f);
    g.setColour (juce::Colour (Riffolo::TextColour));
    // Head, stem and beam overlap on purpose. The stem ends at 0.68 of the height, the middle of
    // the head, and starts at 0.48 of the width, left of the head's right edge at 0.54, so no gap
    // opens between them.
    g.fillEllipse (w * 0.28f, h * 0.58f, w * 0.26f, h * 0.2f);
    g.fillRect (w * 0.48f, h * 0.22f, 1.5f, h * 0.46f);
    g.fillRect (w * 0.48f, h * 0.22f, w * 0.22f, 1.5f);
}

// A folder-like house for local items, a globe for online ones.
void paintPlace (juce::Graphics& g, const ImageEntry& e, bool online)
{
    const float w = (float) e.width, h = (float) e.height;
    if (online)
    {
        // The narrow ellipse runs from 0.35 to 0.65 of the width and reads as a meridian; the line
        // across the middle is the equator, ending at the same 2-pixel inset as the globe.
        g.setColour (juce::Colour (0xff3a8fd8));
        g.fillEllipse (2.0f, 2.0f, w - 4.0f, h - 4.0f);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.drawEllipse (2.0f, 2.0f, w - 4.0f, h - 4.0f, 1.0f);
        g.drawEllipse (w * 0.35f, 2.0f, w * 0.3f, h - 4.0f, 1.0f);
        g.drawHorizontalLine ((int) (h / 2), 2.0f, w - 2.0f);
    }
    else
    {
        juce::Path house;
        // Roof and walls meet at 0.45 of the height. The door, filled later in a dark colour, ends
        // at 0.9 like the walls, so it stands on the ground line.
        house.addTriangle (w / 2, 2.0f, w - 2.0f, h * 0.45f, 2.0f, h * 0.45f);
        house.addRectangle (w * 0.22f, h * 0.45f, w * 0.56f, h * 0.45f);
        g.setColour (juce::Colour (0xffb0b0b0));
        g.fillPath (house);
        g.setColour (juce::Colour (0xff323232));
        g.fillRect (w * 0.42f, h * 0.62f, w * 0.16f, h * 0.28f);
    }
}

// A state picture: the frame drawn twice, the lower copy on the selection's lit ground.
void paintTwoFrames (juce::Graphics& g, const ImageEntry& e, const std::function<void (juce::Graphics&, float, float, bool)>& frame)
{
    // The entry's height covers both frames: a 12 by 24 entry gives two frames of 12 by 12. Keep
    // the height even, because the clip below cuts half a pixel off while the frame is still told
    // the uncut height.
    const float w = (float) e.width, fh = (float) e.height / 2.0f;
    for (int i = 0; i < 2; ++i)
    {
        // The saved state undoes the shift and the clip after each frame. Without it the upper
        // frame's clip would stay on and nothing of the lower one would show. The shift comes
        // before the clip because the clip rectangle is given in the frame's own coordinates, so a
        // frame painter can draw as if it started at 0, 0.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::translation (0.0f, fh * (float) i));
        g.reduceClipRegion (0, 0, (int) w, (int) fh);
        frame (g, w, fh, i == 1);
    }
}

// Takes the number of sound waves, 1 to 3 as registered below. Both frames show the same number;
// selection changes the colour alone.
void paintSpeaker (juce::Graphics& g, const ImageEntry& e, int waves)
{
    paintTwoFrames (g, e, [waves] (juce::Graphics& gg, float w, float h, bool selected) {
        const auto c = selected ? juce::Colours::white : juce::Colour (kAccent);
        juce::Path body;
        body.addRectangle (1.0f, h * 0.36f, w * 0.2f, h * 0.28f);
        body.addTriangle (1.0f + w * 0.18f, h * 0.36f, w * 0.55f, h * 0.12f, w * 0.55f, h * 0.5f);
        body.addTriangle (1.0f + w * 0.18f, h * 0.64f, w * 0.55f, h * 0.88f, w * 0.55f, h * 0.5f);
        // Fills the wedge left open between the two cone triangles, from 0.36 to 0.64 of the
        // height, so that the cone is solid.
        body.addRectangle (1.0f + w * 0.18f, h * 0.36f, w * 0.37f - 1.0f, h * 0.28f);
        gg.setColour (c);
        gg.fillPath (body);
        for (int i = 0; i < waves; ++i)
        {
            juce::Path arc;
            // In a 12-pixel frame the radii come to 2.16, 3.96 and 5.76. The third arc reaches the
            // right edge of the 14-pixel picture, so a fourth would be cut off by the frame's
            // clip.
            const float r = h * (0.18f + 0.15f * (float) i);
            // Angles run clockwise from the top in radians, so 0.6 to 2.55 is a bow about evenly
            // spread round 1.57, which points right.
            arc.addCentredArc (w * 0.55f, h * 0.5f, r, r, 0.0f, 0.6f, 2.55f, true);
            gg.strokePath (arc, juce::PathStrokeType (1.2f));
        }
    });
}

void paintProgramMark (juce::Graphics& g, const ImageEntry& e, bool pennant)
{
    paintTwoFrames (g, e, [pennant] (juce::Graphics& gg, float w, float h, bool selected) {
        // Colours 3 and 1 are those the lanes' cursors use for the pennant and the square flag, so
        // a mark in the list matches its lane. Change them together.
        const auto c = selected ? juce::Colours::white : juce::Colour (pennant ? Riffolo::LaneColours[3] : Riffolo::LaneColours[1]);
        juce::Path flag;
        if (pennant)
            flag.addTriangle (3.0f, 2.0f, w - 1.0f, h * 0.4f, 3.0f, h * 0.75f);
        else
            flag.addRoundedRectangle (3.0f, 2.0f, w - 4.0f, h * 0.55f, 1.0f);
        gg.setColour (juce::Colours::black.withAlpha (0.35f));
        gg.fillPath (flag, juce::AffineTransform::translation (1.0f, 1.0f));
        gg.setColour (c);
        gg.fillPath (flag);
        gg.fillRect (1.0f, 2.0f, 1.5f, h - 3.0f);
    });
}

void paintMissing (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    paintTwoFrames (g, e, [] (juce::Graphics& gg, float w, float h, bool selected) {
        // Selection turns the red disc white, while the cross stays dark and so remains readable
        // in both frames.
        gg.setColour (selected ? juce::Colours::white : juce::Colour (0xffe04040));
        gg.fillEllipse (1.0f, 1.0f, w - 2.0f, h - 2.0f);
        gg.setColour (juce::Colour (0xff202020));
        gg.drawLine (w * 0.32f, h * 0.32f, w * 0.68f, h * 0.68f, 1.6f);
        gg.drawLine (w * 0.68f, h * 0.32f, w * 0.32f, h * 0.68f, 1.6f);
    });
}

// A magnifier over an empty page.
void paintNotFound (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const float w = (float) e.width, h = (float) e.height;
    g.setColour (juce::Colour (0xff4a4a4a));
    g.fillRoundedRectangle (w * 0.18f, h * 0.1f, w * 0.5f, h * 0.66f, 3.0f);
    g.setColour (juce::Colour (0xff5c5c5c));
    for (int i = 0; i < 4; ++i)
        g.fillRect (w * 0.25f, h * (0.2f + 0.1f * (float) i), w * 0.36f, 2.0f);
    // The glass goes over the page, and being an outline it lets the page's lines show through.
    // Its shadow is the same ring moved by 0.02 of the size, about 1.3 pixels at 64.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (w * 0.44f, h * 0.42f, w * 0.32f, h * 0.32f, 4.0f);
    g.setColour (juce::Colour (Riffolo::TextColour));
    g.drawEllipse (w * 0.42f, h * 0.4f, w * 0.32f, h * 0.32f, 4.0f);
    // The handle starts where the ring's lower right edge lies: centre 0.58, 0.56 plus 0.113 along
    // each axis gives about 0.69, 0.67.
    g.drawLine (w * 0.7f, h * 0.68f, w * 0.88f, h * 0.88f, 6.0f);
}
// The library panel as one sheet; the frame pieces are cut from it. The list covers the middle.
constexpr int kPanelLeft = 40, kPanelTop = 51, kPanelBottom = 43, kPanelTile = 4;
// The sheet holds the corners and one tile between them: 2 * 40 + 4 = 84 wide and 51 + 4 + 43 = 98
// high. Painter and cutter both work from these constants, so a changed margin moves the drawing
// and the cuts together.
constexpr int kPanelWidth = 2 * kPanelLeft + kPanelTile, kPanelHeight = kPanelTop + kPanelTile + kPanelBottom;

// Paints the frame in one go so that gradient, shadow and outline run on unbroken across the cuts
// that addPanelFrame makes.
void paintPanelSheet (juce::Graphics& g)
{
    const auto area = juce::Rectangle<float> ((float) kPanelWidth, (float) kPanelHeight);
    // A soft shadow under a raised dark sheet, lit from the top left.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow covers 3 to 84 across and the sheet 1 to 81, so 3 pixels of shadow show at the
    // right, and likewise at the bottom.
    g.fillRoundedRectangle (area.withTrimmedLeft (3.0f).withTrimmedTop (3.0f), 9.0f);
    const auto sheet = area.reduced (1.0f).withTrimmedRight (2.0f).withTrimmedBottom (2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3a3a), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f,
                                             (float) kPanelHeight, false));
    g.fillRoundedRectangle (sheet, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawHorizontalLine (2, 8.0f, sheet.getRight() - 8.0f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (sheet, 8.0f, 1.0f);
    // The sunken well the list sits in.
    const auto well = juce::Rectangle<float> ((float) kPanelLeft - 2.0f, (float) kPanelTop - 2.0f, (float) kPanelTile + 4.0f,
                                              (float) kPanelTile + 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The well spans 38 to 46 and 49 to 57, 2 pixels more on each side than the tile at 40, 51.
    // That rim falls into the surrounding pieces, which thus carry the dark edge round the list.
    g.fillRect (well);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawHorizontalLine ((int) well.getBottom(), well.getX(), well.getRight());
}

void addPanelFrame (ImageEntries& entries)
{
    constexpr int l = kPanelLeft, t = kPanelTile, top = kPanelTop, bottom = kPanelBottom, r = kPanelLeft + kPanelTile,
                  b = kPanelTop + kPanelTile;
    // Position and size of each piece in the sheet. The right column starts at 44 and the bottom
    // row at 55, so the eight pieces tile the sheet without overlap, leaving out the 4 by 4 tile
    // in the middle.
    AddSheetPieces (entries,
                    { { "BackgroundModalTopLeft", 0, 0, l, top },        { "BackgroundModalTopMiddle", l, 0, t, top },
                      { "BackgroundModalTopRight", r, 0, l, top },       { "BackgroundModalBottomLeft", 0, b, l, bottom },
                      { "BackgroundModalBottomMiddle", l, b, t, bottom }, { "BackgroundModalBottomRight", r, b, l, bottom },
                      { "BackgroundModalMiddleLeft", 0, top, l, t },     { "BackgroundModalMiddleRight", r, top, l, t } },
                    kPanelLeft, kPanelTop, paintPanelSheet);
}

// A tab: rounded on top, raised; the current tab (row 1) lit and joined to the list below.
void paintTab (juce::Graphics& g, const ImageEntry& e, const juce::String& caption)
{
    // Here the entry's size is that of one cell: at 104 by 23 the six cells fill 312 by 46.
    // Columns are normal, mouse over and pressed.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
        {
            juce::Graphics::ScopedSaveState state (g);
            // The origin moves first, so the clip can be given from 0, 0. The clip keeps the body,
            // which is taller than its cell, out of the row below.
            g.setOrigin ({ column * e.width, row * e.height });
            g.reduceClipRegion (0, 0, e.width, e.height);
            const bool current = row == 1;
            // Six pixels taller than the cell, so the body ends at 30 where the cell ends at 23.
            // The lower rounded corners, which begin at 25, are clipped away and the tab meets the
            // list with a straight edge.
            const auto body = juce::Rectangle<float> (1.0f, 1.0f, (float) e.width - 3.0f, (float) e.height + 6.0f);
            auto top = juce::Colour (current ? 0xff4a4a4a : 0xff333333), bottom = juce::Colour (current ? 0xff323232 : 0xff262626);
            if (column == 1)
                top = top.brighter (0.2f);
            // Turning the gradient upside down puts the light at the bottom, which makes the
            // pressed tab look hollow.
            if (column == 2)
                std::swap (top, bottom);
            g.setColour (juce::Colours::black.withAlpha (0.4f));
            g.fillRoundedRectangle (body.translated (1.0f, 0.0f), 5.0f);
            g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, (float) e.height, false));
            g.fillRoundedRectangle (body, 5.0f);
            g.setColour (juce::Colours::white.withAlpha (current ? 0.25f : 0.12f));
            g.drawHorizontalLine (2, 5.0f, body.getRight() - 5.0f);
            if (current)
            {
                g.setColour (juce::Colour (kAccent));
                g.fillRect (body.getX() + 6.0f, 3.0f, body.getWidth() - 12.0f, 2.0f);
            }
            g.setColour (current ? juce::Colours::white : juce::Colour (Riffolo::AnnotationColour));
            g.setFont (juce::Font (12.0f, juce::Font::bold));
            // The body's height is cut back to the cell's before centring; centred in the full
            // body, the caption would sit 3 pixels too low.
            g.drawText (caption, body.withHeight ((float) e.height).reduced (4.0f, 0.0f).translated (0.0f, 1.0f),
                        juce::Justification::centred, false);
        }
}

// The sunken search field: a magnifier at the left, room for the cancel button at the right.
// A sunken, rounded search field: lit lower rim, shadowed inner top, a dark well and the magnifier.
void paintSearchField (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const auto area = juce::Rectangle<float> ((float) e.width, (float) e.height);
    const float radius = area.getHeight() / 2.0f;
    // The light falls on the lower rim of a recess.
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRoundedRectangle (area, radius);
    // Leaves half a pixel of the light shape showing round the well and a whole one below it. At
    // 22 high the well runs from 0.5 to 21, so its radius is 10.25.
    const auto well = area.reduced (0.5f).withTrimmedBottom (0.5f);
    const float r = well.getHeight() / 2.0f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff161616), 0.0f, well.getY(), juce::Colour (0xff2a2a2a), 0.0f,
                                             well.getBottom(), false));
    g.fillRoundedRectangle (well, r);
    // The shadow the upper rim casts into the well.
    {
        // The shadow is a plain 4-pixel band, so it is clipped to the well's round ends. The clip
        // must be gone again before the rim is drawn, or the outer half of that stroke would be
        // lost.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (well, r);
        g.reduceClipRegion (clip);
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, well.getY(),
                                                 juce::Colours::transparentBlack, 0.0f, well.getY() + 4.0f, false));
        g.fillRect (well.withHeight (4.0f));
    }
    g.setColour (juce::Colour (0xff0c0c0c));
    g.drawRoundedRectangle (well, r, 1.0f);
    const float cy = well.getCentreY();
    g.setColour (juce::Colour (0xff9a9a9a));
    // The ring is centred at x 10, one pixel above the well's middle, with a radius of 4. The
    // handle starts 2.5 pixels right and down from that centre, inside the ring's stroke, so the
    // two join.
    g.drawEllipse (6.0f, cy - 5.0f, 8.0f, 8.0f, 1.5f);
    g.drawLine (12.5f, cy + 1.5f, 15.5f, cy + 4.5f, 1.8f);
}

// The cancel key of the search field: a light disc with a dark cross, lit, over, pressed.
void paintCancel (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    for (int column = 0; column < 3; ++column)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ column * e.width, 0 });
        // The inset keeps the disc inside its cell, 1.5 to 12.5 of 14, so no clip is needed here.
        // The cross takes the middle 40 percent of the disc.
        const auto disc = juce::Rectangle<float> ((float) e.width, (float) e.height).reduced (1.5f);
        g.setColour (juce::Colour (column == 0 ? 0xff7a7a7a : column == 1 ? 0xffa8a8a8 : 0xff5a5a5a));
        g.fillEllipse (disc);
        g.setColour (juce::Colour (0xff141414));
        const auto cross = disc.reduced (disc.getWidth() * 0.3f);
        g.drawLine ({ cross.getTopLeft(), cross.getBottomRight() }, 1.5f);
        g.drawLine ({ cross.getTopRight(), cross.getBottomLeft() }, 1.5f);
    }
}
} // namespace

// Sizes mean two things here: an icon with two frames is registered with the height of both, a
// button strip with the size of a single cell. The painters above rely on this.
void AddLibraryImages (ImageEntries& entries)
{
    AddImageEntry (entries, "ListIconSong", ImageKind::Icon, 16, 16).paint = paintSong;
    AddImageEntry (entries, "ListIconLocal", ImageKind::Icon, 16, 16).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintPlace (g, e, false); };
    AddImageEntry (entries, "ListIconOnline", ImageKind::Icon, 16, 16).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintPlace (g, e, true); };
    AddImageEntry (entries, "ListIconMissing", ImageKind::Icon, 12, 24).paint = paintMissing;
    // Names count from 0 and waves from 1, so ListIconSpeaker0 has one wave. The painter outlives
    // the loop, hence the copy of i.
    for (int i = 0; i < 3; ++i)
        AddImageEntry (entries, "ListIconSpeaker" + juce::String (i), ImageKind::Icon, 14, 24).paint
            = [i] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintSpeaker (g, e, i + 1); };
    AddImageEntry (entries, "ListIconSelectedEffect", ImageKind::Icon, 12, 24).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintProgramMark (g, e, false); };
    AddImageEntry (entries, "ListIconSelectedPSR", ImageKind::Icon, 12, 24).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintProgramMark (g, e, true); };
    AddImageEntry (entries, "IconNotFound", ImageKind::Icon, 64, 64).paint = paintNotFound;

    addPanelFrame (entries);
    const std::pair<const char*, const char*> tabs[] { { "ListTabButtonLocal", "Local" },
                                                       { "ListTabButtonOnline", "Online" },
                                                       { "ListTabButtoniTunes", "Music Library" } };
    // The caption is copied into a string the painter owns. A structured binding cannot be
    // captured by its bare name in C++17, so the capture names a new variable.
    for (const auto& [name, caption] : tabs)
        AddImageEntry (entries, name, ImageKind::ButtonStrip, 104, 23, 2).paint
            = [text = juce::String (caption)] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, text); };
    AddImageEntry (entries, "BackgroundSearch", ImageKind::Background, 200, 22).paint = paintSearchField;
    AddImageEntry (entries, "SearchButtonCancel", ImageKind::ButtonStrip, 14, 14).paint = paintCancel;
}
