// Buttons, toggle buttons, combo boxes, text editor outlines and menus: whole-pixel rectangles of
// fixed greys, to match the bitmap art of the views.
#include "ui/toolkit/CRFLookAndFeel.h"

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/CRFComboBox.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
// Leaves its colour set in g, as do run and column below, so a caller sets its own colour again
// before any direct drawing that follows.
void pixel (juce::Graphics& g, int x, int y, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (x, y, 1, 1);
}

// Draws n pixels to the right of x, so the last one is at x + n - 1: a run from 2 with n = w - 4
// stops at w - 3, two pixels short of the right edge.
void run (juce::Graphics& g, int x, int y, int n, juce::Colour colour)
{
    g.setColour (colour);
    g.drawRect (x, y, n, 1, 1);
}

void column (juce::Graphics& g, int x, int y, int n, juce::Colour colour)
{
    g.setColour (colour);
    g.drawRect (x, y, 1, n, 1);
}

// One row of the sunken editor frame: the pixels at both corners, the two inner pixels and the run between.
struct SunkenRow
{
    // The three values are ARGB with alpha in the top byte, so they must begin with 0xff to cover
    // what the editor has already painted.
    juce::uint32 corner;
    juce::uint32 inner;
    juce::uint32 middle;
};

// Paints the row symmetrically from both ends. At width 20 the corners are x 0 and 19, the inner
// pixels 1 and 18, and the run fills 2 to 17.
void sunkenRow (juce::Graphics& g, int y, int width, const SunkenRow& row)
{
    pixel (g, 0, y, juce::Colour (row.corner));
    pixel (g, width - 1, y, juce::Colour (row.corner));
    pixel (g, 1, y, juce::Colour (row.inner));
    pixel (g, width - 2, y, juce::Colour (row.inner));
    run (g, 2, y, width - 4, juce::Colour (row.middle));
}
} // namespace

// Nests three one-pixel rectangles, each inset by one more, so the frame takes three pixels on
// each side. It does not fill the middle, so callers paint their background first; popup menus and
// alert boxes share it.
void CRFLookAndFeel::DrawMenuFrame (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (Riffolo::FrameOuterColour));
    g.drawRect (0, 0, width, height, 1);
    g.setColour (juce::Colour (Riffolo::FrameMiddleColour));
    g.drawRect (1, 1, width - 2, height - 2, 1);
    g.setColour (juce::Colour (Riffolo::FrameInnerColour));
    g.drawRect (2, 2, width - 4, height - 4, 1);
}

// Paints the bevel from the body outwards, later strokes covering earlier ones. The body takes the
// rows down to h - 2 and the last row is kept for a faint line below it: at h = 24 the body is
// rows 0 to 22 and the line is row 23.
void CRFLookAndFeel::DrawDarkBevel (juce::Graphics& g, int w, int h, juce::Colour body, bool topHighlight, bool pressed)
{
    g.setColour (body);
    g.fillRect (0, 0, w, h - 1);
    g.setColour (juce::Colours::black);
    g.drawRect (0, 0, w, h - 1, 1);
    // These go over the black outline just drawn, softening its top corners, so they have to come
    // after it.
    pixel (g, 0, 0, juce::Colour (0xff292929));
    pixel (g, w - 1, 0, juce::Colour (0xff292929));
    if (topHighlight)
        run (g, 2, 1, w - 4, juce::Colour (Riffolo::BevelLightColour));
    // The side shades run from row 1 to row h - 3, between the top and bottom lines of the
    // outline; at h = 24 that is rows 1 to 21.
    column (g, 1, 1, h - 3, juce::Colour (Riffolo::BevelDarkColour));
    column (g, w - 2, 1, h - 3, juce::Colour (Riffolo::BevelDarkColour));
    pixel (g, 0, h - 1, juce::Colour (0xff2c2c2c));
    pixel (g, w - 1, h - 1, juce::Colour (0xff2c2c2c));
    if (pressed)
    {
        // The veil comes after the body, outline and shades so that it darkens them together. It
        // stops above the last row, which looks the same pressed or not.
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillRect (0, 0, w, h - 1);
    }
    // At 0.2 alpha this blends with what lies underneath, including the two corner pixels set
    // above, so it must follow them.
    run (g, 0, h - 1, w, juce::Colour (0xff4b4b4b).withAlpha (0.2f));
}

// Pressing changes two things at once: the top highlight goes and the dark veil comes on. Hovering
// has no effect on the background.
void CRFLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool isButtonDown)
{
    // The body is always the look-and-feel's own button colour, whatever the button asks for.
    DrawDarkBevel (g, button.getWidth(), button.getHeight(), findColour (juce::TextButton::buttonColourId), ! isButtonDown,
                   isButtonDown);
}

void CRFLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isHighlighted, bool isButtonDown)
{
    // An image text button paints its own text.
    if (dynamic_cast<CRFTextButton*> (&button) != nullptr)
        return;
    juce::LookAndFeel_V2::drawButtonText (g, button, isHighlighted, isButtonDown);
}

// Paints in layers: a focus veil, the picture cell if the sheet is loaded, the tick box, then the
// label. Tick size and text position both derive from the font size, which follows the height.
void CRFLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isButtonDown)
{
    const int w = button.getWidth();
    const int h = button.getHeight();

    if (button.hasKeyboardFocus (true))
    {
        g.setColour (juce::Colour (Riffolo::SelectedColour).withAlpha (0.4f));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);
        // Lifts the veil's 0.4 alpha, which would otherwise carry over to drawing that uses the
        // current opacity.
        g.setOpacity (1.0f);
    }

    const float alpha = button.isEnabled() ? 1.0f : 0.5f;

    if (m_imgToggle.isValid())
    {
        // The sheet holds three columns (idle, hovered, pressed) and two rows (off, on). A 48 by
        // 32 sheet gives cells of 16 by 16.
        const int cellW = Riffolo::Picture::Width (m_imgToggle) / 3;
        const int cellH = Riffolo::Picture::Height (m_imgToggle) / 2;
        // Pressed counts only while the button is also highlighted, so a press dragged off the
        // button shows the idle column.
        const int col = ! isHighlighted ? 0 : (isButtonDown ? 2 : 1);
        const int row = button.getToggleState() ? 1 : 0;
        g.setOpacity (alpha);
        Riffolo::Picture::DrawCell (g, m_imgToggle, col, row, cellW, cellH, 5, (h - cellH) / 2);
    }

    // At h = 20 the font is 11 and the tick box 12 pixels, placed at y = 4. From a height of about
    // 27 the font stays at 15.
    const float fontSize = juce::jmin ((float) h * 0.55f, 15.0f);
    const int tickWidth = juce::roundToInt (fontSize * 1.1f);

    drawTickBox (g, button, 4.0f, (float) ((h - tickWidth) / 2), (float) tickWidth, (float) tickWidth, button.getToggleState(),
                 button.isEnabled(), isHighlighted, isButtonDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (alpha));
    g.setFont (FontManager::defaultFont (fontSize));
    g.drawFittedText (button.getButtonText(), tickWidth + 12, 0, w - tickWidth - 7, h, juce::Justification::centredLeft, 1, 1.0f);
}

// The body colour is the look-and-feel's own, while the arrow takes the box's. The pressed state
// is ignored: the bevel is drawn raised even while the list is open.
void CRFLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    DrawDarkBevel (g, width, height, findColour (juce::ComboBox::buttonColourId), true, false);

    // The arrow is 10 wide and 7 high, pointing down, with 10 pixels to its right. In a 100 by 24
    // box its top edge is at y 8.5 from x 80 to 90 and its tip at (85, 15.5).
    const float x0 = (float) (width - 20);
    const float y0 = (float) (height / 2) - 3.5f;
    juce::Path arrow;
    arrow.addTriangle (x0, y0, x0 + 10.0f, y0, x0 + 5.0f, y0 + 7.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (arrow);
}

juce::Font CRFLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    if (auto* own = dynamic_cast<CRFComboBox*> (&box))
        return own->getFont();
    // Other boxes scale with their height up to 18: a height of 20 gives 17, and 24 would give
    // 20.4 and is held at 18.
    return juce::Font (juce::jmin ((float) box.getHeight() * 0.85f, 18.0f), juce::Font::plain);
}

void CRFLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The box's height is taken off the width to leave the right end to the arrow. A 100 by 24 box
    // gets a label of 74 by 22.
    label.setBounds (7, 2, box.getWidth() - box.getHeight() - 2, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
}

// Chooses between three looks: nothing when disabled, a rounded outline when focused and editable,
// and the sunken frame otherwise. A read-only editor keeps the sunken frame even with focus.
void CRFLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
        // The stroke is centred on the editor's edge, so about two of its four pixels fall inside.
        g.drawRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f, 4.0f);
        return;
    }

    g.setOpacity (1.0f);
    sunkenRow (g, 0, width, { 0xff626262, 0xff6f6f6f, 0xff727272 });
    sunkenRow (g, 1, width, { 0xff939393, 0xffc4c4c4, 0xffcacaca });
    sunkenRow (g, 2, width, { 0xffaeaeae, 0xffededed, 0xfff6f6f6 });
    for (int x : { 0, width - 1 })
        column (g, x, 3, height - 4, juce::Colour (0xffb4b4b4));
    for (int x : { 1, width - 2 })
        column (g, x, 3, height - 4, juce::Colour (0xfff5f5f5));
    // The side columns above reach down to this row, so it is drawn after them and replaces their
    // last pixels.
    sunkenRow (g, height - 2, width, { 0xffb3b3b3, 0xfff4f4f4, 0xfffdfdfd });
    sunkenRow (g, height - 1, width, { 0xffacacac, 0xffd2d2d2, 0xffd9d9d9 });
}

void CRFLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    DrawMenuFrame (g, width, height);
}

void CRFLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                        bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                        const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                        const juce::Colour* textColourToUse)
{
    // The shortcut is passed as an empty string so that the framework leaves it out; it is drawn
    // below instead, and passing it here would print it twice.
    juce::LookAndFeel_V2::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, {}, icon,
                                             textColourToUse);
    if (isSeparator || shortcutKeyText.isEmpty())
        return;

    // The framework sets the key at three quarters of the item's size, too small to read; it gets
    // the item's own font here, a little dimmer so the item still leads.
    auto colour = isHighlighted ? findColour (juce::PopupMenu::highlightedTextColourId)
                                : (textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId));
    // The two dimmings multiply: an inactive item that is not highlighted ends at 0.75 × 0.3, or
    // 0.225 of its alpha.
    if (! isHighlighted)
        colour = colour.withMultipliedAlpha (0.75f);
    if (! isActive)
        colour = colour.withMultipliedAlpha (0.3f);

    g.setColour (colour);
    g.setFont (PopupMenuItemFont (area.getHeight()));
    // Clear of the menu's frame.
    auto r = area.reduced (1);
    r.removeFromRight (8);
    g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
}

// Caps the menu font at the row height divided by 1.3 and never enlarges it. A row of 26 allows
// 20, so a font of 17 stays; a row of 13 brings it down to 10.
juce::Font CRFLookAndFeel::PopupMenuItemFont (int itemHeight)
{
    // As the framework fits the item text into its row.
    auto font = getPopupMenuFont();
    const float maxHeight = (float) itemHeight / 1.3f;
    if (font.getHeight() > maxHeight)
        font.setHeight (maxHeight);
    return font;
}

void CRFLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&)
{
    g.fillAll (juce::Colour (Riffolo::BackgroundColour));
    // The groove takes the bottom two rows, dark above light. drawMenuBarItem centres its text in
    // height - 2 to stay above it.
    run (g, 0, height - 1, width, juce::Colour (Riffolo::GrooveLightColour));
    run (g, 0, height - 2, width, juce::Colour (Riffolo::GrooveDarkColour));
}

void CRFLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int itemIndex, const juce::String& itemText,
                                      bool isMouseOverItem, bool isMenuOpen, bool, juce::MenuBarComponent& menuBar)
{
    auto colour = menuBar.findColour (juce::PopupMenu::textColourId);

    // Disabled is tested first, so a disabled bar shows no highlight under the mouse.
    if (! menuBar.isEnabled())
    {
        colour = colour.withMultipliedAlpha (0.75f);
    }
    else if (isMouseOverItem || isMenuOpen)
    {
        // The framework clips g to the item before this call, so the fill colours this item and
        // not the whole bar.
        g.fillAll (menuBar.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        colour = menuBar.findColour (juce::PopupMenu::highlightedTextColourId);
    }

    g.setColour (colour);
    g.setFont (getMenuBarFont (menuBar, itemIndex, itemText));
    g.drawFittedText (itemText, 0, 0, width, height - 2, juce::Justification::centred, 1);
}
