#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/ToolkitHost.h"
#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The push button of the whole application, drawn from an image strip of three columns (normal,
// mouse over, pressed) and one row per state, with its text on top. It may blink between its state
// row and another row on the view manager's 200-ms tick, and shows its hint above its tooltip.
// Without an image its body is the look-and-feel's button background; the text is always its own.
//
// Threads: message thread only.
class CRFTextButton : public juce::TextButton, public TooltipCustomizer, public GuiManagerListener
{
public:
    CRFTextButton (const juce::String& name = {}, const juce::String& text = {});
    ~CRFTextButton() override;

    // A strip of 3 columns × rows; the button takes the size of one cell.
    void SetImage (const juce::Image& strip, int rows);
    const juce::Image& GetImage() const noexcept { return m_imgStrip; }
    void setNumState (int states) noexcept { m_iNumStates = states; }
    void SetState (int state);
    int GetState() const noexcept { return m_iState; }
    void offsetTextPosition (juce::Point<int> offset) noexcept { m_ptTextOffset = offset; }
    void SetJustificationType (const juce::Justification&);
    // Shows `row` in one half of each period, starting now; a row outside the strip stops blinking.
    // A period below 2 never blinks.
    void SetBlink (int row, int period);
    // The row the next paint shows.
    int GetShownRow() const noexcept;

    virtual void setEnabled (bool enabled);
    virtual void SetHint (const juce::String& hint);
    virtual juce::String GetHint() const { return m_sHint; }
    juce::Component* GetComponentForTooltip() override { return this; }
    void guiIdle200() override;

    void setTooltip (const juce::String& text) override;
    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    juce::Colour m_cFocusRingColour { Riffolo::FocusRingColour };
    float m_fFocusRingAlpha = 0.0f;
    float m_fDisabledOpacity = 0.5f;
    juce::Font m_Font { 12.0f, juce::Font::plain };

protected:
    juce::Image m_imgStrip;
    int m_iState = 0;
    int m_iNumStates = 1;

private:
    friend struct CRFTextButtonTestAccess;

    void paintText (juce::Graphics&, bool isButtonDown);

    juce::String m_sHint;
    int m_iJustification = juce::Justification::horizontallyCentred | juce::Justification::top;
    int m_iBlinkRow = -1;
    int m_iBlinkPeriod = 500;
    int m_iBlinkPhase = 0;
    juce::Point<int> m_ptTextOffset;
    ScopedGuiManagerRegistration m_registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFTextButton)
};
