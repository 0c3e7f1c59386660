/*
 * Lays out and paints a label whose text and trailing triangle are centred as one unit. resized()
 * builds the triangle's path and paint() only shifts the text and fills that path, so both rely on
 * arrowRoom() giving the same answer. m_bShowArrow and m_fArrowSize are plain fields: after
 * changing them, call resized() to rebuild the path.
 */
#include "ui/toolkit/CRFFXModelLabel.h"

float CRFFXModelLabel::arrowRoom (const juce::String& text) const
{
    if (! m_bShowArrow)
        return 0.0f;
    // At the default size 9, "Lead" needs 2 + 9 = 11 and "A/B" needs 2 + 3 + 9 = 14.
    return 2.0f + (text.contains ("/") ? 3.0f : 0.0f) + m_fArrowSize;
}

float CRFFXModelLabel::GetContentWidth (const juce::Font& font, const juce::String& text) const
{
    return font.getStringWidthFloat (text) + arrowRoom (text);
}

void CRFFXModelLabel::resized()
{
    const auto font = getFont();
    const auto text = getText();
    const float textWidth = font.getStringWidthFloat (text);
    // The text is drawn shifted left by half the triangle's room, so that both sit centred.
    const float textLeft = ((float) getWidth() - textWidth - arrowRoom (text)) * 0.5f;
    // In a label 100 wide, text 40 wide with room 11 starts at 24.5; the triangle runs from 66.5
    // to 75.5, leaving 24.5 on the right.
    const float x = textLeft + textWidth + arrowRoom (text) - m_fArrowSize;
    const float y = ((float) getHeight() - font.getHeight()) * 0.5f + 2.0f;
    const float size = m_fArrowSize;

    m_arrow.clear();
    m_arrow.addTriangle (x + size / 2.0f, y + size, x + size, y, x, y);
}

void CRFFXModelLabel::paint (juce::Graphics& g)
{
    if (isMouseOver (false) && m_bChangeColourWhileMouseOver)
    {
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillRect (5, 0, getWidth() - 5, getHeight() - 1);
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::translation (-arrowRoom (getText()) * 0.5f, 0.0f));
        PaintText (g);
    }

    if (m_bShowArrow)
    {
        g.setColour (m_cArrowColour);
        g.fillPath (m_arrow);
    }
}
