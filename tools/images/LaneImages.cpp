// The program-change lanes: marker icons in the five lane colours and the lanes' cursors.
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

namespace
{
using Riffolo::LaneColours;

// A pin standing in the lane: a lit stem with a flag on top, the effect flag square, the
// part-extraction flag a pennant. Columns: normal, mouse over (brighter), pressed (darker, shifted).
void paintMarker (juce::Graphics& g, const ImageEntry& e, juce::Colour colour, bool pennant)
{
    for (int column = 0; column < 3; ++column)
    {
        const float x0 = (float) (column * e.width);
        const float w = (float) e.width, h = (float) e.height;
        const float dy = column == 2 ? 1.0f : 0.0f;
        const auto c = column == 1 ? colour.brighter (0.35f) : (column == 2 ? colour.darker (0.35f) : colour);

        // Shadow down and right, then the stem.
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRect (x0 + 2.0f, 2.0f + dy, 2.0f, h - 2.0f - dy);
        g.setColour (c.darker (0.2f));
        g.fillRect (x0 + 1.0f, 1.0f + dy, 2.0f, h - 2.0f - dy);

        juce::Path flag;
        const float top = 1.0f + dy, fw = w - 3.0f, fh = h * 0.45f;
        if (pennant)
            flag.addTriangle (x0 + 3.0f, top, x0 + 3.0f + fw, top + fh * 0.5f, x0 + 3.0f, top + fh);
        else
            flag.addRoundedRectangle (x0 + 3.0f, top, fw, fh, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillPath (flag, juce::AffineTransform::translation (1.0f, 1.0f));
        g.setGradientFill (juce::ColourGradient (c.brighter (0.25f), x0, top, c.darker (0.15f), x0, top + fh, false));
        g.fillPath (flag);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        g.drawHorizontalLine ((int) top, x0 + 3.0f, x0 + 3.0f + (pennant ? fw * 0.4f : fw));
        // A foot at the bottom of the stem.
        g.setColour (c);
        g.fillRect (x0, h - 2.0f, 4.0f, 1.0f);
    }
}

// The lane's cursor: a small program card with the lane's flag.
void paintCursor (juce::Graphics& g, const ImageEntry& e, bool pennant)
{
    const float w = (float) e.width, h = (float) e.height;
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillRoundedRectangle (2.0f, 2.0f, w - 3.0f, h - 3.0f, 2.0f);
    g.setColour (juce::Colour (0xffd8d8d8));
    g.fillRoundedRectangle (1.0f, 1.0f, w - 3.0f, h - 3.0f, 2.0f);
    g.setColour (juce::Colour (0xff202020));
    g.drawRoundedRectangle (1.0f, 1.0f, w - 3.0f, h - 3.0f, 2.0f, 1.0f);
    juce::Path flag;
    if (pennant)
        flag.addTriangle (5.0f, 4.0f, w - 4.0f, h * 0.35f, 5.0f, h * 0.6f);
    else
        flag.addRectangle (5.0f, 4.0f, w - 9.0f, h * 0.4f);
    g.setColour (juce::Colour (pennant ? LaneColours[3] : LaneColours[1]));
    g.fillPath (flag);
    g.setColour (juce::Colour (0xff202020));
    g.fillRect (4.0f, 4.0f, 1.0f, h - 7.0f);
}
} // namespace

void AddLaneImages (ImageEntries& entries)
{
    for (int kind = 0; kind < 2; ++kind)
    {
        const bool psr = kind == 1;
        for (int i = 0; i < 5; ++i)
        {
            auto& icon = AddImageEntry (entries, juce::String (psr ? "MarkerIconPSR" : "MarkerIconEffect") + juce::String (i + 1),
                                        ImageKind::ButtonStrip, 9, 17);
            const auto colour = juce::Colour (LaneColours[i]);
            icon.paint = [colour, psr] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintMarker (g, e, colour, psr); };
        }
        auto& cursor = AddImageEntry (entries, psr ? "ListIconPSR" : "ListIconEffect", ImageKind::Cursor, 16, 16);
        cursor.paint = [psr] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintCursor (g, e, psr); };
    }
}
