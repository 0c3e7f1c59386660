/*
 * Draws buttons for the preferences window and supplies its menu and combo box fonts. Each button
 * background takes one of two paths: a button with a body colour set on itself goes to the raised
 * key painter, and the rest fall back to the base look. The painter is static and keeps no state,
 * so it needs just a graphics context, a size and the button's flags.
 */
#include "ui/preferences/RFLookAndFeelPrefs.h"

#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"

RFLookAndFeelPrefs::RFLookAndFeelPrefs() = default;

juce::Font RFLookAndFeelPrefs::getPopupMenuFont() { return FontManager::menuItemPrefs(); }
juce::Font RFLookAndFeelPrefs::getComboBoxFont (juce::ComboBox&) { return FontManager::preferences(); }

void RFLookAndFeelPrefs::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                               bool isHighlighted, bool isButtonDown)
{
    // The toggle state picks which colour id is tested, so a button given just an "on" colour is a
    // raised key while on and has the base look while off.
    const auto id = button.getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId;
    if (! button.isColourSpecified (id))
    {
        CRFLookAndFeel::drawButtonBackground (g, button, backgroundColour, isHighlighted, isButtonDown);
        return;
    }
    DrawRaisedKey (g, button.getWidth(), button.getHeight(), backgroundColour, isHighlighted, isButtonDown,
                   button.isEnabled());
}

void RFLookAndFeelPrefs::DrawRaisedKey (juce::Graphics& g, int w, int h, juce::Colour body, bool isHighlighted,
                                        bool isButtonDown, bool isEnabled)
{
    if (w < 4 || h < 4)
        return;
    const float alpha = isEnabled ? 1.0f : 0.4f;
    if (isButtonDown)
        body = body.darker (0.15f);
    else if (isHighlighted && isEnabled)
        body = body.brighter (0.06f);

    // The bottom pixel row is kept for the shadow: at h = 20 the rim covers 0 to 19 and the
    // shadow, moved down by one, ends at 20.
    const auto outer = juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h - 1.0f);
    const auto inner = outer.reduced (1.0f);
    constexpr float corner = 4.0f;

    // The shadow falls down from the rim.
    g.setColour (juce::Colours::black.withAlpha (0.35f * alpha));
    g.fillRoundedRectangle (outer.translated (0.0f, 1.0f), corner);
    g.setColour (juce::Colour (Riffolo::RimColour).withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (outer, corner);

    // Pressing turns the shade round, darker above and lighter below, so the key looks sunk.
    const auto top = isButtonDown ? body.darker (0.05f) : body.brighter (0.1f);
    const auto bottom = isButtonDown ? body.brighter (0.02f) : body.darker (0.12f);
    g.setGradientFill (juce::ColourGradient (top.withMultipliedAlpha (alpha), 0.0f, inner.getY(),
                                             bottom.withMultipliedAlpha (alpha), 0.0f, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, corner - 1.0f);

    if (! isButtonDown)
    {
        g.setColour (juce::Colours::white.withAlpha (0.45f * alpha));
        // The lit line stops 3 pixels short of each side to stay off the rounded corners.
        g.fillRect (inner.getX() + corner - 1.0f, inner.getY(), inner.getWidth() - 2.0f * (corner - 1.0f), 1.0f);
    }
}
