#pragma once

#include "app/CommandManagerListener.h"
#include "app/TaskFirer.h"
#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "engine/CRFEffectListener.h"
#include "library/CRFLibraryListener.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

class CRFEffectManager;
class CRFLibraryManager;
class CRFAudioPlayerManager;

namespace Riffolo
{
class PlaybackTime;

// The transport bar along the bottom of the player: the transport buttons in the middle, the time
// display and the part-extraction and automatic-change switches on the left, the waveform zoom on
// the right. A click fires the button's id as a workflow event, then performs its menu command
// by name, so buttons, menu and shortcuts share one implementation. Its update also refreshes the
// command states and the menu bar.
//
// Threads: listener events only post a refresh; everything else on the message thread.
class FooterView : public TemplateView,
                   public juce::Button::Listener,
                   public juce::Slider::Listener,
                   public CRFAudioPlayerManagerListener,
                   public CRFEffectListener,
                   public CRFLibraryListener,
                   public GuiManagerListener,
                   public CommandManagerListener,
                   public TaskFirer
{
public:
    static constexpr float kDisabledOpacity = 0.4f;
    static constexpr int kRepeatDelayMs = 300;

    FooterView();
    ~FooterView() override;

    void update() override;
    void customize() override;
    void paintChildren (juce::Graphics&) override;
    void resized() override;
    juce::String getBackgroundName() override { return "BackgroundFooter"; }
    int getDefaultWidth() override;
    int getDefaultHeight() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { refresh (true); }
    void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int) override { refresh (true); }
    void OnRFAudioPlayerAutoChangeModeChanged (CRFAudioPlayerManager*, bool) override { refresh (true); }
    void songStopped (CRFAudioPlayerManager*) override { refresh (true); }
    // Recording status and the take preview arrive as workflow state changes.
    void previewStatusChanged();
    void OnRFEffectVuskPassed (CRFEffectManager*) override { refresh (true); }
    void OnRFEffectVuskBypassed (CRFEffectManager*) override { refresh (true); }
    void OnRFLibrarySelectedLibraryChanged (CRFLibraryManager*) override { refresh (true); }
    void thumbnailZoomChanged() override { refresh (true); }
    void previewControllerViewChanged() override { previewStatusChanged(); }
    void menuBarChanged() override { refresh (true); }
    void guiIdle200() override;

    CRFTextButton* getButton (const juce::String& componentId) const;
    // The command a button performs, by its component id; empty for none.
    static juce::String commandFor (const juce::String& componentId);

private:
    CRFEffectManager* m_pEffects = nullptr;
    CRFLibraryManager* m_pLibrary = nullptr;
    CRFAudioPlayerManager* m_pPlayer = nullptr;

    std::unique_ptr<PlaybackTime> m_pTime;
    std::unique_ptr<CRFTextButton> m_pPlayPause, m_pRewind, m_pQuickRewind, m_pForward, m_pRecord, m_pStop;
    std::unique_ptr<CRFSlider> m_pZoom;
    std::unique_ptr<CRFTextButton> m_pPsr, m_pAutoChange;
    juce::Image m_imgZoomBack, m_imgSeparator;
    bool m_bCounting = false;
    ListenerRegistrations m_listening;

    friend struct FooterViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterView)
};
} // namespace Riffolo
