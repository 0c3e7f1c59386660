#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <memory>

class CRFAudioPlayerManager;
class GuiManager;

namespace Riffolo
{
class AutoChangeEffect;
class AutoChangePSR;

// The strip at the bottom of the song timeline that holds the effect lane above the
// part-extraction lane. It draws only its background; the lanes do the rest. Message thread;
// song changes and stops from other threads only post.
class AutoChangeView : public TemplateView, public CRFAudioPlayerManagerListener, public GuiManagerListener
{
public:
    AutoChangeView();
    ~AutoChangeView() override;

    // Lets the song timeline build this strip.
    static void InstallInTimeline();

    void update() override;
    void customize() override;
    int getDefaultWidth() override;
    int getDefaultHeight() override;
    juce::String getBackgroundName() override { return "BackgroundAutoChange"; }
    void resized() override;

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { refresh (true); }
    void songStopped (CRFAudioPlayerManager*) override { refresh (true); }
    void thumbnailZoomChanged() override { refresh (false); }
    void thumbnailStartTimeChanged() override { refresh (false); }
    void guiIdle20() override {}

    AutoChangeEffect* getEffectLane() const noexcept { return m_pEffect.get(); }
    AutoChangePSR* getPSRLane() const noexcept { return m_pPSR.get(); }

    // The lanes' bounds in a strip of width w and height h.
    static juce::Rectangle<int> EffectLaneBounds (int w, int h) { return { 0, h - 54, w, 19 }; }
    static juce::Rectangle<int> PSRLaneBounds (int w, int h) { return { 0, h - 34, w, 19 }; }

private:
    CRFAudioPlayerManager* m_pPlayer = nullptr;
    GuiManager* m_pViews = nullptr;
    std::unique_ptr<AutoChangeEffect> m_pEffect;
    std::unique_ptr<AutoChangePSR> m_pPSR;

    ListenerRegistrations m_listening; // last: the sources let go of this first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoChangeView)
};
} // namespace Riffolo
