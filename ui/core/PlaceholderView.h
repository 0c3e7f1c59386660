#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Stands where a view of a later issue goes: a framed area that names what it stands for, at the
// size the real view will have. Message thread only.
class PlaceholderView : public juce::Component
{
public:
    PlaceholderView (const juce::String& componentName, const juce::String& caption, int width, int height);

    void paint (juce::Graphics& g) override;

private:
    juce::String m_sCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderView)
};
} // namespace Riffolo
