#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/ScaledPaintCache.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <atomic>
#include <tuple>
#include <vector>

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
    // A time label where it is drawn: its left edge and its text.
    struct LabelPlace
    {
        int x = 0;
        juce::String text;
        bool strong = false;
    };
    // The labels of the window start..end over a ruler of the given width: each just right of its
    // tick but never left of labelStart, and left out where it would come within kLabelEndGap of the
    // ruler's end or closer than kLabelSpacing to the label before it.
    static std::vector<LabelPlace> PlaceLabels (double start, double end, int width, int labelStart, const juce::Font&);
    // The ticks and labels of the window start..end over a ruler of the given size.
    static void PaintRuler (juce::Graphics& g, double start, double end, int width, int height, int labelStart = 0);
    // The ruler's font.
    static juce::Font LabelFont();
    static constexpr int kLabelSpacing = 6;
    static constexpr int kLabelEndGap = 2;

    // The leftmost x a label may start at: right of the play head while that rests at the window's start.
    void setLabelStart (int x);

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
    int m_iLabelStart = 0;
    ScaledPaintCache<std::tuple<double, double, bool>> m_cache;
    ListenerRegistrations m_listening;

    friend struct TimeScaleViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeScaleView)
};
} // namespace Riffolo
