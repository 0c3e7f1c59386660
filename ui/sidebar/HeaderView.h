#pragma once

#include "engine/CRFEffectListener.h"
#include "ui/sidebar/LevelMeterHolder.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <atomic>

namespace Riffolo
{
// The strip along the top of the main window: guitar meters and level, guitar pan with its link to
// the part extraction's beam, the two editor switches, the music level, the master meters and level,
// and panic.
//
// Threads: message thread; the part-extraction events arrive on the thread that changed the
// effect manager and only post (the latest direction wins).
class HeaderView : public juce::Component,
                   public juce::Button::Listener,
                   public GuiManagerListener,
                   public CRFEffectListener
{
public:
    static constexpr int kHeight = 40;
    static constexpr int kWidth = 970;

    // The guitar pan (0..127) for a beam direction (-2..2) and beam type.
    static int PanForDirection (double direction, int beamType);

    explicit HeaderView (CRFEffectManager* effects = nullptr);
    ~HeaderView() override;

    void initialize();
    void update();

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void handleCommandMessage (int) override;

    void editorChanged() override { update(); }
    void knobModeChanged() override { update(); }

    void OnRFEffectPSRDirectionChanged (CRFEffectManager*, double direction) override;
    void OnRFEffectPSRCurveChanged (CRFEffectManager*, double) override;
    void OnRFEffectPSRProgramChanged (CRFEffectManager*) override { postCommandMessage (kRefreshMessage); }

    static bool IsPanLinked();

    LevelMeterHolderBase* getGuitarHolder() const noexcept { return m_pGuitarHolder.get(); }
    LevelMeterHolderBase* getMasterHolder() const noexcept { return m_pMasterHolder.get(); }
    CRFTextButton* getExtractionButton() const noexcept { return m_pExtractionButton.get(); }

private:
    enum
    {
        kRefreshMessage = 0,
        kDirectionMessage = 1,
        kCurveMessage = 2
    };

    void applyPanLink (double direction);
    void showKnob (ParameterAttachment& attachment, CRFKnob& knob);

    std::unique_ptr<LevelMeterHolderGuitar> m_pGuitarHolder;
    std::unique_ptr<LevelMeterHolderMaster> m_pMasterHolder;
    std::unique_ptr<CRFTextButton> m_pEffectButton;
    std::unique_ptr<CRFTextButton> m_pExtractionButton;
    std::unique_ptr<CRFKnob> m_pPanKnob;
    std::unique_ptr<CRFKnob> m_pMusicKnob;
    std::unique_ptr<ParameterAttachment> m_pPan;
    std::unique_ptr<ParameterAttachment> m_pMusic;
    std::unique_ptr<CRFTextButton> m_pLinkButton;
    std::unique_ptr<CRFTextButton> m_pPanicButton;
    juce::Image m_imgBackground;
    juce::Image m_imgLabelMusic;
    juce::Image m_imgPan;
    juce::Image m_imgPanLinked;
    CRFEffectManager* m_pEffectManager;
    ParameterHandle m_beamType;
    ParameterHandle m_beamDirection;
    std::atomic<double> m_dPendingDirection { 0.0 };
    ScopedGuiManagerRegistration m_registration;
    bool m_bInitialized = false;
    ListenerRegistrations m_listening;

    friend struct HeaderViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderView)
};
} // namespace Riffolo
