#pragma once

#include "base/CHVLMessage.h"
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/toolkit/CRFTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CRFItemData;

namespace Riffolo
{
// Posted by a name cell's DOWNLOAD button to its table: the row's item, with one reference held
// until the message is deleted.
class CRFListCellMessage : public CHVLMessage
{
public:
    static constexpr int kNumber = 1;

    explicit CRFListCellMessage (CRFItemData* item);
    ~CRFListCellMessage() override;

    CRFItemData* GetItem() const noexcept { return m_pItem; }

private:
    CRFItemData* m_pItem;

    JUCE_DECLARE_NON_COPYABLE (CRFListCellMessage)
};

// A text cell of the online table: the item's attribute in an editable list label, and for an
// entry still online a DOWNLOAD button at the right edge that asks the table to download the item.
// Message thread only.
class ListCellLabelOnline : public juce::Component, public juce::Label::Listener, public juce::Button::Listener
{
public:
    static constexpr int kSelectedState = 1;

    explicit ListCellLabelOnline (juce::MessageListener* target);
    ~ListCellLabelOnline() override;

    // Call before SetItem.
    virtual void SetAttribute (const juce::String& name) { m_sAttribute = name; }
    virtual void SetItem (CRFItemData* item);
    virtual void SetSelected (bool selected, bool repaint);

    void ShowButton (bool show, bool repaint);
    void SetButtonText (const juce::String& text);
    void SetButtonWidth (int width);

    CRFListItemLabel& GetLabel() noexcept { return m_label; }
    CRFTextButton& GetButton() noexcept { return m_button; }
    CRFItemData* GetItem() const noexcept { return m_pItem; }
    const juce::String& GetAttribute() const noexcept { return m_sAttribute; }

    void labelTextChanged (juce::Label*) override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Pointer gestures on the cell itself belong to the row underneath.
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    CRFListItemLabel m_label;
    CRFTextButton m_button;
    juce::MessageListener* m_pTarget;
    CRFItemData* m_pItem = nullptr;
    juce::String m_sAttribute;
    int m_iButtonWidth = 16;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellLabelOnline)
};
} // namespace Riffolo
