#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
class PreferencesGeneral : public juce::Component
{
public:
    PreferencesGeneral() { setName ("PreferencesGeneral"); setSize (620, 200); }
};
} // namespace Riffolo
