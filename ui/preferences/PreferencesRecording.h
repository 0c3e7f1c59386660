#pragma once

#include <juce_gui_basics/juce_gui_basics.h>


class PreferencesRecording : public juce::Component
{
public:
    PreferencesRecording() { setName ("PreferencesRecording"); setSize (620, 200); }
};

