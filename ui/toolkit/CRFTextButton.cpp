/*
 * Draws a button from a cell of an image strip, with the pointer choosing the column and the state
 * or blink choosing the row, and then lays the text on top. Blinking is a phase that the 200-ms
 * tick advances; GetShownRow turns it into a row when painting, so the tick only has to repaint
 * when the phase crosses into another half. The tooltip is composed from a stored hint and the
 * text given last.
 */
#include "ui/toolkit/CRFTextButton.h"

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

CRFTextButton::CRFTextButton (const juce::String& name, const juce::String& text)
    : juce::TextButton (name)
{
    setButtonText (text);
    setColour (juce::TextButton::textColourOffId, juce::Colour (Riffolo::TextColour));
    setColour (juce::TextButton::textColourOnId, juce::Colour (Riffolo::SelectedColour));
    // Neither the Tab key nor a click moves the focus here, so using the button leaves it where it
    // was.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

CRFTextButton::~CRFTextButton()
{
    m_registration.Reset();
}

void CRFTextButton::SetImage (const juce::Image& strip, int rows)
{
    m_imgStrip = strip;
    m_iNumStates = rows;
    // Guards the division by rows. A strip of 90 by 40 with 2 rows gives a button of 30 by 20.
    if (rows > 0 && strip.isValid())
        setSize (Riffolo::Picture::Width (strip) / 3, Riffolo::Picture::Height (strip) / rows);
}

void CRFTextButton::SetState (int state)
{
    m_iState = state;
    repaint();
}

void CRFTextButton::SetJustificationType (const juce::Justification& justification)
{
    m_iJustification = justification.getFlags();
    repaint();
}

void CRFTextButton::SetBlink (int row, int period)
{
    m_iBlinkRow = row;
    m_iBlinkPeriod = period;
    // Starting at the full period puts the phase in the blinking half, so the row shows with the
    // very next paint: 500 / 250 = 2, which is not 0.
    m_iBlinkPhase = period;
    m_registration.Register (this);
    repaint();
}

int CRFTextButton::GetShownRow() const noexcept
{
    const bool blinking = m_iBlinkRow >= 0 && m_iBlinkRow < m_iNumStates && m_iBlinkPeriod >= 2;
    // A result of 0 is the first half, which shows the state's row; 1, or 2 at exactly the full
    // period, shows the blink row.
    return blinking && m_iBlinkPhase / (m_iBlinkPeriod / 2) != 0 ? m_iBlinkRow : m_iState;
}

void CRFTextButton::guiIdle200()
{
    // A period below 2 has no halves to alternate between.
    if (m_iBlinkRow < 0 || m_iBlinkRow >= m_iNumStates || m_iBlinkPeriod < 2)
        return;

    const int half = m_iBlinkPeriod / 2;
    const int before = m_iBlinkPhase / half;

    auto* host = ToolkitHost::Get();
    m_iBlinkPhase += host != nullptr ? host->GetIdleInterval() : 0;
    if (m_iBlinkPhase > m_iBlinkPeriod)
        m_iBlinkPhase %= m_iBlinkPeriod;

    // With a period of 500 and an interval of 20, going from 240 to 260 changes the half from 0 to
    // 1 and repaints; from 260 to 280 nothing is drawn.
    if (m_iBlinkPhase / half != before)
        repaint();
}

// The framework's setEnabled is not virtual, so a call through a base class pointer bypasses this
// one and leaves the tooltip's visibility as it was.
void CRFTextButton::setEnabled (bool enabled)
{
    juce::TextButton::setEnabled (enabled);
    SetTooltipVisible (enabled);
}

void CRFTextButton::SetHint (const juce::String& hint)
{
    m_sHint = TranslateLinefeed (hint);
    // Only an empty tooltip is composed anew at once; an existing one takes up the new hint at the
    // next setTooltip.
    if (getTooltip().isEmpty())
        setTooltip ({});
}

void CRFTextButton::setTooltip (const juce::String& text)
{
    juce::TextButton::setTooltip (ComposeTip (m_sHint, text));
    NameForScreenReader (*this, getTooltip());
}

void CRFTextButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    if (m_imgStrip.isValid() && m_iNumStates > 0)
    {
        // Drawn before the image, which may cover parts of it. At the default ring alpha of 0 it
        // is invisible.
        if (isEnabled() && hasKeyboardFocus (true))
        {
            g.setColour (m_cFocusRingColour.withAlpha (m_fFocusRingAlpha));
            g.drawRoundedRectangle (getLocalBounds().toFloat(), 10.0f, 3.0f);
            g.setOpacity (1.0f);
        }

        const int column = isButtonDown ? 2 : (isMouseOver ? 1 : 0);
        const int row = GetShownRow();
        const int cellW = Riffolo::Picture::Width (m_imgStrip) / 3;
        const int cellH = Riffolo::Picture::Height (m_imgStrip) / m_iNumStates;

        g.setOpacity (isEnabled() ? 1.0f : m_fDisabledOpacity);
        // Pressed on row 1 of a 90 by 40 strip with 2 rows, the source is the 30 by 20 cell at
        // (60, 20). It is stretched if the button has been resized since SetImage.
        Riffolo::Picture::DrawPart (g, m_imgStrip, { column * cellW, row * cellH, cellW, cellH }, getLocalBounds());
    }
    else
    {
        // Only the body: the text is ours, so whatever look is installed it is drawn once.
        getLookAndFeel().drawButtonBackground (g, *this, findColour (getToggleState() ? buttonOnColourId : buttonColourId),
                                               isMouseOver, isButtonDown);
    }

    paintText (g, isButtonDown);
}

void CRFTextButton::paintText (juce::Graphics& g, bool isButtonDown)
{
    // A two-state button previews the state a click leads to: pressing one in state 1 shows the
    // off colour, in state 0 the on colour. With other state counts the on colour marks just the
    // press.
    const bool on = m_iNumStates == 2 ? (m_iState != 0) != isButtonDown : isButtonDown;
    auto colour = findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                      .withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f);
    // Sets the alpha outright, replacing the factor applied above.
    if (isButtonDown)
        colour = colour.withAlpha (0.5f);

    const int yIndent = juce::jmin (4, juce::roundToInt ((float) getHeight() * 0.3f));
    const int cornerSize = juce::jmin (getWidth(), getHeight()) / 2;
    const int fontHeight = juce::roundToInt (m_Font.getHeight() * 0.6f);
    // A side joined to a neighbour gets a smaller margin. For a button of 30 by 20 with a 12-point
    // font, the corner is 10 and the font limit 7, so a free side takes min(7, 2 + 5) = 7 and a
    // joined one 2 + 2 = 4.
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (isConnectedOnRight() ? 4 : 2));
    // Centres one line of text by the font's height, which suits the default top justification:
    // (20 - 12) / 2 = 4. The offset moves the text box without shrinking it.
    const int y = (int) (((float) getHeight() - m_Font.getHeight()) * 0.5f) + m_ptTextOffset.y;

    g.setColour (colour);
    g.setFont (m_Font);
    g.drawFittedText (getButtonText(), leftIndent + m_ptTextOffset.x, y, getWidth() - leftIndent - rightIndent,
                      getHeight() - 2 * yIndent, juce::Justification (m_iJustification), 2, 0.0f);
}
