#pragma once

#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFSlider.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The Hardware tab on the interface's own driver: one response slider over the driver's buffer
// sizes, faster at the left. The sizes come as ranges [start, end); the slider's positions run
// through all of them in order. Not reachable on this platform (the framework path is always
// chosen) but kept working against the interface's simulation. Message thread only.
class PreferencesHardwareZevuvo : public juce::Component, public juce::Slider::Listener, public juce::ComboBox::Listener
{
public:
    using Ranges = std::vector<std::pair<int, int>>;

    PreferencesHardwareZevuvo();
    ~PreferencesHardwareZevuvo() override;

    void init();
    void refresh();
    void resized() override;
    void paint (juce::Graphics& g) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void responseSliderValueChanged (juce::Slider* slider);

    // The buffer size at a slider position (0 for no ranges; past the end, the last size).
    static int SizeAtPosition (const Ranges& ranges, int position);
    static int TotalPositions (const Ranges& ranges);

    // Where the sizes come from and where a chosen one goes; the audio device manager by default.
    std::function<Ranges()> m_fnGetRanges;
    std::function<void (int)> m_fnSetBufferSize;

    CRFSlider& GetSlider() noexcept { return *m_pSlider; }

private:
    std::unique_ptr<CRFSlider> m_pSlider;
    std::unique_ptr<CRFLabel> m_pTitle, m_pFaster, m_pSlower;
    std::vector<juce::Component*> m_children;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesHardwareZevuvo)
};
