#pragma once

#include "ui/toolkit/CRFValueControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <tuple>

// A linear control drawn from three images: the track behind, the fill up to the value and the
// thumb at the value. Shift drags by velocity; Left and Right may repeat single steps until the
// shown value text changes. With no image at all the look-and-feel draws it. A slider drawn with
// only a thumb repaints just the thumb's old and new places when its value or range moves it.
//
// Threads: message thread only.
class CRFSlider : public CRFValueControl
{
public:
    CRFSlider (const juce::String& name = {}, const juce::Image& thumb = {}, const juce::Image& track = {},
               const juce::Image& fill = {});
    ~CRFSlider() override;

    void SetImage (const juce::Image& thumb, const juce::Image& track, const juce::Image& fill, bool resize);
    // The size of the track image, else the fill image, else the thumb image.
    void SetSizeByImage();

    void setTooltip (const juce::String& text) override;
    const juce::Image& GetThumbImage() const noexcept { return m_imgThumb; }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    int m_iThumbX = 1;
    bool m_bStepUntilTextChanges = false;

    // Where the thumb is drawn at the current value, in the slider's coordinates; empty without one.
    juce::Rectangle<int> getThumbBounds() const;

private:
    friend struct CRFSliderTestAccess;

    class ThumbRepaints;
    void step (double delta);
    void updateThumbRepaints();

    juce::Image m_imgThumb;
    juce::Image m_imgTrack;
    juce::Image m_imgFill;
    bool m_bVelocityMode = false;
    // What the last paint drew, for the thumb-only repaints.
    juce::Rectangle<int> m_rcPaintedThumb;
    std::tuple<bool, int, int> m_paintedLook { false, -1, -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFSlider)
};
