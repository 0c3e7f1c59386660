#pragma once

#include "app/TaskFirer.h"
#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ThumbnailWindow.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <atomic>
#include <tuple>

namespace Riffolo
{
class TimeScaleView;
class WaveformView;

// The play head over the song window: as wide as the window, it draws its picture stretched to its
// height at the play position, kept at the screen's pixel size. A step repaints the strip the head
// leaves and the one it takes; nothing moves, so no step costs a look-up of the window's state or
// a made-up mouse move. Never a mouse target. Message thread only.
class PlayHeadMarker : public juce::Component
{
public:
    PlayHeadMarker();

    void setImage (const juce::Image& image);
    void setHeadX (int x);
    int getHeadX() const noexcept { return m_iHeadX; }
    // Where the picture is drawn, in the marker's coordinates.
    juce::Rectangle<int> getHeadBounds() const noexcept;

    void paint (juce::Graphics&) override;
    bool hitTest (int, int) override { return false; }

private:
    juce::Image m_image;
    int m_iHeadX = 0;
    ScaledPaintCache<std::tuple<const juce::ImagePixelData*, int>> m_cache;
};

// The song window of the player: ruler, waveform and program-change lanes stacked, a play-head
// marker, a position slider along the top and a scroll bar along the bottom. During playback the
// window follows the play position page by page. Without a song it is a drop target for songs,
// folders and Riv Ezas.
//
// Threads: song changes and stops may come from the player thread and only post; the playing
// status may come from any thread and only sets atomic flags; everything else on the message thread.
class TimelineView : public TemplateView,
                     public juce::FileDragAndDropTarget,
                     public juce::Slider::Listener,
                     public juce::ScrollBar::Listener,
                     public CRFAudioPlayerManagerListener,
                     public GuiManagerListener,
                     public TaskFirer,
                     public MouseEventTraveler
{
public:
    enum { kSongChanged = 1, kAboutOrWelcome = 2, kDropWarning = 3 };
    static constexpr double kFollowFrom = 0.95;

    TimelineView();
    ~TimelineView() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void update() override;
    void customize() override;
    void commandMessageReceived (int number) override;
    int getDefaultWidth() override { return getWidth(); }
    int getDefaultHeight() override { return getHeight(); }
    juce::String getBackgroundName() override { return "BackgroundSongInfo"; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void sliderValueChanged (juce::Slider*) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;

    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    void songStopped (CRFAudioPlayerManager*) override { refresh (true); }
    void OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager*, int status) override;
    void aboutViewChanged() override { postCommandMessage (kAboutOrWelcome); }
    void welcomeViewChanged() override { postCommandMessage (kAboutOrWelcome); }
    void thumbnailZoomChanged() override { refresh (true); }
    void thumbnailStartTimeChanged() override { refresh (false); }
    void guiIdle20() override;

    void mouseDownByOthers (const juce::MouseEvent&) override;

    juce::ScrollBar& getScrollBar() noexcept { return m_scrollBar; }
    CRFSlider& getPositionSlider() noexcept { return *m_pSlider; }
    juce::Component& getMarker() noexcept { return m_marker; }
    int getMarkerX() const noexcept { return m_marker.getX() + m_marker.getHeadX(); }
    // The play head's picture, in the timeline's coordinates.
    juce::Rectangle<int> getMarkerBounds() const noexcept { return m_marker.getHeadBounds() + m_marker.getPosition(); }
    WaveformView* getWaveform() const noexcept { return m_pWaveform.get(); }

    // The marker's x for a play position in the window S..E over width W (0 for an empty window).
    static int MarkerX (double p, double s, double e, int w) noexcept;
    // Whether a dropped file is a Riv Eza document (any case).
    static bool IsRivEza (const juce::File& file);
    // The paths of a drop the importer may read: files, folders and links to them; special files go.
    static juce::StringArray ImportablePaths (const juce::StringArray& files);

private:
    bool isSongLoaded (bool countLoading) const;
    bool isMouseDownOnScrollBar() const;
    void songChanged();
    void fadeHint();
    void importDropped (const juce::StringArray& files);
    void importFailed();

    CRFAudioPlayerManager* m_pPlayer = nullptr;
    std::unique_ptr<TimeScaleView> m_pTimeScale;
    std::unique_ptr<WaveformView> m_pWaveform;
    std::unique_ptr<TemplateView> m_pLanes;
    PlayHeadMarker m_marker;
    juce::ImageComponent m_dragIcon;
    juce::Image m_imgDragOff, m_imgDragOn;
    juce::Label m_hint;
    std::unique_ptr<CRFSlider> m_pSlider;
    juce::ScrollBar m_scrollBar { false };
    std::atomic<bool> m_bPlaying { false }, m_bFollowing { false };
    bool m_bImporting = false;
    ListenerRegistrations m_listening;

    friend struct TimelineViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineView)
};
} // namespace Riffolo
