#pragma once

#include "ui/toolkit/CRFValueControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary control drawn from a vertical filmstrip (101 frames for the effect knobs), with key
// steps, a ten times finer drag while Shift is held and a focus highlight. Without a strip the
// look-and-feel draws it. Its tooltip normally carries the value text set by its view: shown at
// once while dragging or wheeling, and forced for 100 ticks when keys change it while the mouse is
// elsewhere.
//
// Threads: message thread only.
class CRFKnob : public CRFValueControl
{
public:
    CRFKnob (const juce::String& name = {}, const juce::Image& filmstrip = {}, int frames = 0);
    ~CRFKnob() override;

    void SetImage (const juce::Image& filmstrip, int frames);
    // No notification when sendUpdate is false; else a synchronous or an asynchronous one. A value
    // that is not finite is ignored.
    virtual void setValue (double value, bool sendUpdate, bool synchronous);
    void setTooltip (const juce::String& text) override;

    // The frame the current value shows.
    int GetFrameIndex() const;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void PaintFocusOnBackground (juce::Graphics&);
    void PaintFocusOnTop (juce::Graphics&);

    float m_fFocusAlpha = 0.35f;
    juce::Rectangle<int> m_rFocusAdjustment; // added to the frame rectangle (x, y, width, height)
    juce::Point<int> m_ptFramePosition;
    // Read by the look-and-feel's drawing when there is no strip.
    bool m_bCentreOrigin = false;
    bool m_bDragGuide = false;

private:
    friend struct CRFKnobTestAccess;

    juce::Rectangle<int> focusRectangle() const;
    juce::Rectangle<float> focusDisc() const;

    juce::Image m_imgFilmstrip;
    int m_iFrames = 0;
    bool m_bFineDrag = false;
    juce::Point<int> m_ptFineDragStart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFKnob)
};
