#pragma once

#include "app/StateChangeNotifier.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/sidebar/SidebarLayout.h"
#include "ui/sidebar/SidebarTemplateSelector.h"
#include "ui/sidebar/SidebarTemplateView.h"
#include "ui/sidebar/TapTempo.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/core/DragValueEditLabel.h"

#include <utility>

// The beat set selector: "2 / 4" … "8 / 8" while the accent is on, "4", "8", "16" while it is off.
class MetronomeBeatSelector : public SidebarTemplateSelector
{
public:
    explicit MetronomeBeatSelector (CRFEffectManager* effects = nullptr);

    int getSelectedItem() override;
    int getNumItems() override;
    void newItemSelected (int menuId) override;

private:
    juce::Array<NameSet> m_accented;
    juce::Array<NameSet> m_plain;
};

// The click sound: four voices, shown by their faces only.
class MetronomeSoundSelector : public SidebarTemplateSelector
{
public:
    explicit MetronomeSoundSelector (CRFEffectManager* effects = nullptr);

    void customize() override { setLabelVisible (false); }
    int getSelectedItem() override;
    int getNumItems() override { return 4; }
    void newItemSelected (int menuId) override;
};

// The metronome tool: tempo field with step and tap buttons, accent and beat set, level and sound,
// and the power button (the start switch). Every setting is a parameter of the metronome unit.
//
// Threads: message thread; the two effect manager events it hears only post a refresh.
class MetronomeView : public SidebarTemplateView,
                      public juce::Label::Listener,
                      public StateChangeListener
{
public:
    static constexpr int kUnit = CRFEffectManager::kUnitMetronome;
    using BeatSet = std::pair<int, int>;
    static const BeatSet m_beatSets[11];
    static const BeatSet m_beatSets2[3];

    // The entry of the accented table while BEAT is not 0, else of the table without accent;
    // (-1, -1) outside the table.
    static BeatSet getBeatSet (int index, CRFEffectManager* effects = nullptr);
    // Up and down: T ± 0.51 rounded half to even, then clamped.
    static double StepTempo (double tempo, bool up, double minimum, double maximum);

    explicit MetronomeView (CRFEffectManager* effects = nullptr, TapTempo::Clock clock = {});
    ~MetronomeView() override;

    void customize() override;
    void update() override;
    void powerButtonClicked (juce::Button*) override;
    void updatePowerButton() override;
    int getDefaultHeight() override { return SidebarLayout::kMetronomeHeight; }

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;
    void stateChanged() override { update(); }

    void OnRFEffectMetronomeProgramChanged (CRFEffectManager*) override { refresh (true); }
    void OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int param, int, double, double) override;

    MetronomeSoundSelector* getSoundSelector() const noexcept { return m_pSoundSelector.get(); }

private:
    void setParam (int param, double value);
    double param (int p) const;
    void accentClicked();

    std::unique_ptr<DragValueEditLabel> m_pTempoField;
    std::unique_ptr<Riffolo::ParameterAttachment> m_pTempo;
    std::unique_ptr<CRFTextButton> m_pUpButton;
    std::unique_ptr<CRFTextButton> m_pDownButton;
    std::unique_ptr<CRFTextButton> m_pTapButton;
    std::unique_ptr<CRFTextButton> m_pAccentButton;
    std::unique_ptr<CRFSlider> m_pLevelSlider;
    std::unique_ptr<Riffolo::ParameterAttachment> m_pLevel;
    std::unique_ptr<TapTempo> m_pTapTempo;
    std::unique_ptr<MetronomeBeatSelector> m_pBeatSelector;
    std::unique_ptr<MetronomeSoundSelector> m_pSoundSelector;
    TapTempo::Clock m_clock;

    friend struct MetronomeViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetronomeView)
};
