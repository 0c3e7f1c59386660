#pragma once

#include "base/CHVLMessage.h"
#include "ui/library/ListCellLabel.h"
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
class ListCellLabelOnline : public ListCellLabel, public juce::Button::Listener
{
public:
    static constexpr int kSelectedState = 1;

    explicit ListCellLabelOnline (juce::MessageListener* target);
    ~ListCellLabelOnline() override;

    void SetSelected (bool selected, bool repaint) override;

    void ShowButton (bool show, bool repaint);
    void SetButtonText (const juce::String& text);
    void SetButtonWidth (int width);

    CRFTextButton& GetButton() noexcept { return m_button; }

    void buttonClicked (juce::Button*) override;
    void resized() override;

private:
    CRFTextButton m_button;
    juce::MessageListener* m_pTarget;
    int m_iButtonWidth = 16;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellLabelOnline)
};
} // namespace Riffolo
