#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The translucent black overlay the main pane fades in over its content while one of its overlay
// panes is shown; it swallows every key, mouse and wheel event. Message thread only.
class TransparentBlackSheet : public juce::Component
{
public:
    TransparentBlackSheet()
    {
        setName ("RFListShadowPane");
        setSize (1, 1);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black.withAlpha (0.3f)); }
    bool keyPressed (const juce::KeyPress&) override { return true; }

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    // Not passed on to the parent, so nothing beneath scrolls.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
};
