/*
 * A numeric label whose value changes by vertical dragging, by the mouse wheel or by typing into
 * an inline editor. All three end in setValue, which clamps the number, closes an open editor,
 * updates the text and tells the listener. A press becomes a drag once the mouse moves; released
 * without a drag, it opens the editor instead. mouseDown has to run before mouseDrag, because it
 * sets the position and the accumulator the drag works from.
 */
#include "ui/core/DragValueEditLabel.h"

#include "library/TimeConverter.h"

#include <cmath>

DragValueEditLabel::DragValueEditLabel (const juce::String& text) : CRFLabel (juce::String(), text)
{
    setRepaintsOnMouseActivity (true);
    setEnabled (true);
}

DragValueEditLabel::~DragValueEditLabel() = default;

juce::String DragValueEditLabel::formatValue (double value) const
{
    if (m_iDecimals > 0)
        return juce::String (value, m_iDecimals, false);
    return juce::String (juce::roundToInt (value));
}

void DragValueEditLabel::setValue (double value, bool notify)
{
    setValue (value, notify, {});
}

void DragValueEditLabel::setValue (double value, bool notify, const juce::String& shownText)
{
    // When the minimum is not below the maximum there is no usable range, and every value becomes
    // the minimum.
    double clamped = value;
    if (value <= m_dMinimum || m_dMinimum >= m_dMaximum)
        clamped = m_dMinimum;
    else if (value >= m_dMaximum)
        clamped = m_dMaximum;

    // An unchanged value stops here: no notification, an open editor stays open and shownText is
    // not applied.
    if (clamped == m_dValue)
        return;

    if (closeEditor (false) && m_pListener != nullptr)
        m_pListener->textEditExit();

    // Stored before the listener is called, so a listener that reads the value gets the new one.
    m_dValue = clamped;
    CRFLabel::setText (shownText.isNotEmpty() ? shownText : formatValue (m_dValue), notify);
    if (notify && m_pListener != nullptr)
        m_pListener->labelValueChanged();
    repaint();
}

void DragValueEditLabel::setRange (double minimum, double maximum, double interval, double quantum)
{
    if (minimum == m_dMinimum && maximum == m_dMaximum && interval == m_dInterval && quantum == m_dQuantum)
        return;
    m_dMinimum = minimum;
    m_dMaximum = maximum;
    m_dInterval = interval;
    m_dQuantum = quantum;

    // Finds how many decimals the interval needs, up to seven. An interval of 0.25 becomes
    // 2500000; removing five zeros leaves 25, so 7 - 5 = 2 decimals. An interval of 1 loses seven
    // zeros and shows none. A zero interval keeps seven.
    m_iDecimals = 7;
    if (interval != 0.0)
    {
        auto n = (long long) std::llround (std::abs (interval * 10000000.0));
        if (n != 0)
        {
            int zeros = 0;
            while (n % 10 == 0 && zeros < 7)
            {
                n /= 10;
                ++zeros;
            }
            m_iDecimals = 7 - zeros;
        }
    }
    // Brings the current value into the new range without notifying the listener.
    setValue (m_dValue, false);
}

double DragValueEditLabel::getValueFromText (const juce::String& text, bool) const
{
    const auto trimmed = text.trimStart();
    if (isTimeMode())
        return Riffolo::TimeConverter::ConvertTimeStringToSecond (trimmed);
    // Reads only the leading number characters, so "12.5 dB" gives 12.5 and text that starts with
    // a letter gives 0.
    return trimmed.initialSectionContainingOnly ("0123456789.-+").getDoubleValue();
}

void DragValueEditLabel::textChange (bool fromEditor, bool restore)
{
    // While the label or its editor has the focus, the text is not parsed; with restore, the
    // stored value is shown again.
    if (! fromEditor && hasKeyboardFocus (true))
    {
        if (restore)
        {
            grabKeyboardFocus();
            CRFLabel::setText (formatValue (m_dValue), true);
        }
        return;
    }
    setValue (getValueFromText (getText()), true);
}

bool DragValueEditLabel::closeEditor (bool keep)
{
    auto* editor = getCurrentTextEditor();
    if (editor == nullptr)
        return false;
    // Has to be read before hideEditor, which discards the content and removes the editor.
    const auto typed = editor->getText();
    hideEditor (true);
    if (keep)
        CRFLabel::setText (typed, true);
    return true;
}

void DragValueEditLabel::openEditor()
{
    showEditor();
    if (m_pListener != nullptr)
        m_pListener->textEditEntered();
}

void DragValueEditLabel::discardEditing()
{
    closeEditor (false);
    if (m_pListener != nullptr)
        m_pListener->textEditExit();
}

void DragValueEditLabel::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Closing first means setValue finds no open editor, so the listener gets textEditExit only
    // once.
    if (! closeEditor (true))
        return;
    if (m_pListener != nullptr)
        m_pListener->textEditExit();
    setValue (getValueFromText (getText()), true);
}

void DragValueEditLabel::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (getCurrentTextEditor() == nullptr)
        return;
    discardEditing();
    textChange (false, true);
}

void DragValueEditLabel::textEditorFocusLost (juce::TextEditor&)
{
    // The label itself taking the focus back is no loss.
    if (getCurrentTextEditor() == nullptr || hasKeyboardFocus (true))
        return;
    discardEditing();
    textChange (false, true);
}

void DragValueEditLabel::mouseDown (const juce::MouseEvent& e)
{
    // Set even without a range, so a click can still open the editor on a label that cannot be
    // dragged.
    m_bPressed = true;
    if (! isEnabled() || ! hasRange())
        return;
    discardEditing();
    m_iLastX = e.getScreenX();
    m_iLastY = e.getScreenY();
    m_dAccumulator = m_dValue;
}

void DragValueEditLabel::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || ! hasRange())
        return;
    const int dy = e.getScreenY() - m_iLastY;
    const int d = juce::jlimit (-kDragExtent, kDragExtent, dy);
    if (d != 0)
    {
        // The step grows with the square of the movement. One pixel gives f = 0 and moves by one
        // quantum; four pixels give (16 - 2) / 2 = 7, adding 7 / kDragExtent² of the range. Moving
        // up raises the value.
        const double f = std::max ((double) d * d - 2.0, 0.0) * 0.5;
        const double step = (m_dMaximum - m_dMinimum) * f / ((double) kDragExtent * kDragExtent);
        const double inc = (m_dQuantum < 1.0 ? step : std::round (step)) + m_dQuantum;
        m_dAccumulator += dy < 0 ? inc : -inc;
    }
    if (! m_bDragging)
    {
        m_bDragging = true;
        if (m_pListener != nullptr)
            m_pListener->labelDragStarted();
    }
    // Clamping the accumulator itself means that reversing at a limit takes effect at once, with
    // no overshoot to undo.
    m_dAccumulator = m_dAccumulator >= m_dMaximum ? m_dMaximum : m_dAccumulator;
    m_dAccumulator = m_dAccumulator <= m_dMinimum ? m_dMinimum : m_dAccumulator;
    if (m_dQuantum >= 1.0)
        m_dAccumulator = std::round (m_dAccumulator);
    setValue (m_dAccumulator, true);
    m_iLastX = e.getScreenX();
    m_iLastY = e.getScreenY();
}

void DragValueEditLabel::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the enabled test, so a press can't carry over to a later release.
    const bool pressed = std::exchange (m_bPressed, false);
    if (! isEnabled())
        return;
    if (m_bDragging)
    {
        m_bDragging = false;
        if (m_pListener != nullptr)
            m_pListener->labelDragEnded();
    }
    else if (pressed && getCurrentTextEditor() == nullptr)
    {
        openEditor();
    }
}

void DragValueEditLabel::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled() && getCurrentTextEditor() == nullptr)
        openEditor();
}

void DragValueEditLabel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel is ignored while a mouse button is down, so it can't disturb a drag.
    if (! isEnabled() || ! hasRange() || e.mods.isAnyMouseButtonDown()
        || juce::Desktop::getInstance().getNumDraggingMouseSources() > 0)
        return;
    closeEditor (true);
    if (m_pListener != nullptr)
        m_pListener->textEditExit();
    // Steps from the stored value, not from typed text; setValue keeps the result in range.
    setValue (wheel.deltaY < 0 ? m_dValue - m_dInterval : m_dValue + m_dInterval, true);
}
