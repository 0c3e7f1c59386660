#pragma once

#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the knob and the slider share: a tooltip that starts with the control's hint, a tip that
// shows while the wheel turns it and for a while after keys change it with the mouse elsewhere,
// value texts with characters dropped from their end, and a focus colour.
//
// Threads: message thread only.
class CRFValueControl : public juce::Slider, public TooltipCustomizer
{
public:
    static constexpr int kForcedTipTicks = 100;

    explicit CRFValueControl (const juce::String& name);
    ~CRFValueControl() override;

    virtual void setEnabled (bool enabled);
    juce::Component* GetComponentForTooltip() override { return this; }

    void SetHint (const juce::String& hint);
    void SetMouseDragSensitivity (int pixels);

    juce::String getTextFromValue (double value) override;
    void valueChanged() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    double m_dKeyStepFactor = 10.0;
    int m_iDroppedCharacters = 0;
    juce::Colour m_cFocusColour { Riffolo::FocusRingColour };

protected:
    // After a key changed the value: with the mouse elsewhere the tip shows for a while.
    void ShowTipAfterKey();

    juce::String m_sHint;
    int m_iDragSensitivity = 250;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFValueControl)
};
