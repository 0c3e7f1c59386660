#pragma once

#include "engine/CRFAudioDeviceListener.h"
#include "ui/preferences/RFLookAndFeelPrefs.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <atomic>
#include <memory>

class CRFAudioDeviceManager;
class CRFPedalSettingsPane;

// The expression pedal's calibration in four steps: an introduction, the pedal held at its maximum,
// then at its minimum, and the result. Readings arrive on the interface's or the MIDI thread and
// are only stored (each with its own "recorded" flag); the message thread reads them. A pair is
// handed to the audio device manager only when both ends were recorded and lie further apart than
// twice the margin, which each end then moves inward by. Message thread only, except the readings.
class CRFPedalCalibrationPane : public juce::Component,
                                public GuiManagerListener,
                                public CRFAudioDeviceListener,
                                public juce::Button::Listener
{
public:
    static constexpr int kMargin = 5;
    static constexpr int kNumSteps = 4;
    static const char* const sm_asImageStepNames[kNumSteps];

    CRFPedalCalibrationPane();
    ~CRFPedalCalibrationPane() override;

    virtual void initialize (const juce::Uuid& id);
    virtual void uninitialize();

    void SetOwner (CRFPedalSettingsPane* owner) noexcept { m_pOwner = owner; }
    void SetStep (int step);
    // True when the step-3 result was handed over.
    bool IsCalibrationValid() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void OnRFGuiRefresh (int) override { RefreshStep(); }
    void OnRFAudioDeviceExPedalChanged (CRFAudioDeviceManager*, int calibratedValue, unsigned int rawValue) override;
    void buttonClicked (juce::Button* button) override;
    bool keyPressed (const juce::KeyPress& key) override;

    CRFLabel& GetNote() noexcept { return *m_pNote; }
    CRFTextButton& GetNextButton() noexcept { return *m_pNextOK; }
    CRFTextButton& GetCloseButton() noexcept { return *m_pClose; }

private:
    friend struct CRFPedalCalibrationPaneTestAccess;

    void RefreshStep();
    void ResetReadings();
    void Close();

    CRFAudioDeviceManager* m_pAudioDeviceManager;
    CRFPedalSettingsPane* m_pOwner = nullptr;
    juce::Image m_imgBackground;
    juce::Image m_aimgSteps[kNumSteps];
    int m_iStep = 0;
    std::atomic<int> m_iMinimum { 255 }, m_iMaximum { 0 };
    std::atomic<bool> m_bMinimumRecorded { false }, m_bMaximumRecorded { false };
    bool m_bListening = false, m_bInitialized = false;
    // Its light buttons keep their own body over any window.
    RFLookAndFeelPrefs m_LookAndFeel;
    std::unique_ptr<CRFLabel> m_pNote;
    std::unique_ptr<CRFTextButton> m_pNextOK, m_pCancelRedo, m_pClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFPedalCalibrationPane)
};
