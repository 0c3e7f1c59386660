/*
 * Shows one attribute of an online item and, when wanted, a button at the right edge. A click
 * wraps the item in a message and posts it to the target, so the target acts after the button's
 * callback has returned. The message holds a reference to the item from its construction to its
 * deletion.
 */
#include "ui/library/ListCellOnline.h"

#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
CRFListCellMessage::CRFListCellMessage (CRFItemData* item)
    : CHVLMessage (kNumber, 0, 0, nullptr), m_pItem (item)
{
    if (m_pItem != nullptr)
        m_pItem->Retain();
}

CRFListCellMessage::~CRFListCellMessage()
{
    if (m_pItem != nullptr)
        m_pItem->Release();
}

ListCellLabelOnline::ListCellLabelOnline (juce::MessageListener* target) : m_pTarget (target)
{
    // Two rows: the normal look, and the lit one of a selected row.
    m_button.SetImage (Picture::Load ("ListCellDownloadButton"), 2);
    m_button.setNumState (2);
    m_button.setWantsKeyboardFocus (false);
    m_button.setTooltip (CHVLResource::Text ("Hint_MainList_DownloadButton"));
    m_button.SetTooltipOffset (2, 2);
    m_button.setColour (juce::TextButton::textColourOnId, juce::Colour (TextColour));
    m_button.offsetTextPosition ({ 0, 1 });
    m_button.addListener (this);
    addAndMakeVisible (m_button);
}

ListCellLabelOnline::~ListCellLabelOnline() { m_button.removeListener (this); }

void ListCellLabelOnline::SetSelected (bool selected, bool repaintNow)
{
    // The base gets false so that one repaint, after the button's state is set, covers both.
    ListCellLabel::SetSelected (selected, false);
    m_button.SetState (selected ? kSelectedState : 0);
    if (repaintNow)
        repaint();
}

void ListCellLabelOnline::ShowButton (bool show, bool repaintNow)
{
    if (m_button.isVisible() != show)
    {
        m_button.setVisible (show);
        // The label's width depends on whether the button shows, and setVisible alone does not lay
        // the cell out again.
        resized();
    }
    if (repaintNow)
        repaint();
}

void ListCellLabelOnline::SetButtonText (const juce::String& text) { m_button.setButtonText (text); }

void ListCellLabelOnline::SetButtonWidth (int width)
{
    if (width == m_iButtonWidth)
        return;
    m_iButtonWidth = width;
    resized();
}

void ListCellLabelOnline::buttonClicked (juce::Button* button)
{
    if (button == &m_button && m_pTarget != nullptr)
        m_pTarget->postMessage (new CRFListCellMessage (GetItem()));
}

void ListCellLabelOnline::resized()
{
    if (m_button.isVisible())
    {
        // In a 200 by 20 cell with a 16-pixel button, the button spans 183 to 199 and is 18 high,
        // leaving the last pixel column free.
        m_button.setBounds (getWidth() - m_iButtonWidth - 1, 1, m_iButtonWidth, getHeight() - 2);
        m_pLabel->setBounds (0, 0, getWidth() - m_iButtonWidth, getHeight());
    }
    else
        m_pLabel->setBounds (getLocalBounds());
}
} // namespace Riffolo
