/*
 * Extends juce::Label with composed tooltips, a hover background, a text painter, shortening from
 * the middle and a styled inline editor. Text and hint have their line breaks translated on the
 * way in, so the painting code works on the final string. The hover effect is shared work:
 * mouseMove and mouseExit change the label's colours, and paint adds a rounded patch while the
 * mouse is over it.
 */
#include "ui/toolkit/CRFLabel.h"

CRFLabel::CRFLabel (const juce::String& name, const juce::String& text)
    : juce::Label (name, TranslateLinefeed (text))
{
}

CRFLabel::~CRFLabel() = default;

// Hides the setText of juce::Label, which is not virtual: a call through a juce::Label reference
// goes straight to the base and its text is not translated.
void CRFLabel::setText (const juce::String& text, bool notify)
{
    juce::Label::setText (TranslateLinefeed (text), notify ? juce::sendNotification : juce::dontSendNotification);
}

// Component::setEnabled is not virtual either, so a call through a base pointer leaves the
// tooltip's visibility as it was.
void CRFLabel::setEnabled (bool enabled)
{
    juce::Label::setEnabled (enabled);
    SetTooltipVisible (enabled);
}

void CRFLabel::setTooltip (const juce::String& text)
{
    // Without a hint the tip is the text alone, never the component's name.
    juce::Label::setTooltip (ComposeTip (m_sHint, text));
}

void CRFLabel::SetHint (const juce::String& hint)
{
    m_sHint = TranslateLinefeed (hint);
    // The hint enters a tip only inside setTooltip. An empty tip is composed again at once; one
    // that has text keeps its old form until the next setTooltip.
    if (getTooltip().isEmpty())
        setTooltip ({});
}

void CRFLabel::ChangeColourWhileMouseOver (bool on, juce::Colour colour)
{
    m_bChangeColourWhileMouseOver = on;
    m_cMouseOverColour = colour;
}

void CRFLabel::mouseMove (const juce::MouseEvent& e)
{
    if (m_bChangeColourWhileMouseOver)
    {
        setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha (0.6f));
        repaint();
    }
    juce::Label::mouseMove (e);
}

void CRFLabel::mouseExit (const juce::MouseEvent& e)
{
    if (m_bChangeColourWhileMouseOver)
    {
        // Leaving sets fixed colours, not those from before the hover, so colours a caller gave
        // the label are lost after the first pass of the mouse.
        setColour (juce::Label::textColourId, juce::Colours::white);
        setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        repaint();
    }
    juce::Label::mouseExit (e);
}

void CRFLabel::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Label::backgroundColourId));

    if (m_bChangeColourWhileMouseOver && isMouseOver (false))
    {
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (1.0f, 2.0f, (float) getWidth() - 3.0f, (float) getHeight() - 4.0f, 5.0f);
    }

    juce::Label::paint (g);
}

void CRFLabel::PaintText (juce::Graphics& g)
{
    const auto font = getFont();
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    const int w = getWidth() - 6;
    const int h = getHeight() - 2;
    // Whole lines that fit, at least one: a height of 40 with a font height of 15 gives 2.
    const int lines = juce::jmax (1, (int) ((float) getHeight() / font.getHeight()));
    const auto justification = getJustificationType();
    const float scale = getMinimumHorizontalScale();
    const auto outline = findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha);

    g.setFont (font);

    if (m_bEmbossedText)
    {
        g.setColour (juce::Colours::white.withMultipliedAlpha (alpha));
        // One pixel right of and below the main text, and drawn first, so only its edge shows.
        g.drawFittedText (getText(), 4, 2, w, h, justification, lines, scale);
        g.setColour (outline);
        g.drawRect (getLocalBounds(), 1);
    }

    g.setColour (findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.drawFittedText (getText(), 3, 1, w, h, justification, lines, scale);
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);
}

juce::String CRFLabel::FitKeepingEnds (const juce::String& text)
{
    auto& look = getLookAndFeel();
    const auto font = look.getLabelFont (*this);
    const auto area = look.getLabelBorderSize (*this).subtractedFrom (getLocalBounds()).toFloat();
    if (area.isEmpty() || font.getHeight() <= 0.0f)
        return text;
    const int lines = juce::jmax (1, (int) (area.getHeight() / font.getHeight()));
    // Laid out as the look draws it: it fits when no character gave way to an ellipsis.
    const auto fits = [&] (const juce::String& candidate) {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, candidate, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              getJustificationType(), lines, getMinimumHorizontalScale());
        juce::String drawn;
        for (const auto& glyph : glyphs)
            if (! glyph.isWhitespace())
                drawn << juce::String::charToString (glyph.getCharacter());
        // White space is left out on both sides, because breaking text into lines may drop spaces
        // without losing a visible character.
        return drawn == candidate.removeCharacters (" \t\r\n");
    };
    if (fits (text))
        return text;
    const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);
    // Whole words out of the middle first, then letters.
    const auto words = juce::StringArray::fromTokens (text, " ", "");
    for (int keep = words.size() - 1; keep > 1; --keep)
    {
        // The tail gets the odd word. Of "a b c d e", keep = 4 gives "a b … d e" and keep = 3
        // gives "a … d e"; the loop ends at 2, one word from each end.
        const int head = keep / 2;
        const auto candidate = words.joinIntoString (" ", 0, head) + " " + ellipsis + " "
                               + words.joinIntoString (" ", words.size() - (keep - head), keep - head);
        if (fits (candidate))
            return candidate;
    }
    for (int keep = text.length() - 1; keep > 1; --keep)
    {
        const int head = keep / 2;
        // The same split by characters: "Distortion" with keep = 9 becomes "Dist…rtion". Trimming
        // keeps spaces from standing next to the ellipsis.
        const auto candidate = text.substring (0, head).trimEnd() + ellipsis + text.substring (text.length() - (keep - head)).trimStart();
        if (fits (candidate))
            return candidate;
    }
    return ellipsis;
}

juce::TextEditor* CRFLabel::createEditorComponent()
{
    auto* editor = new juce::TextEditor (getName());
    editor->applyFontToAllText (getFont());
    editor->setPopupMenuEnabled (false);

    if (m_bNumericEditor)
    {
        const auto border = editor->getBorder();
        editor->setBorder ({ 1, border.getLeft(), 4, border.getRight() });
        // Nine characters hold an entry such as "12:34.567"; a minus sign cannot be typed.
        editor->setInputRestrictions (9, "0123456789.:");
    }

    // The editor's colours come from the label's own lookup of the same ids.
    for (int id = juce::TextEditor::backgroundColourId; id <= juce::TextEditor::backgroundColourId + 7; ++id)
        editor->setColour (id, findColour (id));

    // juce::Label takes ownership of the returned editor and deletes it when editing ends.
    return editor;
}
