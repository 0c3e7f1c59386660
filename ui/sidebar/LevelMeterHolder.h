#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/sidebar/SegmentedLevelMeter.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <atomic>

namespace Riffolo
{
// One meter group of the header: a label picture, the level knob and the meters over their well,
// reading the mixer's peaks every 100 ms.
//
// Threads: message thread, except OnRFAudioPlayerManagerSongChanged (the song player's thread),
// which only sets the reset flag for the next tick.
class LevelMeterHolderBase : public juce::Component,
                             public CRFAudioPlayerManagerListener,
                             public GuiManagerListener
{
public:
    static constexpr int kHeight = 40;
    static constexpr int kNumSegments = 36;
    static constexpr int kKnobFrames = 101;

    explicit LevelMeterHolderBase (CRFEffectManager* effects = nullptr);
    ~LevelMeterHolderBase() override;

    void initialize();
    void refresh();
    void paint (juce::Graphics&) override;
    void resized() override;

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { m_bResetPending = true; }
    void knobModeChanged() override;
    void guiIdle100() override;

    virtual juce::String getLabelText() = 0;
    virtual juce::Array<double> getValues() = 0;
    virtual int getNumMeters() = 0;
    virtual juce::String getImageLabelName() = 0;
    // The mixer channel whose volume the knob sets.
    virtual int getMixerChannel() = 0;

    SegmentedLevelMeter* getMeter (int i) const { return m_apMeters[i]; }

protected:
    CRFEffectManager& effects() const noexcept { return *m_pEffectManager; }
    // The mixer's peak amplitudes of the channel, left then right.
    juce::Array<double> readMeters (int channel);

private:
    void showKnob();

    juce::OwnedArray<SegmentedLevelMeter> m_apMeters;
    std::unique_ptr<CRFKnob> m_pKnob;
    std::unique_ptr<ParameterAttachment> m_pLevel;
    juce::Image m_imgBack;
    juce::Image m_imgLabel;
    std::atomic<bool> m_bResetPending { false };
    CRFEffectManager* m_pEffectManager;
    ScopedGuiManagerRegistration m_registration;
    ListenerRegistrations m_listening;

    friend struct LevelMeterHolderBaseTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeterHolderBase)
};

class LevelMeterHolderGuitar : public LevelMeterHolderBase
{
public:
    using LevelMeterHolderBase::LevelMeterHolderBase;
    juce::String getLabelText() override { return "Guitar"; }
    juce::Array<double> getValues() override { return readMeters (CRFEffectManager::kMixerGuitar); }
    int getNumMeters() override { return 2; }
    juce::String getImageLabelName() override { return "LabelGuitar"; }
    int getMixerChannel() override { return CRFEffectManager::kMixerGuitar; }
};

class LevelMeterHolderMaster : public LevelMeterHolderBase
{
public:
    using LevelMeterHolderBase::LevelMeterHolderBase;
    juce::String getLabelText() override { return "Master Out"; }
    juce::Array<double> getValues() override { return readMeters (CRFEffectManager::kMixerMaster); }
    int getNumMeters() override { return 2; }
    juce::String getImageLabelName() override { return "LabelMaster"; }
    int getMixerChannel() override { return CRFEffectManager::kMixerMaster; }
};

// The slider style of the user's knob mode.
int KnobModeStyle();
} // namespace Riffolo
