#include "ui/library/ListCellOnline.h"

#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "ui/toolkit/FontManager.h"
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
    m_label.setFont (FontManager::listCell());
    m_label.EnableClickEdit (true);
    m_label.SetDrawLineEnabled (false);
    m_label.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (SelectedColour));
    m_label.setColour (juce::TextEditor::highlightColourId, juce::Colour (SelectedColour).withAlpha (0.7f));
    m_label.addListener (this);
    addAndMakeVisible (m_label);

    // Two rows: the normal look, and the lit one of a selected row.
    m_button.SetImage (Picture::Load ("ListCellDownloadButton"), 2);
    m_button.setNumState (2);
    m_button.setWantsKeyboardFocus (false);
    if (auto* resource = CHVLResource::GetInstance())
        m_button.setTooltip (resource->GetLocalizedString ("Hint_MainList_DownloadButton"));
    m_button.SetTooltipOffset (2, 2);
    m_button.setColour (juce::TextButton::textColourOnId, juce::Colour (TextColour));
    m_button.offsetTextPosition ({ 0, 1 });
    m_button.addListener (this);
    addAndMakeVisible (m_button);
}

ListCellLabelOnline::~ListCellLabelOnline()
{
    m_button.removeListener (this);
    m_label.removeListener (this);
    if (m_pItem != nullptr)
        m_pItem->Release();
}

void ListCellLabelOnline::SetItem (CRFItemData* item)
{
    if (item != m_pItem)
    {
        if (item != nullptr)
            item->Retain();
        if (m_pItem != nullptr)
            m_pItem->Release();
        m_pItem = item;
    }
    m_label.setText (m_pItem != nullptr ? m_pItem->GetDisplayString (m_sAttribute) : juce::String(), juce::dontSendNotification);
}

void ListCellLabelOnline::SetSelected (bool selected, bool repaintNow)
{
    m_label.SetSelected (selected);
    m_button.SetState (selected ? kSelectedState : 0);
    if (repaintNow)
        repaint();
}

void ListCellLabelOnline::ShowButton (bool show, bool repaintNow)
{
    if (m_button.isVisible() != show)
    {
        m_button.setVisible (show);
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

void ListCellLabelOnline::labelTextChanged (juce::Label* label)
{
    if (label != &m_label || m_pItem == nullptr || m_pItem->GetXml() == nullptr || m_sAttribute.isEmpty())
        return;
    auto* editor = m_label.getCurrentTextEditor();
    const auto text = editor != nullptr ? editor->getText() : m_label.getText();
    auto* xml = m_pItem->GetXml();
    if (xml->getStringAttribute (m_sAttribute) == text)
        return;
    xml->setAttribute (m_sAttribute, text);
    if (auto* library = CRFLibraryManager::GetInstance())
        library->UpdateItem (dynamic_cast<CRFItemData*> (m_pItem->GetOriginal (true)), true);
}

void ListCellLabelOnline::buttonClicked (juce::Button* button)
{
    if (button == &m_button && m_pTarget != nullptr)
        m_pTarget->postMessage (new CRFListCellMessage (m_pItem));
}

void ListCellLabelOnline::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff3c3c3c));
    g.drawRect (3, getHeight() - 1, getWidth() - 6, getHeight() - 1, 1);
}

void ListCellLabelOnline::resized()
{
    if (m_button.isVisible())
    {
        m_button.setBounds (getWidth() - m_iButtonWidth - 1, 1, m_iButtonWidth, getHeight() - 2);
        m_label.setBounds (0, 0, getWidth() - m_iButtonWidth, getHeight());
    }
    else
        m_label.setBounds (getLocalBounds());
}

namespace
{
template <typename Forward>
void toParent (juce::Component& cell, const juce::MouseEvent& event, Forward&& forward)
{
    if (auto* parent = cell.getParentComponent())
        forward (*parent, event.getEventRelativeTo (parent));
}
} // namespace

void ListCellLabelOnline::mouseMove (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& r) { p.mouseMove (r); });
}
void ListCellLabelOnline::mouseDown (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& r) { p.mouseDown (r); });
}
void ListCellLabelOnline::mouseDrag (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& r) { p.mouseDrag (r); });
}
void ListCellLabelOnline::mouseUp (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& r) { p.mouseUp (r); });
}
void ListCellLabelOnline::mouseDoubleClick (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& r) { p.mouseDoubleClick (r); });
}
} // namespace Riffolo
