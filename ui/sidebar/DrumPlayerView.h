#pragma once

#include "audio/loop/DrumPlayerListener.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/sidebar/SidebarLayout.h"
#include "ui/sidebar/SidebarTemplateView.h"
#include "ui/toolkit/CRFSlider.h"

class DrumPlayer;

// The drum pattern player at the bottom of the sidebar: the power button starts and stops the
// pattern, the pattern button shows it and opens the list, the slider sets the drum level (the
// mixer's fifth channel). The view keeps no state: it shows the drum player after each notice.
//
// Threads: message thread; the drum player's notices only post a refresh.
class DrumPlayerView : public SidebarTemplateView, public DrumPlayerListener
{
public:
    // drums: the player shown (null: the application's, made when missing).
    explicit DrumPlayerView (DrumPlayer* drums = nullptr, CRFEffectManager* effects = nullptr);
    ~DrumPlayerView() override;

    void customize() override;
    void update() override;
    void powerButtonClicked (juce::Button*) override;
    void updatePowerButton() override;
    int getDefaultHeight() override { return SidebarLayout::kDrumPlayerHeight; }

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void stateChanged() override { refresh (true); }

private:
    DrumPlayer* m_pDrumPlayer;
    std::unique_ptr<CRFSlider> m_pLevelSlider;
    std::unique_ptr<Riffolo::ParameterAttachment> m_pLevel;
    std::unique_ptr<CRFTextButton> m_pPatternButton;
    bool m_bListening = false;

    friend struct DrumPlayerViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumPlayerView)
};
