/*
 * Ties a framework slider to the tooltip mix-in, so that enabling, wheel turns and key changes
 * also steer the tip.
 */
#include "ui/toolkit/CRFValueControl.h"

CRFValueControl::CRFValueControl (const juce::String& name) : juce::Slider (name)
{
    setWantsKeyboardFocus (true);
}

CRFValueControl::~CRFValueControl() = default;

void CRFValueControl::setEnabled (bool enabled)
{
    juce::Slider::setEnabled (enabled);
    SetTooltipVisible (enabled);
}

void CRFValueControl::SetHint (const juce::String& hint)
{
    m_sHint = TranslateLinefeed (hint);
    // Runs setTooltip even with nothing to show, so that an override gets the chance to work the
    // new hint in.
    if (getTooltip().isEmpty())
        setTooltip ({});
}

void CRFValueControl::SetMouseDragSensitivity (int pixels)
{
    m_iDragSensitivity = pixels;
    setMouseDragSensitivity (pixels);
}

juce::String CRFValueControl::getTextFromValue (double value)
{
    // The framework has already added any suffix, so that is cut first: with 3 dropped characters,
    // "12.00" becomes "12".
    return juce::Slider::getTextFromValue (value).dropLastCharacters (m_iDroppedCharacters);
}

void CRFValueControl::valueChanged()
{
    repaint();
}

void CRFValueControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);
    ShowTooltipForciblyIfInterval (true);
}

void CRFValueControl::ShowTipAfterKey()
{
    if (! isMouseOver (true))
        ShowTooltipForciblyIfNotUnuderMouseComp (kForcedTipTicks);
}
