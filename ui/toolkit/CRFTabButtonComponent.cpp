/*
 * Shows an icon tab whose look follows the pointer and reports clicks to one listener. Mouse
 * events, the caption's included, set a state number that picks both the tint and the icon's
 * column, and each change repaints. A release or the Tab key's focus leads to reportClick. The
 * icon and the selected flag are plain fields, so whoever changes them must also ask for a
 * repaint.
 */
#include "ui/toolkit/CRFTabButtonComponent.h"

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

CRFTabButtonComponent::CRFTabButtonComponent()
{
    setName ("RFTabButtonComponent");

    // The caption has to exist before Initialize and setSize, since both reach it, the latter
    // through resized.
    m_pCaption = std::make_unique<CRFLabel> ("Label", "label text");
    m_pCaption->setFont (juce::Font (15.0f, juce::Font::plain));
    m_pCaption->setJustificationType (juce::Justification::centred);
    m_pCaption->setEditable (false, false, false);
    m_pCaption->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    m_pCaption->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*m_pCaption);

    Initialize();
    setSize (60, 70);
    // The caption reacts like the rest of the tab.
    m_pCaption->addMouseListener (this, false);
}

CRFTabButtonComponent::~CRFTabButtonComponent()
{
    m_pCaption->removeMouseListener (this);
}

void CRFTabButtonComponent::Initialize()
{
    // Replaces the font given in the constructor, so this size and weight are the ones shown.
    m_pCaption->setFont (FontManager::defaultFont (11.5f).boldened());
    setWantsKeyboardFocus (true);
}

// 0 is normal, 1 pointer over and 2 pressed. The numbers double as column indices into the icon
// strip, so they can't be renumbered freely.
void CRFTabButtonComponent::setMouseState (int state)
{
    m_iMouseState = state;
    repaint();
}

void CRFTabButtonComponent::reportClick()
{
    if (m_pListener != nullptr)
        m_pListener->OnRFTabButtonComponentClicked (this);
}

void CRFTabButtonComponent::mouseEnter (const juce::MouseEvent&) { setMouseState (1); }
void CRFTabButtonComponent::mouseExit (const juce::MouseEvent&) { setMouseState (0); }
void CRFTabButtonComponent::mouseDown (const juce::MouseEvent&) { setMouseState (2); }

void CRFTabButtonComponent::mouseUp (const juce::MouseEvent&)
{
    // Wherever the pointer was released.
    setMouseState (0);
    // Comes after the reset, so the listener finds the tab already in its normal state.
    reportClick();
}

void CRFTabButtonComponent::focusGained (FocusChangeType cause)
{
    // Focus taken by a mouse press is left out because mouseUp reports that click; otherwise one
    // click would be reported twice.
    if (cause == focusChangedByTabKey)
        reportClick();
}

void CRFTabButtonComponent::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto tint = juce::Colour (Riffolo::SelectedColour).withAlpha (0.25f);
    juce::Colour edge (Riffolo::EdgeLineColour);

    // Pressed wins over selected, so a press on the selected tab still shows.
    if (m_iMouseState == 2)
    {
        g.setColour (tint.darker (0.4f));
        g.fillRect (0, 1, w, h - 2);
        edge = juce::Colour (Riffolo::EdgeShadowColour);
    }
    else if (m_bSelected)
    {
        g.setColour (tint);
        g.fillRect (0, 1, w, h - 2);
        edge = juce::Colour (Riffolo::EdgeShadowColour);
    }

    g.setColour (edge);
    // The side lines come after the tint and run the full height, covering its outer columns.
    g.fillRect (0, 0, 1, h);
    g.fillRect (w - 1, 0, 1, h);

    if (m_imgIcon.isValid())
    {
        const int columnWidth = Riffolo::Picture::Width (m_imgIcon) / 3;
        const int iconHeight = Riffolo::Picture::Height (m_imgIcon);
        g.setOpacity (1.0f);
        // A sixth of the strip is half a column, which centres the icon: a 96-pixel strip in a
        // 60-pixel tab gives columns of 32 and x = 30 - 16 = 14.
        Riffolo::Picture::DrawCell (g, m_imgIcon, m_iMouseState, 0, columnWidth, iconHeight,
                                    w / 2 - Riffolo::Picture::Width (m_imgIcon) / 6, 10);
    }
}

void CRFTabButtonComponent::resized()
{
    // At the initial height of 70 the caption starts at y = 40. With the icon drawn from y = 10,
    // icons up to 30 pixels high stay clear of it.
    m_pCaption->setBounds (0, getHeight() - 30, getWidth(), 30);
}
