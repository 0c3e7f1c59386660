#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/sidebar/SegmentedLevelMeter.h"
#include "ui/toolkit/CRFKnob.h"

#include <atomic>

class CRFEffectManager;

namespace Riffolo
{
// One meter group of the header: a label picture, the level knob and the meters over their well,
// reading the mixer's peaks every 100 ms.
//
// Threads: message thread, except OnRFAudioPlayerManagerSongChanged (the song player's thread),
// which only sets the reset flag for the next tick.
class LevelMeterHolderBase : public juce::Component,
                             public juce::Slider::Listener,
                             public CRFAudioPlayerManagerListener,
                             public GuiManagerListener
{
public:
    static constexpr int kMixer = 8;
    static constexpr int kHeight = 40;
    static constexpr int kNumSegments = 36;
    static constexpr int kKnobFrames = 101;

    explicit LevelMeterHolderBase (CRFEffectManager* effects = nullptr);
    ~LevelMeterHolderBase() override;

    void initialize();
    void refresh();
    void paint (juce::Graphics&) override;
    void resized() override;

    void sliderValueChanged (juce::Slider*) override;
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { m_bResetPending = true; }
    void knobModeChanged() override;
    void guiIdle100() override;

    virtual juce::String getLabelText() = 0;
    virtual juce::Array<double> getValues() = 0;
    virtual int getNumMeters() = 0;
    virtual juce::String getImageLabelName() = 0;
    virtual int getLevelParamIndex() = 0;

    SegmentedLevelMeter* getMeter (int i) const { return m_apMeters[i]; }
    CRFKnob* getKnob() const noexcept { return m_pKnob.get(); }

protected:
    CRFEffectManager& effects() const noexcept { return *m_pEffectManager; }
    // The mixer's peak amplitudes at the given meter values.
    juce::Array<double> readMeters (std::initializer_list<int> indices);

private:
    void showKnob();

    juce::OwnedArray<SegmentedLevelMeter> m_apMeters;
    std::unique_ptr<CRFKnob> m_pKnob;
    juce::Image m_imgBack;
    juce::Image m_imgLabel;
    std::atomic<bool> m_bResetPending { false };
    CRFEffectManager* m_pEffectManager;
    ScopedGuiManagerRegistration m_registration;
    bool m_bPlayerListening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeterHolderBase)
};

class LevelMeterHolderGuitar : public LevelMeterHolderBase
{
public:
    using LevelMeterHolderBase::LevelMeterHolderBase;
    juce::String getLabelText() override { return "Guitar"; }
    juce::Array<double> getValues() override { return readMeters ({ 0, 1 }); }
    int getNumMeters() override { return 2; }
    juce::String getImageLabelName() override { return "LabelGuitar"; }
    int getLevelParamIndex() override { return 0; }
};

class LevelMeterHolderMaster : public LevelMeterHolderBase
{
public:
    using LevelMeterHolderBase::LevelMeterHolderBase;
    juce::String getLabelText() override { return "Master Out"; }
    juce::Array<double> getValues() override { return readMeters ({ 10, 11 }); }
    int getNumMeters() override { return 2; }
    juce::String getImageLabelName() override { return "LabelMaster"; }
    int getLevelParamIndex() override { return 20; }
};

// The slider style of the user's knob mode.
int KnobModeStyle();
} // namespace Riffolo
