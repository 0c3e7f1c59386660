#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The darkening sheet behind temporary views; it takes the clicks so nothing behind it reacts.
// Message thread only.
class TransparentBlackSheet : public juce::Component
{
public:
    TransparentBlackSheet() { setSize (1, 1); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black.withAlpha (0.55f)); }
};
