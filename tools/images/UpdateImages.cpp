/*
 * Registers a set of named image entries and attaches code that paints most of them, so these
 * pictures are drawn with vector calls rather than read from bitmaps. AddUpdateImages walks a
 * table of button parts and hands each row to addPiece, which stores a painter in the new entry.
 * When that painter runs, it takes its size from the entry it is given, and bodyFor works out how
 * much of the button shape falls inside it. The tick-box and logo painters are attached directly.
 * Only the logo takes colours and font from the ImageStyle; the buttons and tick boxes use fixed
 * colours.
 */
#include "tools/images/ImageAreas.h"
#include "ui/toolkit/RFColours.h"

// The update downloader's pictures: button pieces in two heights (left and right caps at their own
// width, a one-pixel middle the look-and-feel stretches), the tick-box frames, the alert background
// and the small company logo its window shows at the top left.
namespace
{
enum class Piece { Left, Right, Middle };
// Back is the socket and has its own branch in paintButtonPiece; the other three are faces that
// differ only in colours.
enum class Layer { Back, Normal, Over, Down };

// A rounded body wider than the piece, placed so that only this piece's part of it shows.
juce::Rectangle<float> bodyFor (Piece piece, float width, float height, float radius)
{
    // Two radii plus two pixels push the unwanted rounded corners well past the cut edge. With
    // radius 3 this is 8, so a 6-pixel left cap gets a 14-pixel body whose right-hand corners
    // start beyond x = 6, leaving straight edges where the middle piece joins.
    const float extra = radius * 2.0f + 2.0f;
    switch (piece)
    {
        case Piece::Left:  return { 0.0f, 0.0f, width + extra, height };
        case Piece::Right: return { -extra, 0.0f, width + extra, height };
        default:           return { -extra, 0.0f, width + extra * 2.0f, height };
    }
}

void paintButtonPiece (juce::Graphics& g, const ImageEntry& e, Piece piece, Layer layer)
{
    const float width = (float) e.width;
    const float height = (float) e.height;
    const float radius = 3.0f;
    // The half-pixel inset centres the one-pixel outline on a pixel row, so it stays crisp and
    // inside the image. The cut sides move in too, but still lie 7.5 pixels outside the piece.
    const auto body = bodyFor (piece, width, height, radius).reduced (0.5f);

    if (layer == Layer::Back)
    {
        // The dark socket the face sits in.
        g.setColour (juce::Colour (0xff151515));
        g.fillRoundedRectangle (body, radius);
        g.setColour (juce::Colour (0xff5a5a5a));
        g.drawRoundedRectangle (body, radius, 1.0f);
        return;
    }

    juce::Colour top, bottom;
    switch (layer)
    {
        case Layer::Over: top = juce::Colour (0xffc2c2c2); bottom = juce::Colour (0xff7a7a7a); break;
        // Pressed turns the gradient round, dark above and lighter below, so the face looks pushed
        // in.
        case Layer::Down: top = juce::Colour (0xff3a3a3a); bottom = juce::Colour (0xff6c6c6c); break;
        default:          top = juce::Colour (0xff9c9c9c); bottom = juce::Colour (0xff585858); break;
    }
    // The gradient runs straight down from 0 to the full height, so caps and middle have the same
    // colour on each row and join without a seam.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, height, false));
    g.fillRoundedRectangle (body, radius - 1.0f);
    g.setColour (layer == Layer::Over ? juce::Colour (Riffolo::SelectedColour) : juce::Colour (0xff2a2a2a));
    g.drawRoundedRectangle (body, radius - 1.0f, 1.0f);
}

// 3 columns (normal, mouse over, pressed) × 2 rows (off, on); the tick itself is drawn by the window.
void paintToggleFrames (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // The entry's size is that of one frame, not of the whole sheet. With 18 × 18 frames,
            // column 1 of row 1 spans 18 to 36 both ways and shrinks to 19.5 to 34.5, which leaves
            // room for the 1.6-pixel outline without touching the next frame.
            const auto cell = juce::Rectangle<float> ((float) (column * e.width), (float) (row * e.height),
                                                      (float) e.width, (float) e.height).reduced (1.5f);
            // A sunken socket on the dark ground: shadow inside its top edge, light on its lower lip.
            const auto fill = column == 2 ? juce::Colour (0xff141414) : juce::Colour (0xff1e1e1e);
            g.setGradientFill (juce::ColourGradient (fill.darker (0.3f), 0.0f, cell.getY(), fill.brighter (0.15f), 0.0f, cell.getBottom(), false));
            g.fillRoundedRectangle (cell, 3.0f);
            g.setColour (juce::Colours::white.withAlpha (0.14f));
            g.drawHorizontalLine ((int) cell.getBottom(), cell.getX() + 3.0f, cell.getRight() - 3.0f);
            g.setColour (column == 1 ? juce::Colour (Riffolo::SelectedColour) : juce::Colour (0xff6a6a6a));
            g.drawRoundedRectangle (cell, 3.0f, column == 1 ? 1.6f : 1.0f);
            if (row == 1)
            {
                // A thin amber wash, about 19% opaque, marks the on row. It goes over the fill, so
                // the pressed shade still shows through, and its inset keeps it off the outline.
                g.setColour (juce::Colour (0x30ffac00));
                g.fillRoundedRectangle (cell.reduced (2.0f), 2.0f);
            }
        }
}

// A plectrum with a sound wave through it, over the company name.
void paintLogo (juce::Graphics& g, const ImageEntry& e, const ImageStyle& style)
{
    const float width = (float) e.width;
    // The bottom 18 pixels are kept for the name, so the entry must be clearly taller than that.
    // At 72 high the pick gets 54 and the text box runs from 55 to 72.
    const float pickHeight = (float) e.height - 18.0f;
    const auto pickArea = juce::Rectangle<float> (0.0f, 0.0f, width, pickHeight).withSizeKeepingCentre (pickHeight * 0.9f, pickHeight).reduced (1.0f);

    juce::Path pick;
    pick.startNewSubPath (pickArea.getCentreX(), pickArea.getBottom());
    // Up the left side from the tip to the top centre; the next curve mirrors it down the right.
    // Both handles at the top are level with it, which makes the top round while the bottom stays
    // pointed.
    pick.cubicTo (pickArea.getX() - 2.0f, pickArea.getY() + pickArea.getHeight() * 0.45f, pickArea.getX() + 2.0f, pickArea.getY(),
                  pickArea.getCentreX(), pickArea.getY());
    pick.cubicTo (pickArea.getRight() - 2.0f, pickArea.getY(), pickArea.getRight() + 2.0f, pickArea.getY() + pickArea.getHeight() * 0.45f,
                  pickArea.getCentreX(), pickArea.getBottom());
    pick.closeSubPath();
    g.setGradientFill (juce::ColourGradient (style.selected.brighter (0.2f), 0.0f, 0.0f, style.selected.darker (0.3f), 0.0f, pickHeight, false));
    g.fillPath (pick);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (pick, juce::PathStrokeType (1.0f));

    juce::Path wave;
    const float y = pickArea.getY() + pickArea.getHeight() * 0.4f;
    const float left = pickArea.getX() + 6.0f;
    const float span = pickArea.getWidth() - 12.0f;
    wave.startNewSubPath (left, y);
    for (int i = 1; i <= 24; ++i)
    {
        const float t = (float) i / 24.0f;
        // Two full sine cycles, 12 segments each, with a swing that grows from 3 pixels at the
        // ends towards 6 in the middle. The minus sign makes the first swing go up, as y grows
        // downwards: at i = 3, t is 0.125 and the point lies 3.75 pixels above the centre line.
        wave.lineTo (left + span * t, y - std::sin (t * juce::MathConstants<float>::twoPi * 2.0f) * 6.0f * (1.0f - std::abs (t - 0.5f)));
    }
    g.setColour (juce::Colour (0xff2a2a2a));
    g.strokePath (wave, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (style.text);
    g.setFont (style.font (15.0f, true));
    g.drawText ("PEXA", juce::Rectangle<float> (0.0f, pickHeight + 1.0f, width, 17.0f), juce::Justification::centred, false);
}

void addPiece (ImageEntries& entries, const char* name, int width, int height, Piece piece, Layer layer)
{
    // Piece and layer are captured by value because the painter is kept in the entry after this
    // call has returned.
    AddImageEntry (entries, name, ImageKind::Background, width, height).paint =
        [piece, layer] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) { paintButtonPiece (g, entry, piece, layer); };
}
} // namespace

void AddUpdateImages (ImageEntries& entries)
{
    struct PieceEntry { const char* name; int width; int height; Piece piece; Layer layer; };
    // Each name repeats its row's size, but only the width and height columns set it, so change
    // them together. In both heights the back is three pixels taller than the faces.
    const PieceEntry pieces[] = {
        { "Button_LBack_6x20", 6, 20, Piece::Left, Layer::Back },
        { "Button_RBack_7x20", 7, 20, Piece::Right, Layer::Back },
        { "Button_MBack_1x20", 1, 20, Piece::Middle, Layer::Back },
        { "Button_LNormal_7x17", 7, 17, Piece::Left, Layer::Normal },
        { "Button_RNormal_5x17", 5, 17, Piece::Right, Layer::Normal },
        { "Button_MNormal_1x17", 1, 17, Piece::Middle, Layer::Normal },
        { "Button_LMouseOver_7x17", 7, 17, Piece::Left, Layer::Over },
        { "Button_RMouseOver_5x17", 5, 17, Piece::Right, Layer::Over },
        { "Button_MMouseOver_1x17", 1, 17, Piece::Middle, Layer::Over },
        { "Button_LMouseDown_7x17", 7, 17, Piece::Left, Layer::Down },
        { "Button_RMouseDown_5x17", 5, 17, Piece::Right, Layer::Down },
        { "Button_MMouseDown_1x17", 1, 17, Piece::Middle, Layer::Down },
        { "Button_LBack_6x28", 6, 28, Piece::Left, Layer::Back },
        { "Button_RBack_6x28", 6, 28, Piece::Right, Layer::Back },
        { "Button_MBack_1x28", 1, 28, Piece::Middle, Layer::Back },
        { "Button_LNormal_6x25", 6, 25, Piece::Left, Layer::Normal },
        { "Button_RNormal_5x25", 5, 25, Piece::Right, Layer::Normal },
        { "Button_MNormal_1x25", 1, 25, Piece::Middle, Layer::Normal },
        { "Button_LMouseOver_6x25", 6, 25, Piece::Left, Layer::Over },
        { "Button_RMouseOver_5x25", 5, 25, Piece::Right, Layer::Over },
        { "Button_MMouseOver_1x25", 1, 25, Piece::Middle, Layer::Over },
        { "Button_LMouseDown_6x25", 6, 25, Piece::Left, Layer::Down },
        { "Button_RMouseDown_5x25", 5, 25, Piece::Right, Layer::Down },
        { "Button_MMouseDown_1x25", 1, 25, Piece::Middle, Layer::Down },
    };
    for (const auto& p : pieces)
        addPiece (entries, p.name, p.width, p.height, p.piece, p.layer);

    AddImageEntry (entries, "ToggleButton", ImageKind::ButtonStrip, 18, 18, 2).paint = paintToggleFrames; // 3 × 2 frames
    // No painter is attached here, so this entry carries just its name, kind and size.
    AddImageEntry (entries, "Background", ImageKind::Background, 400, 200);
    AddImageEntry (entries, "PexaLogoMini", ImageKind::Background, 84, 72).paint = paintLogo;
}
