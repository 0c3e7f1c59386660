/*
 * Shows one attribute of a library item in a table cell and writes an edited text back to the item
 * and the library. SetAttribute has to come before SetItem, which reads the attribute and fills
 * the label. The cell holds its own reference on the item and passes mouse events to its parent.
 * The local variant adds a search button that searches for the item's name and artist and selects
 * the online list.
 */
#include "ui/library/ListCellLabel.h"

#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFSearchManager.h"
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
ListCellLabel::ListCellLabel() : m_pLabel (std::make_unique<CRFListItemLabel>())
{
    m_pLabel->setFont (FontManager::listCell());
    m_pLabel->EnableClickEdit (true);
    m_pLabel->SetDrawLineEnabled (false);
    m_pLabel->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (SelectedColour));
    m_pLabel->setColour (juce::TextEditor::highlightColourId, juce::Colour (SelectedColour).withAlpha (0.7f));
    m_pLabel->addListener (this);
    addAndMakeVisible (*m_pLabel);
}

ListCellLabel::~ListCellLabel()
{
    m_pLabel->removeListener (this);
    // Gives back the reference SetItem took; an empty cell holds none.
    if (m_pItem != nullptr)
        m_pItem->Release();
}

// Stores the name only; the label's text changes at the next SetItem.
void ListCellLabel::SetAttribute (const juce::String& name) { m_sAttribute = name; }

void ListCellLabel::SetItem (CRFItemData* item)
{
    if (item != m_pItem)
    {
        // Retained before the old item is released, so that letting the old one go cannot take the
        // new one with it.
        if (item != nullptr)
            item->Retain();
        if (m_pItem != nullptr)
            m_pItem->Release();
        m_pItem = item;
    }
    // Runs for the same item too, so a repeated call refreshes the text. Without
    // dontSendNotification the change would come back through labelTextChanged like an edit by the
    // user.
    m_pLabel->setText (m_pItem != nullptr ? m_pItem->GetDisplayString (m_sAttribute) : juce::String(), juce::dontSendNotification);
}

void ListCellLabel::SetSelected (bool selected, bool repaintNow)
{
    m_pLabel->SetSelected (selected);
    if (repaintNow)
        repaint();
}

void ListCellLabel::labelTextChanged (juce::Label* label)
{
    if (label != m_pLabel.get() || m_pItem == nullptr || m_sAttribute.isEmpty())
        return;
    auto* xml = m_pItem->GetXml();
    const auto text = m_pLabel->getEditorText();
    // Unchanged text stops here and causes no library update.
    if (xml == nullptr || text == xml->getStringAttribute (m_sAttribute))
        return;
    xml->setAttribute (m_sAttribute, text);
    if (auto* library = CRFLibraryManager::GetInstance())
        library->UpdateItem (dynamic_cast<CRFItemData*> (m_pItem->GetOriginal (true)), true);
}

void ListCellLabel::PaintSeparator (juce::Graphics& g, int width, int height)
{
    // The cell's last row of pixels; one rectangle is far cheaper than an outline when scaled.
    g.setColour (juce::Colour (RowUnderlineColour));
    // In a cell 200 wide and 20 high the line lies at y 19 and runs from x 3 to 197.
    g.fillRect (3, height - 1, width - 6, 1);
}

void ListCellLabel::paint (juce::Graphics& g) { PaintSeparator (g, getWidth(), getHeight()); }

void ListCellLabel::resized() { m_pLabel->setBounds (getLocalBounds()); }

namespace
{
// JUCE delivers a mouse event to the component under the pointer, so the parent learns of it only
// through this call. The event is converted to the parent's coordinates, since the cell's own
// would point to the wrong place there. A cell without a parent drops it.
template <typename Forward>
void toParent (juce::Component& cell, const juce::MouseEvent& e, Forward&& forward)
{
    if (auto* parent = cell.getParentComponent())
        forward (*parent, e.getEventRelativeTo (parent));
}
} // namespace

void ListCellLabel::mouseMove (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& m) { p.mouseMove (m); });
}
void ListCellLabel::mouseDown (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& m) { p.mouseDown (m); });
}
void ListCellLabel::mouseDrag (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& m) { p.mouseDrag (m); });
}
void ListCellLabel::mouseUp (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& m) { p.mouseUp (m); });
}
void ListCellLabel::mouseDoubleClick (const juce::MouseEvent& e)
{
    toParent (*this, e, [] (juce::Component& p, const juce::MouseEvent& m) { p.mouseDoubleClick (m); });
}

// --- ListCellLabelLocal ---------------------------------------------------------------------------

ListCellLabelLocal::SearchIcon* ListCellLabelLocal::SearchIcon::sm_pInstance = nullptr;
int ListCellLabelLocal::sm_iNumCells = 0;

ListCellLabelLocal::SearchIcon::SearchIcon() : image (Picture::Load ("SearchIcon")) {}

ListCellLabelLocal::SearchIcon::~SearchIcon()
{
    // Cleared only when it refers to this object, so a later cell loads the picture again and does
    // not use a destroyed one.
    if (sm_pInstance == this)
        sm_pInstance = nullptr;
}

ListCellLabelLocal::ListCellLabelLocal (int)
{
    ++sm_iNumCells;
    // Cells share one icon: the first loads the picture and later ones reuse it.
    if (SearchIcon::sm_pInstance == nullptr)
        SearchIcon::sm_pInstance = new SearchIcon();

    auto button = std::make_unique<CRFTextButton>();
    // Added hidden and shown at the end, once its image, look-and-feel and listener are in place.
    addChildComponent (*button);
    button->SetImage (SearchIcon::sm_pInstance->image, 1);
    button->setLookAndFeel (&m_lookAndFeel);
    button->setColour (juce::TextButton::buttonColourId, juce::Colours::lightgrey);
    button->setWantsKeyboardFocus (false);
    button->addListener (this);
    // No item is set during construction, so this text is empty until RefreshTooltip runs with an
    // item in the cell.
    button->setTooltip (GetTooltip (0));
    button->SetTooltipOffset (2, 2);
    button->setVisible (true);
    m_apButtons.push_back (std::move (button));
}

ListCellLabelLocal::~ListCellLabelLocal()
{
    // The look-and-feel is a member of this cell, so the buttons must let go of it before the
    // members are destroyed.
    for (auto& button : m_apButtons)
    {
        button->removeListener (this);
        button->setLookAndFeel (nullptr);
    }
}

// Repaints on every call, whatever the second argument says, unlike the base version.
void ListCellLabelLocal::SetSelected (bool selected, bool)
{
    m_pLabel->SetSelected (selected);
    repaint();
}

void ListCellLabelLocal::ShowButtons (bool show, bool repaintNow)
{
    for (auto& button : m_apButtons)
        button->setVisible (show);
    // The label's width depends on whether the button is visible, so the layout is redone after
    // the change.
    resized();
    if (repaintNow)
        repaint();
}

void ListCellLabelLocal::RefreshTooltip()
{
    GetSearchButton().setTooltip (GetTooltip (0));
}

juce::String ListCellLabelLocal::GetTooltip (int button) const
{
    const auto* xml = GetItem() != nullptr ? GetItem()->GetXml() : nullptr;
    // Only button 0 has a text, and its wording depends on the item's type, so without an item it
    // is empty.
    if (button != 0 || xml == nullptr)
        return {};
    return CHVLResource::Text (xml->getStringAttribute ("Type") == "Music" ? "Hint_MainList_ProgramSearchButton"
                                                                            : "Hint_MainList_RelatedProgramSearchButton");
}

void ListCellLabelLocal::resized()
{
    auto& button = GetSearchButton();
    const int bw = button.getWidth(), bh = button.getHeight();
    // In a cell 200 by 20, a button 16 by 16 sits at x 200 - 16 - 4 = 180 and y 2. A hidden button
    // gives its space back to the label below.
    button.setTopLeftPosition (getWidth() - bw - 4, (getHeight() - bh) / 2);
    if (button.isVisible())
        m_pLabel->setBounds (0, 0, getWidth() - (bw + 2), getHeight());
    else
        m_pLabel->setBounds (getLocalBounds());
}

void ListCellLabelLocal::buttonClicked (juce::Button* button)
{
    if (button == &GetSearchButton())
        SearchItemButtonClicked();
}

void ListCellLabelLocal::SearchItemButtonClicked()
{
    const auto* xml = GetItem() != nullptr ? GetItem()->GetXml() : nullptr;
    if (xml == nullptr)
        return;
    // A missing attribute reads as an empty string, so an item without an artist is searched by
    // name alone. The words are set before the online list is selected.
    if (auto* search = CRFSearchManager::GetInstance())
        search->SetSearchWords (xml->getStringAttribute ("Name") + " " + xml->getStringAttribute ("Artist"), true);
    if (auto* library = CRFLibraryManager::GetInstance())
        library->SetSelectedLibraryByID (CRFLibraryManager::kListOnline, false);
}
} // namespace Riffolo
