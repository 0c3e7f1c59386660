#pragma once

#include "ui/toolkit/LabelWithInlineEditor.h"

// The cell of the library tables. It forwards its mouse events to its row so that selecting,
// dragging and double clicks keep working, and still lets the name be edited in place: a plain left
// click on the text of the only selected row opens the editor 500 ms after a release without drag.
// A right click, a drag, a double click or leaving the cell cancels that; while editing nothing is
// forwarded.
//
// Threads: message thread only.
class CRFListItemLabel : public LabelWithInlineEditor, private juce::Timer
{
public:
    static constexpr int kEditDelayMs = 500;

    explicit CRFListItemLabel (const juce::String& text = {});
    ~CRFListItemLabel() override;

    void SetRowAndColumnId (int row, int column) noexcept
    {
        m_iRowId = row;
        m_iColumnId = column;
    }
    void EnableClickEdit (bool enable) noexcept { m_bClickEdit = enable; }
    void SetSelected (bool selected) noexcept { m_bSelected = selected; }
    void SetDrawLineEnabled (bool enable) noexcept { m_bDrawLine = enable; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    // Opens the editor now (what the timer does when it fires).
    void timerCallback() override;

private:
    friend struct CRFListItemLabelTestAccess;

    bool isNotEditable() const { return ! isEditableOnSingleClick() && ! isEditableOnDoubleClick(); }
    void resetColours();
    template <typename Forward>
    void toParent (const juce::MouseEvent&, Forward&&);

    int m_iRowId = -1;
    int m_iColumnId = -1;
    bool m_bEditPending = false;
    juce::Point<int> m_ptClick;
    bool m_bClickEdit = false;
    bool m_bSelected = false;
    bool m_bDrawLine = true;
    bool m_bDragged = false;
    bool m_bEditing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFListItemLabel)
};
