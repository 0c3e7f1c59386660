#pragma once

#include "ui/toolkit/CRFLabel.h"

// What the owner of a DragValueEditLabel hears beyond the label's own text listeners.
class DragValueEditLabelListener
{
public:
    virtual ~DragValueEditLabelListener() = default;

    virtual void labelValueChanged() {}
    virtual void labelDragStarted() {}
    virtual void labelDragEnded() {}
    virtual void textEditEntered() {}
    virtual void textEditExit() {}
};

// A label whose number is changed by dragging up and down (faster drags take bigger steps), by
// the wheel (one interval per event) or by typing into its inline editor, which a click without
// drag opens. In time mode the text is a time ("1:23.250") and the editor takes only time
// characters. Values are clamped to the range; the decimals shown follow the interval.
//
// Threads: message thread only.
class DragValueEditLabel : public CRFLabel
{
public:
    static constexpr int kDragExtent = 100;

    explicit DragValueEditLabel (const juce::String& text = {});
    ~DragValueEditLabel() override;

    void setValue (double value, bool notify);
    // The same, showing the given text for the new value instead of the number (a time, say).
    void setValue (double value, bool notify, const juce::String& shownText);
    double getValue() const noexcept { return m_dValue; }
    void setRange (double minimum, double maximum, double interval, double quantum);
    double getMinimum() const noexcept { return m_dMinimum; }
    double getMaximum() const noexcept { return m_dMaximum; }
    bool isDragging() const noexcept { return m_bDragging; }
    void timeMode (bool on) noexcept { m_bNumericEditor = on; }
    bool isTimeMode() const noexcept { return m_bNumericEditor; }

    double getValueFromText (const juce::String& text, bool unused = false) const;
    // With fromEditor false while the label or its editor holds the focus: with restore, the label
    // takes the focus and shows the current value again (notifying). Otherwise the text is read and
    // becomes the value.
    void textChange (bool fromEditor, bool restore);
    // The value as the label shows it.
    juce::String formatValue (double value) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    DragValueEditLabelListener* m_pListener = nullptr;

protected:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

private:
    friend struct DragValueEditLabelTestAccess; // tests reach the children and state

    bool hasRange() const noexcept { return m_dMaximum > m_dMinimum; }
    // Closes an open editor; with keep its text becomes the label's (notifying). True when one was open.
    bool closeEditor (bool keep);
    void openEditor();
    void discardEditing();

    double m_dValue = 0.0, m_dMinimum = 0.0, m_dMaximum = 0.0, m_dInterval = 0.0, m_dQuantum = 0.0;
    int m_iDecimals = 7;
    double m_dAccumulator = 0.0;
    int m_iLastX = 0, m_iLastY = 0;
    bool m_bDragging = false;
    bool m_bPressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragValueEditLabel)
};
