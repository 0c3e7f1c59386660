/*
 * Registers two pictures and supplies the code that draws them with juce::Graphics.
 * AddCDImportImages is the entry point: it adds each entry with its name, kind and size, then
 * stores a paint function in it for later use. The painters keep no state and take the size from
 * the entry they are handed. An entry's size is that of one cell, so the check box painter lays
 * out its own grid of cells.
 */
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

// The CD import pane's pictures: its background (a dark panel with a lighter well behind the
// track table and a footer band for the buttons) and the check box of a table row (off, on).
namespace
{
void paintRippingBackground (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    g.setGradientFill (juce::ColourGradient (juce::Colour (Riffolo::BackgroundColour), 0.0f, 0.0f, juce::Colour (0xff1e1e1e), 0.0f,
                                             area.getHeight(), false));
    g.fillRoundedRectangle (area, 8.0f);
    g.setColour (juce::Colour (0xff6a6a6a));
    // The half pixel inset puts the one pixel outline on whole pixels inside the picture; on the
    // bare edge half of it would be cut off.
    g.drawRoundedRectangle (area.reduced (0.5f), 8.0f, 1.0f);

    // Title band, the well behind the table, and the footer.
    g.setColour (juce::Colour (0x22ffffff));
    g.fillRect (1.0f, 1.0f, area.getWidth() - 2.0f, 34.0f);
    g.setColour (juce::Colour (0xff121212));
    g.fillRoundedRectangle ({ 44.0f, 99.0f, 569.0f, 298.0f }, 4.0f);
    g.setColour (juce::Colour (0x33ffffff));
    g.drawHorizontalLine (398, 44.0f, 613.0f);
    g.setColour (juce::Colour (0x18ffffff));
    // Starts at 400, just under the line at 398, and at the registered height of 481 is 80 high,
    // so it ends at 480 and leaves the last row to the outline.
    g.fillRect (1.0f, 400.0f, area.getWidth() - 2.0f, area.getHeight() - 401.0f);
}

void paintCheckBox (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Cell size times column and row gives the origin: column 2, row 1 of a 14 by 14 entry
            // starts at 28, 14, and its box is 11 by 11.
            const auto box = juce::Rectangle<float> ((float) (column * e.width), (float) (row * e.height), (float) e.width,
                                                     (float) e.height)
                                 .reduced (1.5f);
            g.setColour (column == 2 ? juce::Colour (0xffb0b0b0) : juce::Colour (0xffe8e8e8));
            g.fillRoundedRectangle (box, 2.0f);
            g.setColour (column == 1 ? juce::Colour (Riffolo::SelectedColour) : juce::Colour (0xff505050));
            g.drawRoundedRectangle (box, 2.0f, 1.0f);

            if (row == 1)
            {
                juce::Path tick;
                // Points are fractions of the box, so the tick scales with the cell. In column 0
                // it runs from 3.7, 21 down to 6.1, 24.1 and up to 10.5, 17.7.
                tick.startNewSubPath (box.getX() + box.getWidth() * 0.2f, box.getCentreY());
                tick.lineTo (box.getX() + box.getWidth() * 0.42f, box.getBottom() - box.getHeight() * 0.22f);
                tick.lineTo (box.getRight() - box.getWidth() * 0.18f, box.getY() + box.getHeight() * 0.2f);
                g.setColour (juce::Colour (0xff1c7a1c));
                g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }
        }
}
} // namespace

void AddCDImportImages (ImageEntries& entries)
{
    AddImageEntry (entries, "BackgroundRipping", ImageKind::Background, 661, 481).paint = paintRippingBackground;
    // The last argument is the number of rows and must match the two rows that paintCheckBox
    // draws.
    AddImageEntry (entries, "ListButtonCheckBox", ImageKind::ButtonStrip, 14, 14, 2).paint = paintCheckBox;
}
