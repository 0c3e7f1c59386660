/*
 * Shows the models for one part of the effect chain as a grid of cells and sends the chosen one to
 * the effect manager. A click or arrow key marks a cell with select() and then passes it on with
 * applyCell(). In the other direction, manager events are posted as messages, and resized() works
 * out again which cell fits the current program. The pane listens while it is shown, and init()
 * has to build the buttons and cells before any of this.
 */
#include "ui/effects/catalog/CRFCatalogBasePane.h"

#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
// In this kind a cell stands for an amplifier and a cabinet together. It is also the kind of the
// first switch button, so the button's index is the kind less 2.
constexpr int kCombinationKind = 2;

bool isAmplifierKind (int kind)
{
    return kind == 2 || kind == 3 || kind == 4;
}
} // namespace

// --- CRFCatalogCell -------------------------------------------------------------------------------

CRFCatalogCell::CRFCatalogCell (juce::Component* owner) : juce::Component (juce::String()), m_pOwner (owner)
{
    setSize (136, 110);
    setWantsKeyboardFocus (false);
}

void CRFCatalogCell::paint (juce::Graphics& g)
{
    // Disabled cells are the unused places in the grid and stay blank.
    if (! isEnabled())
        return;
    if (m_bSelected)
        g.fillAll (juce::Colour (Riffolo::CellSelectedFillColour));
    if (m_bHover)
        g.fillAll (juce::Colour (Riffolo::CellHoverFillColour));
}

void CRFCatalogCell::paintOverChildren (juce::Graphics& g)
{
    // Drawn after the children, so that a child filling the cell cannot cover the outline.
    if (isEnabled() && m_bSelected)
    {
        g.setColour (juce::Colour (Riffolo::CellSelectedOutlineColour));
        g.drawRect (getLocalBounds(), 2);
    }
}

void CRFCatalogCell::mouseEnter (const juce::MouseEvent&)
{
    m_bHover = true;
    repaint();
}

void CRFCatalogCell::mouseExit (const juce::MouseEvent&)
{
    m_bHover = false;
    repaint();
}

// The cell does not select itself. It reports its place, and the pane decides and calls
// setSelected().
void CRFCatalogCell::mouseDown (const juce::MouseEvent&)
{
    if (m_pOwner == nullptr || ! isEnabled())
        return;
    repaint();
    if (auto* pane = dynamic_cast<CRFCatalogBasePane*> (m_pOwner))
        pane->mouseDownByOtherComponent (this, m_iRow, m_iColumn);
}

// JUCE sends the mouse-down first, so the cell is already selected when this arrives.
void CRFCatalogCell::mouseDoubleClick (const juce::MouseEvent&)
{
    if (m_pOwner == nullptr || ! isEnabled())
        return;
    if (auto* pane = dynamic_cast<CRFCatalogBasePane*> (m_pOwner))
        pane->mouseDoubleClickedByOtherComponent (this, m_iRow, m_iColumn);
}

// --- CRFCatalogBasePane ---------------------------------------------------------------------------

CRFCatalogBasePane::CRFCatalogBasePane (int kind)
    : juce::Component ("RFCatalogPane"),
      m_pGuiManager (GuiManager::GetInstance()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_aModules (getModuleByCatalogKind (kind)),
      m_iKind (kind)
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
}

CRFCatalogBasePane::~CRFCatalogBasePane()
{
    // Ends the events before the cells and buttons go.
    listen (false);
    m_aaCells.clear();
    m_apSwitchButtons.clear();
}

// The combination kind yields two modules, and the others one, which is read with getFirst(). An
// unknown kind yields an empty list, which resized() and applyCell() check for.
juce::Array<int> CRFCatalogBasePane::getModuleByCatalogKind (int kind)
{
    using M = CRFEffectManager;
    switch (kind)
    {
        case 0:  return { M::kModulePedalFx1 };
        case 1:  return { M::kModulePedalFx2 };
        case 2:  return { M::kModuleAmp, M::kModuleCabinet };
        case 3:  return { M::kModuleAmp };
        case 4:  return { M::kModuleCabinet };
        case 5:  return { M::kModuleModulation };
        case 6:  return { M::kModuleDelay };
        case 7:  return { M::kModuleReverb };
        default: return {};
    }
}

// Has to run before the first layout: for the kinds 2 to 4 resized() indexes the switch buttons
// without checking that they exist.
void CRFCatalogBasePane::init()
{
    m_iNumRows = getNumRows();
    m_iNumColumns = getNumColumns();

    for (auto name : { "CatalogButtonCombi", "CatalogButtonAmp", "CatalogButtonCabinet" })
    {
        auto button = std::make_unique<CRFTextButton> (juce::String(), juce::String());
        button->SetImage (Riffolo::Picture::Load (name), 2);
        addAndMakeVisible (*button);
        button->setTriggeredOnMouseDown (true);
        // The three buttons are made for every kind but shown just for the combination, amplifier
        // and cabinet catalogs, which they switch between.
        button->setVisible (isAmplifierKind (m_iKind));
        button->addListener (this);
        m_apSwitchButtons.push_back (std::move (button));
    }

    m_imgBackground = Riffolo::Picture::Load (getCatalogTypeAttrs().backgroundImage);

    m_aaCells.clear();
    for (int row = 0; row < m_iNumRows; ++row)
    {
        auto& cells = m_aaCells.emplace_back();
        for (int column = 0; column < m_iNumColumns; ++column)
        {
            auto cell = std::make_unique<CRFCatalogCell> (this);
            addAndMakeVisible (*cell);
            // A value of -1 marks a place without a model. Its cell is still made, so that row and
            // column remain valid indices into m_aaCells.
            const bool used = getCatalogCellAttrs (row, column).value != -1;
            cell->setRowAndColumn (row, column);
            cell->setVisible (used);
            cell->setEnabled (used);
            cells.push_back (std::move (cell));
        }
    }

    // Comes last because it calls resized(), which needs the buttons and cells made above.
    setSize (Catalog::kPaneWidth, Catalog::kPaneHeight);
}

// Null for a place outside the grid, so callers can pass on rows and columns unchecked.
CRFCatalogCell* CRFCatalogBasePane::getCell (int row, int column) const
{
    if (row < 0 || column < 0 || row >= (int) m_aaCells.size() || column >= (int) m_aaCells[(size_t) row].size())
        return nullptr;
    return m_aaCells[(size_t) row][(size_t) column].get();
}

// m_bListening makes repeated calls harmless: the pane is added once and removed once, whichever
// of closing, hiding or destruction comes first.
void CRFCatalogBasePane::listen (bool on)
{
    if (m_pEffectManager == nullptr || on == m_bListening)
        return;
    if (on)
        m_pEffectManager->AddListener (this);
    else
        m_pEffectManager->RemoveListener (this);
    m_bListening = on;
}

// Asks the GUI manager to hide the catalog instead of hiding itself, so the manager's record of
// what is shown stays right.
void CRFCatalogBasePane::close()
{
    listen (false);
    if (m_pGuiManager != nullptr)
        m_pGuiManager->setCatalogShown (m_iKind, false);
}

void CRFCatalogBasePane::setVisible (bool visible)
{
    if (visible == isVisible())
        return;
    juce::Component::setVisible (visible);
    // Without this flag just the visibility changes: no focus, no listening and no new selection.
    if (! m_bStoreSettings)
        return;

    if (visible)
    {
        // A component can take the focus only while it is really on screen, which also depends on
        // its parents.
        if (isShowing())
            grabKeyboardFocus();
        listen (true);
        repaint();
        // Changes made while the pane was hidden went unheard, so the selection is worked out
        // again here.
        resized();
    }
    else
    {
        listen (false);
    }
}

// Does more than the layout: it also reads the current program and marks the matching cell. That
// is why it is called directly when the model changes and the size does not.
void CRFCatalogBasePane::resized()
{
    if (m_pEffectManager == nullptr)
        return;

    if (isAmplifierKind (m_iKind))
    {
        int x = 5;
        for (auto& button : m_apSwitchButtons)
        {
            button->setTopLeftPosition (x, 5);
            // Buttons 60 wide would start at x 5, 80 and 155.
            x = button->getRight() + 15;
            button->SetState (0);
        }
        // Kind 3 lights the button at index 1.
        m_apSwitchButtons[(size_t) (m_iKind - kCombinationKind)]->SetState (1);
    }

    const auto& program = m_pEffectManager->GetCurrentGuitarProgram();
    if (m_iKind == kCombinationKind)
    {
        // Cleared first, because the current amplifier and cabinet need not form any of the pairs
        // on offer.
        m_iSelectedRow = -1;
        m_iSelectedColumn = -1;
        const int amp = program.modules[(size_t) CRFEffectManager::kModuleAmp].model;
        const int cabinet = program.modules[(size_t) CRFEffectManager::kModuleCabinet].model;
        for (int row = 0; row < m_iNumRows; ++row)
            for (int column = 0; column < m_iNumColumns; ++column)
            {
                const int value = getCatalogCellAttrs (row, column).value;
                if (value == -1)
                    continue;
                int a = -1, c = -1;
                m_pEffectManager->GetAmpCabCombination (value, a, c);
                // Both halves have to match; the right amplifier with another cabinet selects
                // nothing. If a pair occurs twice, the later cell wins.
                if (a == amp && c == cabinet)
                {
                    m_iSelectedRow = row;
                    m_iSelectedColumn = column;
                }
            }
    }
    else if (! m_aModules.isEmpty())
    {
        const int module = m_aModules.getFirst();
        // Cells hold a model's place in the order, not its number, so the number is translated
        // first. A result of -1 skips the search, as it would otherwise match the empty places.
        const int position = m_pEffectManager->GetOrderOfModelByActualModel (module, program.modules[(size_t) module].model);
        bool found = false;
        for (int row = 0; row < m_iNumRows && ! found && position != -1; ++row)
            for (int column = 0; column < m_iNumColumns && ! found; ++column)
                if (getCatalogCellAttrs (row, column).value == position)
                {
                    m_iSelectedRow = row;
                    m_iSelectedColumn = column;
                    found = true;
                }
    }

    const auto& attrs = getCatalogTypeAttrs();
    for (int row = 0; row < (int) m_aaCells.size(); ++row)
        for (int column = 0; column < (int) m_aaCells[(size_t) row].size(); ++column)
        {
            auto& cell = *m_aaCells[(size_t) row][(size_t) column];
            // With an origin of 10 and cells 100 wide, column 2 starts at x 210.
            cell.setBounds (attrs.originX + column * attrs.cellWidth, attrs.originY + row * attrs.cellHeight, attrs.cellWidth,
                            attrs.cellHeight);
            cell.setSelected (row == m_iSelectedRow && column == m_iSelectedColumn);
            cell.repaint();
        }
}

// Changes the marking alone; the sound changes in applyCell(). Just the cells whose state differs
// are repainted.
void CRFCatalogBasePane::select (int row, int column)
{
    m_iSelectedRow = row;
    m_iSelectedColumn = column;
    for (auto& cells : m_aaCells)
        for (auto& cell : cells)
        {
            const bool selected = cell->getRow() == row && cell->getColumn() == column;
            if (cell->isSelected() != selected)
            {
                cell->setSelected (selected);
                cell->repaint();
            }
        }
}

void CRFCatalogBasePane::applyCell (int row, int column)
{
    if (m_pEffectManager == nullptr)
        return;
    using M = CRFEffectManager;
    if (m_iKind == kCombinationKind)
    {
        int amp = -1, cabinet = -1;
        m_pEffectManager->GetAmpCabCombination (row, column, amp, cabinet);
        // Half a pair is refused as a whole, so an amplifier is not set without its cabinet.
        if (amp < 0 || cabinet < 0)
            return;
        m_pEffectManager->SetSelectedModel (amp, M::kModuleAmp, true, true, false, true, false);
        m_pEffectManager->SetSelectedModel (cabinet, M::kModuleCabinet, true, true, false, true, false);
        return;
    }
    const int value = getCatalogCellAttrs (row, column).value;
    // An empty place or a kind without a module has nothing to apply.
    if (value == -1 || m_aModules.isEmpty())
        return;
    m_pEffectManager->SetSelectedModel (value, m_aModules.getFirst(), true, true, true, true, true);
}

void CRFCatalogBasePane::mouseDownByOtherComponent (juce::Component* cell, int row, int column)
{
    // Accepts the report only if the sender really is the cell at that place, which also rules out
    // places outside the grid.
    if (cell == this || cell == nullptr || cell != getCell (row, column))
        return;
    select (row, column);
    if (isShowing())
        grabKeyboardFocus();
    applyCell (row, column);
}

void CRFCatalogBasePane::mouseDoubleClickedByOtherComponent (juce::Component* cell, int row, int column)
{
    if (cell == this || cell == nullptr || cell != getCell (row, column))
        return;
    applyCell (row, column);
    close();
}

// Moves the selection by one step and applies it at once. It returns false and changes nothing at
// the edge or at an empty place: there is no wrapping round and no jumping over gaps.
bool CRFCatalogBasePane::moveSelection (int rowStep, int columnStep)
{
    // A combination may have no matching cell to start from, so the first key press goes to the
    // top left cell, whatever its direction.
    if (m_iKind == kCombinationKind && (m_iSelectedRow < 0 || m_iSelectedColumn < 0))
    {
        select (0, 0);
        applyCell (0, 0);
        return true;
    }
    const int row = m_iSelectedRow + rowStep;
    const int column = m_iSelectedColumn + columnStep;
    if (row < 0 || column < 0 || row >= m_iNumRows || column >= m_iNumColumns || getCatalogCellAttrs (row, column).value == -1)
        return false;
    select (row, column);
    applyCell (row, column);
    return true;
}

bool CRFCatalogBasePane::keyPressed (const juce::KeyPress& key)
{
    if (! hasKeyboardFocus (true))
        return false;

    const int code = key.getKeyCode();
    // An arrow key counts as handled even if the move was refused, so at the edge of the grid it
    // does not go on to a parent component.
    if (code == juce::KeyPress::upKey)
        moveSelection (-1, 0);
    else if (code == juce::KeyPress::downKey)
        moveSelection (1, 0);
    else if (code == juce::KeyPress::leftKey)
        moveSelection (0, -1);
    else if (code == juce::KeyPress::rightKey)
        moveSelection (0, 1);
    else if (code == juce::KeyPress::spaceKey || code == juce::KeyPress::returnKey)
        close();
    else
        return false;
    return true;
}

void CRFCatalogBasePane::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < m_apSwitchButtons.size(); ++i)
        if (m_apSwitchButtons[i].get() == button)
        {
            // This pane stops listening before the other catalog is shown.
            listen (false);
            // The second button has index 1 and opens kind 3, the amplifier catalog.
            if (m_pGuiManager != nullptr)
                m_pGuiManager->setCatalogShown (kCombinationKind + (int) i, true);
            return;
        }
}

// Only posts, so the cells are not touched while the manager is still telling its listeners.
void CRFCatalogBasePane::OnRFEffectSelectedModelChanged (CRFEffectManager*, int, int)
{
    postMessage (new CHVLMessage (static_cast<juce::int32> (Catalog::kMessageSelectedModelChanged), 0, 0, nullptr));
}

void CRFCatalogBasePane::OnRFEffectGuitarProgramChanged (CRFEffectManager*)
{
    postMessage (new CHVLMessage (static_cast<juce::int32> (Catalog::kMessageGuitarProgramChanged), 0, 0, nullptr));
}

void CRFCatalogBasePane::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const CHVLMessage*> (&message);
    if (m == nullptr)
        return;
    // Undoes the cast to a signed number made when posting, so an ID above the signed range still
    // compares equal.
    const auto id = static_cast<juce::uint32> (m->m_iID);
    if (id == Catalog::kMessageSelectedModelChanged)
    {
        repaint();
        resized();
    }
    else if (id == Catalog::kMessageGuitarProgramChanged)
    {
        // The catalog belongs to the program it was opened on, so a new program closes it.
        close();
    }
}

// Left empty because the background picture is drawn after the cells, in paintOverChildren().
void CRFCatalogBasePane::paint (juce::Graphics&) {}

void CRFCatalogBasePane::paintOverChildren (juce::Graphics& g)
{
    if (m_imgBackground.isNull())
        return;
    // Centred across the width and set on the bottom edge: a picture 20 pixels narrower than the
    // pane starts at x 10. It lies over the cells, so they show only through its transparent
    // parts.
    Riffolo::Picture::Draw (g, m_imgBackground, (getWidth() - Riffolo::Picture::Width (m_imgBackground)) / 2,
                            getHeight() - Riffolo::Picture::Height (m_imgBackground));
}
