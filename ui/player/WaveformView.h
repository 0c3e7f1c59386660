#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/player/Thumbnail.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <atomic>

class CRFLibraryManager;

namespace Riffolo
{
class TimelineView;

// The waveform of the timeline: loads the song's file into the thumbnail, paints the A-B loop over
// it and turns mouse gestures into loop editing (horizontal drags), zooming (vertical drags) and
// seeking (clicks; Shift-clicks move the nearer loop edge).
//
// Threads: song changes and stops may come from the player thread: they set an atomic flag and
// post; everything else on the message thread.
class WaveformView : public TemplateView, public CRFAudioPlayerManagerListener, public GuiManagerListener
{
public:
    enum { kLoadSong = 1, kSongStopped = 2, kWelcomeChanged = 3 };
    enum class Gesture { undecided, horizontal, vertical };
    enum class Target { none, newLoop, loopStart, loopEnd };
    static constexpr double kZoomStep = 0.04;

    WaveformView();
    ~WaveformView() override;

    Thumbnail& getThumbnail() noexcept { return *m_pThumbnail; }

    // Grab tolerance around a loop edge, in seconds, for a zoom factor.
    static double GrabTolerance (double zoom) noexcept;
    double timeAt (double x) const;
    int pixelOf (double t) const;

    void update() override;
    void customize() override;
    void commandMessageReceived (int number) override;
    juce::String getBackgroundName() override { return "BackgroundWaveform"; }

    void resized() override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // The thumbnail scrolls itself; nothing goes further up.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    void OnRFAudioPlayerRepeatModeChanged (CRFAudioPlayerManager*, int) override { refresh (true); }
    void songStopped (CRFAudioPlayerManager*) override { postCommandMessage (kSongStopped); }
    void welcomeViewChanged() override { postCommandMessage (kWelcomeChanged); }
    void thumbnailZoomChanged() override;
    void thumbnailStartTimeChanged() override;
    void previewControllerViewChanged() override;

private:
    TimelineView* findTimeline() const;
    void refreshTimeline();
    void setCursor (const juce::MouseCursor::StandardCursorType type);
    bool isNear (double t, double edge) const;
    void setLoopStart();
    void storeMouseStatus (const juce::MouseEvent&);
    void paintLoopRegion (juce::Graphics&);
    void resetGesture();
    bool isPreviewing() const;

    CRFAudioPlayerManager* m_pPlayer = nullptr;
    CRFLibraryManager* m_pLibrary = nullptr;
    std::unique_ptr<Thumbnail> m_pThumbnail;
    std::atomic<bool> m_bSongLoaded { false };

    bool m_bDragging = false;
    bool m_bLoopStartPending = true;
    Gesture m_eGesture = Gesture::undecided;
    Target m_eTarget = Target::none;
    bool m_bAbandoned = false;
    bool m_bFirstHorizontalMove = false;
    bool m_bAutoScrolling = false;
    juce::Point<int> m_ptAnchor, m_ptCurrent;
    int m_iLastY = 0;
    juce::Array<juce::Point<int>> m_aLastPoints;
    juce::MouseCursor::StandardCursorType m_eCursor = juce::MouseCursor::NormalCursor;
    double m_dLastSpan = 0.0;
    int m_iLastWidth = 0;
    ListenerRegistrations m_listening;

    friend struct WaveformViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformView)
};
} // namespace Riffolo
