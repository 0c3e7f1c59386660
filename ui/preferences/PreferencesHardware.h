#pragma once

#include "effects/extraction/CDWFXEchoVst.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/preferences/AudioDeviceSelector.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFToggleButton.h"

#include <memory>

class CRFAudioDeviceManager;

// The Hardware tab on the framework's device path: the device selector over the microphone's
// level, echo and mute controls. Every device change is stored with the device state at once.
// Message thread only.
class PreferencesHardware : public juce::Component,
                            public juce::ChangeListener,
                            public AudioDeviceSelectorListener
{
public:
    // Controls of the microphone channel: the five-channel mixer's vocal echo channel (passed as the
    // module too) with its level and mute, and the vocal echo's mix.
    static constexpr int kMixerChain = CRFEffectManager::kUnit5chMixer;
    static constexpr int kMicRow = CRFEffectManager::kMixerVocalEcho;
    static constexpr int kMicLevelParam = CRFEffectManager::MixerParam (kMicRow, CMixerVstBase::kVolume);
    static constexpr int kMicMuteParam = CRFEffectManager::MixerParam (kMicRow, CMixerVstBase::kMute);
    static constexpr int kEchoChain = CRFEffectManager::kUnitVocalEcho;
    static constexpr int kEchoParam = CDWFXEchoVst::kMix;
    static constexpr int kKnobFrames = 101;

    PreferencesHardware();
    ~PreferencesHardware() override;

    void initialize();
    void update();
    // The preferences view, which lays the tabs out again when this pane's height changes.
    void setParent (juce::Component* parent) noexcept { m_pParent = parent; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void audioDeviceSelectorSizeChanged (AudioDeviceSelector* selector) override;

private:
    friend struct PreferencesHardwareTestAccess;

    int selectorHeight() const;

    CRFAudioDeviceManager* m_pAudioDeviceManager;
    CRFEffectManager* m_pEffectManager;
    juce::AudioDeviceManager* m_pDeviceManager = nullptr;
    juce::Component* m_pParent = nullptr;

    std::unique_ptr<AudioDeviceSelector> m_pSelector;
    std::unique_ptr<CRFKnob> m_pMicLevel, m_pEcho;
    std::unique_ptr<CRFToggleButton> m_pMicToggle;
    std::unique_ptr<CRFLabel> m_pMicLevelLabel, m_pEchoLabel;
    std::unique_ptr<Riffolo::ParameterAttachment> m_pMicLevelParam, m_pEchoParam, m_pMicMuteParam;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesHardware)
};
