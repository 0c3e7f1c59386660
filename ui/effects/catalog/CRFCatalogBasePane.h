#pragma once

#include "engine/CRFEffectListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CRFEffectManager;
class CRFTextButton;
class GuiManager;

namespace Catalog
{
// What a catalog kind draws: its picture and the grid the picture lies on.
struct tagCatalogAttributes
{
    const char* backgroundImage;
    int originX;
    int originY;
    int cellWidth;
    int cellHeight;
};

// One cell's value: a model's display position, a combination number (kind 2), or -1 for empty.
struct tagCatalogCellAttributes
{
    int value;
};

// Catalog kinds: 0 first pedal, 1 second pedal, 2 amplifier-and-cabinet combination, 3 amplifier,
// 4 cabinet, 5 modulation, 6 delay, 7 reverb; -1 none.
constexpr int kNumKinds = 8;
constexpr int kPaneWidth = 770;
constexpr int kPaneHeight = 215;

// Messages the panes post to themselves from the effect manager's events.
constexpr juce::uint32 kMessageSelectedModelChanged = 0x01233213u;
constexpr juce::uint32 kMessageGuitarProgramChanged = 0x99275619u;
} // namespace Catalog

// One cell of a catalog's grid: a transparent hit area that shows hover and selection and tells
// its pane about presses and double clicks.
class CRFCatalogCell : public juce::Component
{
public:
    explicit CRFCatalogCell (juce::Component* owner);

    void setSelected (bool selected) noexcept { m_bSelected = selected; }
    bool isSelected() const noexcept { return m_bSelected; }
    void setRowAndColumn (int row, int column) noexcept
    {
        m_iRow = row;
        m_iColumn = column;
    }
    int getRow() const noexcept { return m_iRow; }
    int getColumn() const noexcept { return m_iColumn; }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    juce::Component* m_pOwner;
    bool m_bHover = false;
    bool m_bSelected = false;
    int m_iRow = 0;
    int m_iColumn = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFCatalogCell)
};

// A model catalog: every model of one chain module as one picture over a grid of cells. A click or
// an arrow key applies the cell's model at once; a double click applies and closes, Return and
// Space close. The three amplifier kinds carry switches between their catalogs.
//
// Threads: message thread, except the two effect events, which only post a message to the pane.
class CRFCatalogBasePane : public juce::Component,
                           public juce::Button::Listener,
                           public juce::MessageListener,
                           public CRFEffectListener
{
public:
    explicit CRFCatalogBasePane (int kind);
    ~CRFCatalogBasePane() override;

    virtual const Catalog::tagCatalogAttributes& getCatalogTypeAttrs() const = 0;
    virtual const Catalog::tagCatalogCellAttributes& getCatalogCellAttrs (int row, int column) const = 0;
    virtual int getNumRows() const = 0;
    virtual int getNumColumns() const = 0;

    void handleMessage (const juce::Message&) override;
    void buttonClicked (juce::Button*) override;
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override;
    void OnRFEffectSelectedModelChanged (CRFEffectManager*, int module, int model) override;

    // Builds the switches, the picture and the cells; called once after the pane is added.
    void init();
    void setStoreSettingsEnabled (bool enabled) noexcept { m_bStoreSettings = enabled; }
    static juce::Array<int> getModuleByCatalogKind (int kind);
    // The pane of a kind (0 to 7), null for any other.
    static std::unique_ptr<CRFCatalogBasePane> createForKind (int kind);

    void mouseDownByOtherComponent (juce::Component* cell, int row, int column);
    void mouseDoubleClickedByOtherComponent (juce::Component* cell, int row, int column);

    void setVisible (bool visible) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    friend struct CRFCatalogBasePaneTestAccess; // tests reach the children and state

    CRFCatalogCell* getCell (int row, int column) const;
    void listen (bool on);
    void close();
    void applyCell (int row, int column);
    void select (int row, int column);
    bool moveSelection (int rowStep, int columnStep);

    GuiManager* m_pGuiManager;
    CRFEffectManager* m_pEffectManager;
    std::vector<std::unique_ptr<CRFTextButton>> m_apSwitchButtons;
    juce::Image m_imgBackground;
    std::vector<std::vector<std::unique_ptr<CRFCatalogCell>>> m_aaCells;
    juce::Array<int> m_aModules;
    int m_iKind;
    int m_iNumRows = 0;
    int m_iNumColumns = 0;
    int m_iSelectedRow = 0;
    int m_iSelectedColumn = 0;
    bool m_bStoreSettings = false;
    bool m_bListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFCatalogBasePane)
};
