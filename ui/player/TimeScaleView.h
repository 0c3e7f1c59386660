#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/ScaledPaintCache.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <atomic>
#include <tuple>

namespace Riffolo
{
// The ruler above the waveform: a tick per whole second where there is room, and time labels.
//
// Threads: song changes and stops may come from the player thread and only post.
class TimeScaleView : public TemplateView, public CRFAudioPlayerManagerListener, public GuiManagerListener
{
public:
    enum class Tick { none, shortTick, longTick };
    enum class Label { none, weak, strong };
    struct Mark
    {
        Tick tick = Tick::none;
        Label label = Label::none;
    };

    TimeScaleView();
    ~TimeScaleView() override;

    // What second i gets on a window of N whole seconds and a span of D seconds.
    static Mark MarkFor (int i, int n, double span) noexcept;
    // The ticks and labels of the window start..end over a ruler of the given size.
    static void PaintRuler (juce::Graphics& g, double start, double end, int width, int height);

    void resized() override {}
    void update() override {}
    // Background and ruler come from a cache kept for the window shown.
    void paint (juce::Graphics&) override;
    void customize() override;
    void paintChildren (juce::Graphics&) override;
    int getDefaultWidth() override;
    int getDefaultHeight() override;
    juce::String getBackgroundName() override { return "BackgroundTimeScale"; }

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    void songStopped (CRFAudioPlayerManager*) override { refresh (true); }
    void thumbnailZoomChanged() override { refresh (false); }
    void thumbnailStartTimeChanged() override { refresh (false); }

private:
    CRFAudioPlayerManager* m_pPlayer = nullptr;
    std::atomic<bool> m_bSongLoaded { false };
    ScaledPaintCache<std::tuple<double, double, bool>> m_cache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeScaleView)
};
} // namespace Riffolo
