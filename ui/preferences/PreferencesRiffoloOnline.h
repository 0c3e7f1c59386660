#pragma once

#include <juce_gui_basics/juce_gui_basics.h>


class PreferencesRiffoloOnline : public juce::Component
{
public:
    PreferencesRiffoloOnline() { setName ("PreferencesRiffoloOnline"); setSize (620, 200); }
};

