#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CRFItemData;
class CRFListItemLabel;
class CRFTextButton;

namespace Riffolo
{
// A text cell of the library tables: one attribute of the row's item, edited in place. Mouse
// events that reach the cell go on to the row, so selecting and dragging work over it.
// Message thread only.
class ListCellLabel : public juce::Component, public juce::Label::Listener
{
public:
    ListCellLabel();
    ~ListCellLabel() override;

    void labelTextChanged (juce::Label*) override;
    virtual void SetSelected (bool selected, bool repaint);
    virtual void SetItem (CRFItemData* item);
    virtual void SetAttribute (const juce::String& name);

    CRFListItemLabel& GetLabel() const noexcept { return *m_pLabel; }
    CRFItemData* GetItem() const noexcept { return m_pItem; }
    const juce::String& GetAttribute() const noexcept { return m_sAttribute; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // The one-pixel line every library cell ends in.
    static void PaintSeparator (juce::Graphics&, int width, int height);

protected:
    std::unique_ptr<CRFListItemLabel> m_pLabel;

private:
    CRFItemData* m_pItem = nullptr;
    juce::String m_sAttribute;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellLabel)
};

// The text cell of the local tables, with a button that searches the online library for the item.
class ListCellLabelLocal : public ListCellLabel, public juce::Button::Listener
{
public:
    explicit ListCellLabelLocal (int row);
    ~ListCellLabelLocal() override;

    void SetSelected (bool selected, bool repaint) override;
    void ShowButtons (bool show, bool repaint);
    void RefreshTooltip();
    juce::String GetTooltip (int button) const;
    CRFTextButton& GetSearchButton() const noexcept { return *m_apButtons.front(); }

    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    void SearchItemButtonClicked();

    std::vector<std::unique_ptr<CRFTextButton>> m_apButtons;
    juce::LookAndFeel_V2 m_lookAndFeel;

    // The search icon, loaded by the first cell and kept until shut-down.
    struct SearchIcon : public juce::DeletedAtShutdown
    {
        SearchIcon();
        ~SearchIcon() override;
        juce::Image image;
        static SearchIcon* sm_pInstance;
    };
    static int sm_iNumCells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellLabelLocal)
};
} // namespace Riffolo
