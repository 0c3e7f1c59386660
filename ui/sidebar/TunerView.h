#pragma once

#include "audio/tuner/CRFTunerManagerListener.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/sidebar/SidebarLayout.h"
#include "ui/sidebar/SidebarTemplateView.h"
#include "ui/toolkit/CRFImageComponents.h"
#include "ui/core/DragValueEditLabel.h"
#include "ui/toolkit/ListenerRegistrations.h"

class CRFTunerManager;

// The chromatic tuner at the top of the sidebar: eleven meter segments that light one at a time
// for the deviation in cents, the note letter with its sharp sign, the reference pitch with its
// step buttons, and the power button that bypasses the tuner.
//
// Threads: message thread only (the tuner manager reports from its timer on the message thread).
class TunerView : public SidebarTemplateView,
                  public juce::Label::Listener,
                  public DragValueEditLabelListener,
                  public CRFTunerManagerListener,
                  public juce::ComponentListener
{
public:
    static constexpr int kNumSegments = SidebarLayout::Tuner::kNumSegments;
    static constexpr int kUnit = CRFEffectManager::kUnitTuner;
    static constexpr int kFadeInMs = 500;
    static constexpr int kFadeOutMs = 1000;
    static constexpr int kLightFadeMs = 10000;
    // Where the note letter and its sharp sign are drawn.
    static const juce::Rectangle<int> kNoteArea;

    using SegmentInfo = SidebarLayout::Tuner::Segment;
    static constexpr const SegmentInfo* tunerInfo = SidebarLayout::Tuner::kSegments;

    // What the view shows of the tuner manager.
    struct Reading
    {
        bool detecting = false;
        int note = -1;
        float cent = 0.0f;
    };

    // The note letter's row in the strip (C, D, E, F, G, A, B) and whether the sharp sign shows.
    static int NoteRow (int note) noexcept;
    static bool IsSharp (int note) noexcept;

    explicit TunerView (CRFTunerManager* tuner = nullptr, CRFEffectManager* effects = nullptr);
    ~TunerView() override;

    void customize() override;
    void update() override;
    void powerButtonClicked (juce::Button*) override;
    void updatePowerButton() override;
    int getDefaultHeight() override { return SidebarLayout::kTunerHeight; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;

    void OnRFTunerDetectionStarted (CRFTunerManager*) override;
    void OnRFTunerDetectionStopped (CRFTunerManager*) override;
    void OnRFTunerNoteChanged (CRFTunerManager*, int, int) override;
    void OnRFTunerCentChanged (CRFTunerManager*, float, float) override;
    void componentVisibilityChanged (juce::Component&) override;

    // The meter rule: light the segment for the current reading, fade the others out.
    void updateMeters();

protected:
    // The tuner manager's state; tests stand in their own readings.
    virtual Reading readTuner() const;

private:
    void setCalibration (double hz);

    juce::OwnedArray<juce::ImageComponent> m_apSegments;
    juce::Image m_imgCover;
    juce::Image m_imgNote;
    juce::Image m_imgSharp;
    juce::Image m_imgLight;
    std::unique_ptr<DragValueEditLabel> m_pPitchField;
    std::unique_ptr<CRFTextButton> m_pUpButton;
    std::unique_ptr<CRFTextButton> m_pDownButton;
    std::unique_ptr<CRFGeneralImageComponent> m_pMeterLight;
    CRFTunerManager* m_pTunerManager;
    Riffolo::ParameterHandle m_calibration;
    std::unique_ptr<Riffolo::ParameterAttachment> m_pPitch;
    int m_iLitSegment = -1;
    ListenerRegistrations m_listening;

    friend struct TunerViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerView)
};
