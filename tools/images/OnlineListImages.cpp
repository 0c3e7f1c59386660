// The online library list: the body of the DOWNLOAD button in a name cell (normal, then lit for a
// selected row) and the picture of a search the service did not answer.
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

namespace
{
constexpr juce::uint32 kAccent = Riffolo::SelectedColour;

// A low raised key, lit from the top left, under the text the button draws; a selected row's key
// wears the accent.
void paintDownloadButton (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    PaintStripCells (g, e, [&] (int column, int row) {
        const auto body = juce::Rectangle<float> (0.5f, 0.5f, (float) e.width - 2.0f, (float) e.height - 2.0f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (body.translated (1.0f, 1.0f), 3.0f);
        const bool lit = row == 1;
        PaintKeyFace (g, body, column, 3.0f, lit ? juce::Colour (0xff7a5a1c) : juce::Colour (0xff5a5a5a),
                      lit ? juce::Colour (0xff4a3610) : juce::Colour (0xff333333), 0.12f, 3.0f);
    });
}

// A dim globe with its link cut: the service could not be reached.
void paintUnreachable (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const float w = (float) e.width, h = (float) e.height;
    const auto globe = juce::Rectangle<float> (w * 0.14f, h * 0.1f, w * 0.62f, h * 0.62f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (globe.translated (2.0f, 2.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4f6f8c), globe.getX(), globe.getY(), juce::Colour (0xff243443),
                                             globe.getRight(), globe.getBottom(), false));
    g.fillEllipse (globe);
    g.setColour (juce::Colour (0xffaab4bc));
    g.drawEllipse (globe, 2.0f);
    g.drawEllipse (globe.reduced (globe.getWidth() * 0.3f, 0.0f), 1.5f);
    g.drawHorizontalLine ((int) globe.getCentreY(), globe.getX(), globe.getRight());
    g.drawHorizontalLine ((int) (globe.getY() + globe.getHeight() * 0.27f), globe.getX() + 6.0f, globe.getRight() - 6.0f);
    g.drawHorizontalLine ((int) (globe.getY() + globe.getHeight() * 0.73f), globe.getX() + 6.0f, globe.getRight() - 6.0f);

    // The cut cable below it, both ends ringed in the accent.
    g.setColour (juce::Colour (Riffolo::TextColour));
    g.drawLine (w * 0.45f, h * 0.72f, w * 0.45f, h * 0.8f, 3.0f);
    g.drawLine (w * 0.45f, h * 0.8f, w * 0.58f, h * 0.8f, 3.0f);
    g.drawLine (w * 0.72f, h * 0.8f, w * 0.9f, h * 0.8f, 3.0f);
    g.setColour (juce::Colour (kAccent));
    g.fillEllipse (w * 0.57f, h * 0.76f, 5.0f, 7.0f);
    g.fillEllipse (w * 0.68f, h * 0.76f, 5.0f, 7.0f);
}
} // namespace

void AddOnlineListImages (ImageEntries& entries)
{
    AddImageEntry (entries, "ListCellDownloadButton", ImageKind::ButtonStrip, 60, 18, 2).paint = paintDownloadButton;
    AddImageEntry (entries, "IconOnlineUnreachable", ImageKind::Icon, 64, 64).paint = paintUnreachable;
}
