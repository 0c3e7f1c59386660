/*
 * Makes a table cell that passes mouse events up to its row and opens its own editor after a
 * delayed click. mouseDown decides whether a click may edit, mouseUp turns that into a running
 * timer, and timerCallback opens the editor. The three text editor handlers end the editing state
 * again. That state also decides whether drags, releases and double clicks reach the parent.
 */
#include "ui/toolkit/CRFListItemLabel.h"

#include "ui/toolkit/RFColours.h"
CRFListItemLabel::CRFListItemLabel (const juce::String& text)
    : LabelWithInlineEditor ({}, text)
{
}

CRFListItemLabel::~CRFListItemLabel()
{
    stopTimer();
}

// Calls the parent's handler directly with the event moved into its coordinates: a click at x = 5
// in a cell placed at 120 arrives as 125. Without a parent nothing happens.
template <typename Forward>
void CRFListItemLabel::toParent (const juce::MouseEvent& e, Forward&& forward)
{
    if (auto* parent = getParentComponent())
        forward (*parent, e.getEventRelativeTo (parent));
}

void CRFListItemLabel::resetColours()
{
    if (isNotEditable())
    {
        setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        setColour (juce::Label::textColourId, juce::Colours::black);
    }
}

void CRFListItemLabel::mouseDown (const juce::MouseEvent& e)
{
    m_bEditPending = false;

    // Comparing the raw flags for equality rules out Shift, Ctrl and other modifiers, which lists
    // use to extend a selection.
    const bool plainLeft = e.mods.getRawFlags() == juce::ModifierKeys::leftButtonModifier && e.getNumberOfClicks() == 1;
    // Only a click on the text, with 3 pixels to spare, can edit: a text 40 wide gives 43, an
    // empty one gives 8.
    const int limit = juce::jmax (getFont().getStringWidth (getText()), 5) + 3;

    // The selection is read before the event is forwarded below, so it is the one from before this
    // click. The click that selects a row therefore never edits it; a further one can.
    if (plainLeft && e.x < limit)
        if (auto* table = findParentComponentOfClass<juce::TableListBox>())
            if (table->getNumSelectedRows() == 1 && table->getSelectedRow (0) == m_iRowId)
            {
                m_bEditPending = m_bClickEdit;
                m_ptClick = e.getPosition();
            }

    if (e.mods.isRightButtonDown())
    {
        m_bEditPending = false;
        stopTimer();
        m_bEditing = false;
        resetColours();
    }

    toParent (e, [] (juce::Component& parent, const juce::MouseEvent& pe) { parent.mouseDown (pe); });
}

void CRFListItemLabel::mouseDrag (const juce::MouseEvent& e)
{
    m_bDragged = true;
    if (! m_bEditing)
        toParent (e, [] (juce::Component& parent, const juce::MouseEvent& pe) { parent.mouseDrag (pe); });
}

void CRFListItemLabel::mouseUp (const juce::MouseEvent& e)
{
    // The pending flag is used up by the release, and a drag since the press keeps the timer from
    // starting.
    if (m_bEditPending)
    {
        m_bEditPending = false;
        if (! m_bDragged)
            startTimer (kEditDelayMs);
    }
    m_bDragged = false;
    if (! m_bEditing)
        toParent (e, [] (juce::Component& parent, const juce::MouseEvent& pe) { parent.mouseUp (pe); });
}

void CRFListItemLabel::mouseDoubleClick (const juce::MouseEvent& e)
{
    // A listener that returns true keeps the label's own double click handling from running, but
    // the timer still stops and the row can still get the event.
    const bool consumed = m_pListener != nullptr && m_pListener->OnHvtComponentMouseDoubleClick (this, e);
    if (! consumed && isEnabled())
        juce::Label::mouseDoubleClick (e);
    stopTimer();
    if (! m_bEditing)
        toParent (e, [] (juce::Component& parent, const juce::MouseEvent& pe) { parent.mouseDoubleClick (pe); });
}

void CRFListItemLabel::mouseMove (const juce::MouseEvent& e)
{
    toParent (e, [] (juce::Component& parent, const juce::MouseEvent& pe) { parent.mouseMove (pe); });
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentMouseMove (this, e);
}

void CRFListItemLabel::mouseExit (const juce::MouseEvent& e)
{
    stopTimer();
    if (m_pListener != nullptr)
        m_pListener->OnHvtComponentMouseExit (this, e);
}

void CRFListItemLabel::timerCallback()
{
    // JUCE timers repeat until stopped, so this makes the delay fire once.
    stopTimer();
    showEditor();
    m_bEditing = true;
    setColour (juce::Label::backgroundColourId, juce::Colours::white);
    setColour (juce::Label::textColourId, juce::Colours::black);
}

void CRFListItemLabel::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    // The state is restored before the base handler runs, so whatever that sets off already finds
    // a cell that is not editing.
    m_bEditing = false;
    resetColours();
    LabelWithInlineEditor::textEditorReturnKeyPressed (editor);
}

void CRFListItemLabel::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    m_bEditing = false;
    resetColours();
    LabelWithInlineEditor::textEditorEscapeKeyPressed (editor);
}

void CRFListItemLabel::textEditorFocusLost (juce::TextEditor& editor)
{
    m_bEditing = false;
    resetColours();
    juce::Label::textEditorFocusLost (editor);
}

void CRFListItemLabel::paint (juce::Graphics& g)
{
    // Inside a table this replaces the black text that resetColours leaves behind.
    if (isNotEditable() && findParentComponentOfClass<juce::TableListBox>() != nullptr)
        setColour (juce::Label::textColourId, juce::Colours::white);

    // As the look-and-feel's label, without its outline when that is transparent: drawn, an
    // invisible outline still costs a scaled path fill in every cell of a list.
    if (isBeingEdited() || ! findColour (juce::Label::outlineColourId).isTransparent())
    {
        juce::Label::paint (g);
        return;
    }

    auto& lookAndFeel = getLookAndFeel();
    const juce::Font font (lookAndFeel.getLabelFont (*this));
    const auto area = lookAndFeel.getLabelBorderSize (*this).subtractedFrom (getLocalBounds());
    g.fillAll (findColour (juce::Label::backgroundColourId));
    g.setColour (findColour (juce::Label::textColourId).withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
    g.setFont (font);
    g.drawFittedText (getText(), area, getJustificationType(), juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      getMinimumHorizontalScale());
}

void CRFListItemLabel::paintOverChildren (juce::Graphics& g)
{
    if (m_bDrawLine)
    {
        g.setColour (juce::Colour (Riffolo::RowLineColour));
        g.drawVerticalLine (getWidth() - 1, 0.0f, (float) getHeight());
    }
    // A line along the bottom row: one filled row, far cheaper than an outline when scaled.
    g.setColour (juce::Colour (Riffolo::RowUnderlineColour));
    // Three pixels stay free at each side: a cell 100 wide gets a line from 3 to 96.
    g.fillRect (3, getHeight() - 1, getWidth() - 6, 1);
}
