#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// A button drawn from one frame of a vertical image strip per state (normal, mouse over, pressed,
// disabled, toggled on). Message thread only.
class SimpleImageButton : public juce::Button
{
public:
    SimpleImageButton (const juce::String& name, const juce::Image& strip, int frames, int overFrame, int downFrame,
                       int disabledFrame, int onFrame, float disabledOpacity);

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

private:
    juce::Image m_imgStrip;
    int m_iFrameHeight = 0;
    int m_iOverOffset = 0, m_iDownOffset = 0, m_iDisabledOffset = 0, m_iOnOffset = 0;
    float m_fDisabledOpacity = 1.0f;

    // The strip offset painted for the given state.
    int getFrameOffset (bool isMouseOver, bool isButtonDown) const;

    friend struct SimpleImageButtonTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleImageButton)
};
} // namespace Riffolo
