#include "ui/toolkit/CRFFXModelLabel.h"

void CRFFXModelLabel::resized()
{
    const auto font = getFont();
    float x = font.getStringWidthFloat (getText()) + 17.0f;
    if (getText().contains ("/"))
        x += 3.0f;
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

    PaintText (g);

    if (m_bShowArrow)
    {
        g.setColour (m_cArrowColour);
        g.fillPath (m_arrow);
    }
}
