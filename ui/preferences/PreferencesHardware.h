#pragma once

#include "ui/preferences/AudioDeviceSelector.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFToggleButton.h"

#include <memory>

class CRFAudioDeviceManager;
class CRFEffectManager;

// The Hardware tab on the framework's device path: the device selector over the microphone's
// level, echo and mute controls. Every device change is stored with the device state at once.
// Message thread only.
class PreferencesHardware : public juce::Component,
                            public juce::ChangeListener,
                            public juce::Button::Listener,
                            public juce::Slider::Listener,
                            public AudioDeviceSelectorListener
{
public:
    // Controls of the microphone channel: five-channel mixer (8) channel 2 level and mute, vocal echo (5).
    static constexpr int kMixerChain = 8;
    static constexpr int kMicLevelParam = 4;
    static constexpr int kMicMuteParam = 6;
    static constexpr int kMicRow = 1;
    static constexpr int kEchoChain = 5;
    static constexpr int kEchoParam = 0;
    static constexpr int kKnobFrames = 101;

    PreferencesHardware();
    ~PreferencesHardware() override;

    void initialize();
    void update();
    // The preferences view, which lays the tabs out again when this pane's height changes.
    void setParent (juce::Component* parent) noexcept { m_pParent = parent; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void audioDeviceSelectorSizeChanged (AudioDeviceSelector* selector) override;

    AudioDeviceSelector* GetSelector() const noexcept { return m_pSelector.get(); }
    CRFKnob& GetMicLevelKnob() noexcept { return *m_pMicLevel; }
    CRFKnob& GetEchoKnob() noexcept { return *m_pEcho; }
    CRFToggleButton& GetMicToggle() noexcept { return *m_pMicToggle; }

private:
    int selectorHeight() const;

    CRFAudioDeviceManager* m_pAudioDeviceManager;
    CRFEffectManager* m_pEffectManager;
    juce::AudioDeviceManager* m_pDeviceManager = nullptr;
    juce::Component* m_pParent = nullptr;

    std::unique_ptr<AudioDeviceSelector> m_pSelector;
    std::unique_ptr<CRFKnob> m_pMicLevel, m_pEcho;
    std::unique_ptr<CRFToggleButton> m_pMicToggle;
    std::unique_ptr<CRFLabel> m_pMicLevelLabel, m_pEchoLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesHardware)
};
