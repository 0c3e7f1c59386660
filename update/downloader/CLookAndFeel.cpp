/*
 * Draws the controls from images that the constructor loads once into m_aImages, with plain
 * colours and lines for the rest. A button's height picks an image set, the mouse state picks a
 * face in it, and back and face are each put together from three pieces. The toggle hands its tick
 * the same box as its frame, so the two stay aligned. An image is checked with isValid before it
 * is painted, so a missing one leaves a gap and the rest is still drawn.
 */
#include "update/downloader/CLookAndFeel.h"

#include "base/CHVLResource.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"
#include "update/downloader/CFontManager.h"

// The order must match ImageIndex and SetOffset, since images are found by position alone. For
// example kLargeSet + kFaceOver + 1 = 14 + 6 + 1 = 21, which is "Button_RMouseOver_5x25". A name
// added or moved inside a set shifts every later index, and both sets must keep the same
// twelve-piece layout.
const std::array<const char*, CLookAndFeel::kNumImages> CLookAndFeel::kImageNames {
    "Background", "ToggleButton",
    "Button_LBack_6x20", "Button_RBack_7x20", "Button_MBack_1x20",
    "Button_LNormal_7x17", "Button_RNormal_5x17", "Button_MNormal_1x17",
    "Button_LMouseOver_7x17", "Button_RMouseOver_5x17", "Button_MMouseOver_1x17",
    "Button_LMouseDown_7x17", "Button_RMouseDown_5x17", "Button_MMouseDown_1x17",
    "Button_LBack_6x28", "Button_RBack_6x28", "Button_MBack_1x28",
    "Button_LNormal_6x25", "Button_RNormal_5x25", "Button_MNormal_1x25",
    "Button_LMouseOver_6x25", "Button_RMouseOver_5x25", "Button_MMouseOver_1x25",
    "Button_LMouseDown_6x25", "Button_RMouseDown_5x25", "Button_MMouseDown_1x25",
    "PexaLogoMini",
};

namespace
{
int textEditorFontSize()
{
    // The look-and-feel can be in use before the font manager is made, so a null instance falls
    // back to 15, the size for languages other than Japanese.
    auto* fonts = CFontManager::GetInstance();
    return fonts != nullptr ? fonts->getFontSizeForTextEditor() : 15;
}
} // namespace

CLookAndFeel::CLookAndFeel()
{
    // The resource instance is created here and not just fetched, so the constructor does not
    // depend on someone having made it earlier. The matching DestroyInstance follows the loop;
    // only the images are kept.
    auto* resource = CHVLResource::CreateInstance();
    for (size_t i = 0; i < m_aImages.size(); ++i)
        m_aImages[i] = resource->LoadImage (kImageNames[i], "png");
    CHVLResource::DestroyInstance();

    setColour (juce::AlertWindow::textColourId, juce::Colours::white);

    const juce::Colour text (Riffolo::TextColour), accent (Riffolo::SelectedColour), field (kFieldColour);
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (Riffolo::BackgroundColour));
    setColour (juce::ListBox::backgroundColourId, field);
    setColour (juce::ListBox::outlineColourId, juce::Colour (0xff161616));
    setColour (juce::ListBox::textColourId, text);
    setColour (juce::TextEditor::backgroundColourId, field);
    setColour (juce::TextEditor::textColourId, text);
    // Half transparent, so that selected text, which keeps its normal colour, stays readable on
    // the accent.
    setColour (juce::TextEditor::highlightColourId, accent.withAlpha (0.5f));
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff161616));
    setColour (juce::TextEditor::focusedOutlineColourId, accent);
    setColour (juce::CaretComponent::caretColourId, accent);
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff6a6a6a));
    setColour (juce::ScrollBar::trackColourId, field);
    setColour (juce::ToggleButton::textColourId, text);
    setColour (juce::ToggleButton::tickColourId, accent);
}

juce::Rectangle<float> CLookAndFeel::TickArea (juce::Rectangle<float> box)
{
    // The mark is 4.5 wide and 5 high in a box of 9: a square of 5/9 of the box, centred.
    const float side = juce::jmin (box.getWidth(), box.getHeight()) * 5.0f / 9.0f;
    // A box that is not square is measured by its shorter side: 18 × 20 gives 18 * 5 / 9 = 10, so
    // the tick's square lies 4 in from the left and 5 down from the top.
    return box.withSizeKeepingCentre (side, side);
}

bool CLookAndFeel::UseLargeButtonSet (int height, int smallBackHeight, int largeBackHeight)
{
    // The large set starts above the midpoint of the two back heights. With 20 and 28 that is 20 +
    // 8 / 2 = 24, so a button of 24 stays small and one of 25 is large. The first test matters
    // when the large height is below the small one: the midpoint then drops under the small
    // height, but a button must still be taller than the small back.
    return height > smallBackHeight && height > smallBackHeight + (largeBackHeight - smallBackHeight) / 2;
}

int CLookAndFeel::ChooseButtonSet (int height) const
{
    // Offset 2 is the middle piece of the back, so the threshold follows the heights of the loaded
    // pictures and not the sizes in their names.
    const int small = Riffolo::Picture::Height (GetImage (kSmallSet + 2));
    const int large = Riffolo::Picture::Height (GetImage (kLargeSet + 2));
    return UseLargeButtonSet (height, small, large) ? kLargeSet : kSmallSet;
}

// Left and right pieces at their own width, the middle piece's first column stretched between them.
void CLookAndFeel::drawPieces (juce::Graphics& g, int first, int x, int y, int width, int height, int inset)
{
    namespace Picture = Riffolo::Picture;
    const auto& left = GetImage (first);
    const auto& right = GetImage (first + 1);
    const auto& middle = GetImage (first + 2);
    const int leftWidth = Picture::Width (left), rightWidth = Picture::Width (right);

    if (left.isValid())
        Picture::DrawInto (g, left, { x, y, leftWidth, height });
    // width is the whole button's width, not the width of these pieces, so the right piece is
    // placed back from the button's edge by inset, while x moves only the left side. With width
    // 100, x and inset 2, a left piece 7 wide and a right piece 5 wide, the left covers 2 to 9,
    // the right 93 to 98 and the middle 9 to 93.
    if (right.isValid())
        Picture::DrawInto (g, right, { width - rightWidth - inset, y, rightWidth, height });
    if (middle.isValid())
        Picture::DrawPart (g, middle, { 0, 0, 1, Picture::Height (middle) },
                           juce::Rectangle<int>::leftTopRightBottom (leftWidth + x, y, width - rightWidth - inset, y + height));
}

void CLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                         bool isMouseOverButton, bool isButtonDown)
{
    const int width = button.getWidth();
    const int height = button.getHeight();
    const int set = ChooseButtonSet (height);
    // The pressed face needs the mouse over the button as well: dragging off while holding shows
    // the normal face again.
    const int face = isMouseOverButton ? (isButtonDown ? kFaceDown : kFaceOver) : kFaceNormal;

    // The back goes first and fills the button; the face is laid over it, 2 in from the left, top
    // and right and 1 from the bottom. At heights 20 and 28 the face is 17 and 25 high, the height
    // of its pictures, so nothing is stretched vertically.
    drawPieces (g, set + kBackLeft, 0, 0, width, height, 0);
    drawPieces (g, set + face, 2, 2, width, height - 3, 2);
}

juce::Font CLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font grows with the button until the language's size caps it: a height of 20 gives 12,
    // and from 25 on the result stays 15, or 14 from a height of 24 in Japanese.
    return juce::Font (juce::jmin ((float) buttonHeight * 0.6f, (float) textEditorFontSize()));
}

void CLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle, bool isMouseOverButton,
                                     bool isButtonDown)
{
    const int width = toggle.getWidth();
    const int height = toggle.getHeight();
    // The box stops growing at 24, so a taller toggle keeps a mark of 20 and centres it
    // vertically.
    const int box = juce::jmin (height, 24);
    const int tick = box - 4;
    const bool on = toggle.getToggleState();
    const bool enabled = toggle.isEnabled();

    // The tick sits in the frame the image shows; without the image, in the nominal box.
    auto tickBox = juce::Rectangle<int> (3, (height - tick) / 2, tick, tick).toFloat();
    const auto& frames = GetImage (kToggleButton);
    if (frames.isValid())
    {
        // The picture is a grid: three columns for normal, mouse-over and pressed, two rows for
        // off and on. A frame keeps its own size and does not scale with the toggle.
        const int frameWidth = Riffolo::Picture::Width (frames) / 3;
        const int frameHeight = Riffolo::Picture::Height (frames) / 2;
        const int column = isMouseOverButton ? (isButtonDown ? 2 : 1) : 0;
        const int row = on ? 1 : 0;
        const int frameY = (height - tick) / 2 + 1;
        g.setOpacity (enabled ? 1.0f : 0.5f);
        Riffolo::Picture::DrawCell (g, frames, column, row, frameWidth, frameHeight, 2, frameY);
        // Opacity stays set in the graphics context, so the dimming of a disabled frame is undone
        // before anything else is drawn.
        g.setOpacity (1.0f);
        tickBox = juce::Rectangle<int> (2, frameY, frameWidth, frameHeight).toFloat();
    }

    drawTickBox (g, toggle, tickBox.getX(), tickBox.getY(), tickBox.getWidth(), tickBox.getHeight(), on, enabled,
                 isMouseOverButton, isButtonDown);

    g.setColour (toggle.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (enabled ? 1.0f : 0.5f));
    g.setFont (g.getCurrentFont().withHeight (juce::jmin ((float) height * 0.6f, 15.0f)));
    // The text starts just right of the box and ends 2 before the toggle's edge: with height 24
    // and width 200 it runs from 25 to 198.
    g.drawFittedText (toggle.getButtonText(), box + 1, 4, width - box - 3, height - 8,
                      juce::Justification::centredLeft, 10);
}

void CLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                bool ticked, bool isEnabled, bool, bool)
{
    if (! ticked)
        return;

    juce::Path tick;
    tick.startNewSubPath (1.5f, 3.0f);
    tick.lineTo (3.0f, 5.0f);
    tick.lineTo (6.0f, 0.0f);
    const auto area = TickArea ({ x, y, w, h });
    // The path spans 4.5 × 5 units and is scaled with its proportions kept. Stroking comes after
    // the transform, so the line stays 2 thick at any box size.
    tick.applyTransform (tick.getTransformToScaleToFit (area, true));

    g.setColour ((isEnabled ? juce::Colour (Riffolo::SelectedColour) : juce::Colour (0xff808080)).withAlpha (0.9f));
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::AlertWindow* CLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                    const juce::String& button1, const juce::String& button2,
                                                    const juce::String& button3, juce::MessageBoxIconType iconType,
                                                    int numButtons, juce::Component* associatedComponent)
{
    auto* alert = LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                     numButtons, associatedComponent);
    // The flag is read when an alert is made; changing it later does not touch alerts that are
    // already open.
    if (alert != nullptr && m_bAlertsAlwaysOnTop)
        alert->setAlwaysOnTop (true);
    return alert;
}

void CLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                 juce::TextLayout& textLayout)
{
    const auto& background = GetImage (kBackground);
    if (background.isValid())
        Riffolo::Picture::DrawInto (g, background, alert.getLocalBounds());

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textArea.toFloat());

    // The outline comes last, so that the background picture, which fills the whole window, cannot
    // cover it.
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight(), 1);
}

void CLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    // Passing true also counts focus held by a child component of the editor. A read-only editor
    // never takes this branch and keeps the sunken frame even while focused.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId).withAlpha (0.9f));
        g.drawRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f, 4.0f);
        g.setOpacity (0.6f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);
        // The bevel is made 2 taller than the editor, which pushes its lower edge partly out of
        // sight and leaves the shadow weaker at the bottom.
        drawBevel (g, 0, 0, width, height + 2, 5, shadow, shadow, true, false);
        return;
    }

    // A sunken frame three pixels deep; columns are the two outer pixels of each side, then the inside.
    struct Row { juce::uint32 outer, second, inside; };
    // Lit from above: the top lip in shadow, the bottom lip catching the light, on the dark field.
    const Row top[] = { { 0xff101010, 0xff121212, 0xff141414 },
                        { 0xff161616, 0xff1a1a1a, 0xff1c1c1c },
                        { 0xff1c1c1c, 0xff202020, 0xff222222 } };
    // The sides have no inside colour to paint: only their two outer columns are drawn, so the
    // editor's content between them is left alone.
    const Row side { 0xff181818, 0xff202020, 0 };
    const Row bottom[] = { { 0xff2a2a2a, 0xff2c2c2c, 0xff2e2e2e }, { 0xff4c4c4c, 0xff505050, 0xff545454 } };

    // Paints one row symmetrically: the outer pixel at both ends, the second pixel next to it,
    // then the width - 4 pixels between them.
    auto paintRow = [&] (int y, const Row& row, bool paintInside) {
        g.setColour (juce::Colour (row.outer));
        g.fillRect (0, y, 1, 1);
        g.fillRect (width - 1, y, 1, 1);
        g.setColour (juce::Colour (row.second));
        g.fillRect (1, y, 1, 1);
        g.fillRect (width - 2, y, 1, 1);
        if (paintInside)
        {
            g.setColour (juce::Colour (row.inside));
            g.fillRect (2, y, width - 4, 1);
        }
    };

    g.setOpacity (1.0f);
    for (int y = 0; y < 3; ++y)
        paintRow (y, top[y], true);
    g.setColour (juce::Colour (side.outer));
    // Three rows are taken at the top and two at the bottom, hence height - 5. For a height of 100
    // the sides cover rows 3 to 97 and the bottom rows are 98 and 99, with no gap or overlap.
    g.fillRect (0, 3, 1, height - 5);
    g.fillRect (width - 1, 3, 1, height - 5);
    g.setColour (juce::Colour (side.second));
    g.fillRect (1, 3, 1, height - 5);
    g.fillRect (width - 2, 3, 1, height - 5);
    paintRow (height - 2, bottom[0], true);
    paintRow (height - 1, bottom[1], true);
}

void CLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    const int width = header.getWidth();
    const int height = header.getHeight();

    g.fillAll (juce::Colour::fromRGBA (142, 142, 142, 178));

    g.setColour (juce::Colours::black);
    // Only visible columns are counted, and getColumnPosition takes the same visible index, so
    // hidden columns get no divider.
    for (int i = header.getNumColumns (true); --i >= 0;)
    {
        const auto column = header.getColumnPosition (i);
        g.drawLine ((float) column.getRight(), 0.0f, (float) column.getRight(), (float) height, 0.4f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.drawLine (0.0f, (float) height, (float) width, (float) height, 0.5f);

    // The shade is laid over the grey and the dividers. Its depth is fixed at 30, so a lower
    // header cuts it off before it has faded out.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x7b000000), 0.0f, 0.0f,
                                             juce::Colours::transparentBlack, 0.0f, 30.0f, false));
    g.fillRect (0, 0, width, height);
}

void CLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& name,
                                          int, int width, int height, bool isMouseOver, bool isMouseDown, int flags)
{
    if (isMouseDown)
        g.fillAll (juce::Colour (0x2f000000));
    else if (isMouseOver)
        g.fillAll (juce::Colour (0x2fffffff));

    int right = width - 4;
    const bool forwards = (flags & juce::TableHeaderComponent::sortedForwards) != 0;
    const bool backwards = (flags & juce::TableHeaderComponent::sortedBackwards) != 0;
    if (forwards || backwards)
    {
        // Swapping 0.35 and 0.65 turns the triangle over. At height 20, forwards gives a base at
        // 14 and a tip at 8, pointing up; backwards gives a base at 8 and a tip at 14, pointing
        // down.
        const float top = (float) height * (forwards ? 0.35f : 0.65f);
        const float bottom = (float) height - top + 1.0f;
        const float arrow = (float) height * 0.5f;
        const float ax = (float) right - 1.25f * arrow;

        juce::Path triangle;
        triangle.addTriangle (ax, bottom, ax + arrow / 2.0f, top + 1.0f, ax + arrow, bottom);
        g.setColour (juce::Colours::white);
        g.fillPath (triangle);
        // The name must end where the arrow begins. With width 100 and height 20 the arrow starts
        // at 96 - 12.5 = 83.5, so the text gets 4 to 83; without an arrow it reaches 96.
        right = (int) ax;
    }

    g.setColour (juce::Colours::white);
    g.drawFittedText (name, 4, 2, right - 4, height, juce::Justification::centredLeft, 1);
}

void CLookAndFeel::drawPaneBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xff3c3c3c));
    g.fillRect (0, 0, width, height);

    // The ground is filled before this, so a missing logo still leaves a complete background.
    const auto& logo = GetImage (kLogo);
    if (logo.isValid())
        Riffolo::Picture::Draw (g, logo, 10, 20);
}
