#pragma once

#include "app/CRFAppUi.h"
#include "app/TaskFirer.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"
#include "ui/toolkit/GuiManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Riffolo
{
class MainViewHost;
}

// The view manager: the idle clock of the whole interface (seven ticks of 20, 50, 100, 200, 500,
// 5000 and 100000 ms broadcast to every GuiManagerListener), the holder of the shared view state
// and of the "View" preferences, and the owner of the temporary views over the main pane.
//
// Threads: message thread only, except that views may call their listener's RequireRepaint and
// RequireRefresh from any thread (atomic flags). Each tick's broadcast holds the singleton's class
// lock, which is re-entrant; worker threads never take it.
class GuiManager : public CHVLSingleton<GuiManager>,
                   public CHVLListenerOwner<GuiManagerListener>,
                   public juce::MultiTimer,
                   public Riffolo::TaskFirer
{
public:
    static constexpr int kNumTimers = 7;
    static constexpr int kTimerPeriods[kNumTimers] { 20, 50, 100, 200, 500, 5000, 100000 };

    juce::CriticalSection& ObtainCriticalSection() override { return m_mCritical; }
    void timerCallback (int timerId) override;
    void setDispatcher (Riffolo::TaskDispatcher* dispatcher) override;
    Riffolo::TaskDispatcher* GetDispatcher() const noexcept { return m_pDispatcher; }

    // Display scale, "View" preferences, then the seven timers.
    void initialize();
    // The desktop scale for the first display's user area: h / 768 from 769 pixels of height,
    // limited by width / 1366; 1 otherwise.
    static float ComputeDesktopScale (const juce::Array<juce::Rectangle<int>>& userAreas);
    // The largest scale, at most `scale` (pixels per point), at which a window of `points` with a
    // window-manager frame of `frame` pixels fits the work area of `workArea` pixels.
    static float FitDesktopScale (float scale, juce::Rectangle<int> workArea, juce::Point<int> points, juce::BorderSize<int> frame);

    void LoadViewFromPrefs();
    void SaveViewToPrefs (bool savePrefsFile);

    // --- Shared view state ---
    void setEditor (int editor);
    int getEditor() const noexcept { return m_iEditor; }
    void setCatalogShown (int kind, bool shown);
    bool isCatalogShown() const noexcept { return m_iCatalogShown >= 0; }
    bool isCatalogShown (int module) const noexcept;
    int getCatalogShown() const noexcept { return m_iCatalogShown; }
    void setKnobMode (int mode);
    int getKnobMode (bool asSliderStyle) const;
    void SetTooltipEnabled (bool enabled);
    bool IsTooltipEnabled() const noexcept { return m_bShowHints; }
    void SetTitleBarHeight (int height);
    int PlatformAdjustPosY (int) const noexcept { return 0; }
    int GetIdleInterval() const noexcept { return m_iIdleInterval; }
    int GetItemInfoPage() const noexcept { return m_iItemInfoPage; }
    void SetItemInfoPage (int page) noexcept { m_iItemInfoPage = page; }

    // --- The floating pedal settings pane (arrives with the hardware preferences) ---
    void SetPedalPanePosition (int x, int y);
    // Where a floating pane of `size` opens by a window framed as `window`, inside `area` (points):
    // right of the window, else left of it, else over its right edge below its title and menu bars.
    static juce::Point<int> PlacePaneBeside (juce::Rectangle<int> window, juce::Point<int> size, juce::Rectangle<int> area);
    void GetPedalPanePosition (int& x, int& y) const;
    juce::Component* getPedalSettingsWindow() const noexcept { return m_pPedalSettingsPane.get(); }
    void SetPedalPaneShown (bool shown) noexcept { m_bPedalPaneShown = shown; }
    bool IsPedalPaneShown() const noexcept { return m_bPedalPaneShown; }
    void CheckPedalPaneVisibility();
    // Made once, hidden, on the first 500-ms tick at which the main pane shows.
    void CreatePedalPanePane();
    void HidePanesToShowModalWindow();
    void ShowPanesAfterModalWindow();

    // --- Registries ---
    void SetMainListView (juce::Component* view) noexcept { m_pMainListView = view; }
    juce::Component* GetMainListView() const noexcept { return m_pMainListView; }
    void setThumbnail (juce::Component* thumbnail) noexcept { m_pThumbnail = thumbnail; }
    juce::Component* getThumbnail() const noexcept { return m_pThumbnail; }
    void setSongPositionSlider (juce::Component* slider) noexcept { m_pSongPositionSlider = slider; }
    bool isSongPositionSliderDragging() const;
    // A view that goes before the view manager takes its registrations with it.
    void withdrawThumbnail (juce::Component* thumbnail) noexcept;
    void withdrawSongPositionSlider (juce::Component* slider) noexcept;

    // --- The waveform's song window (GuiManagerThumbnail.cpp): forwarded to the registered
    // thumbnail and announced; without one nothing changes and the getters answer 0 (100 s span).
    void setThumbnailZoomFactor (double factor);
    void setThumbnailStartTime (double seconds);
    void setThumbnailStartEndTime (double start, double end);
    double getThumbnailZoomFactor() const;
    double getThumbnailStartTime() const;
    double getThumbnailEndTime() const;
    double getThumbnailDisplayedTime() const;
    void notifyThumnailSizeChanged();

    // --- Open item information dialogs ---
    // What the view manager asks of an open dialog: to end itself through its owner.
    class ItemInfoPane
    {
    public:
        virtual ~ItemInfoPane() = default;
        virtual void exit() = 0;
    };
    void registerItemInfo (juce::Component* pane);
    // Removes every entry of that pane; announces only when one was there.
    void unregisterItemInfo (juce::Component* pane);
    bool isItemInfoShown() const noexcept { return ! m_apItemInfos.isEmpty(); }
    // Ends every open dialog (hideAllTemporaryViews calls it); announces once when there was one.
    void closeItemInfo();

    // --- Views that hear mouse-downs of other views (the timeline hears the library list's) ---
    void registerEventTraveler (juce::Component* view);
    void withdrawEventTraveler (juce::Component* view) noexcept;
    void mouseEventTraveler (const juce::MouseEvent& e);

    // --- Temporary views over the main pane (GuiManagerTemporaryViews.cpp) ---
    using TemporaryView = CRFAppUi::TemporaryView;
    using ViewMaker = std::function<std::unique_ptr<juce::Component>()>;
    // Where the pane and the views come from; installed by the main window layer (null: none).
    static void SetMainViewHost (Riffolo::MainViewHost* host) noexcept;
    static Riffolo::MainViewHost* GetMainViewHost() noexcept;
    // Opens the view made by make over the main pane (nothing while it is open or there is no pane),
    // after closing the others when hideOthers is set.
    void ShowTemporaryView (TemporaryView view, bool hideOthers, const ViewMaker& make);
    void HideTemporaryView (TemporaryView view);
    bool IsTemporaryViewShown (TemporaryView view) const;
    juce::Component* GetTemporaryView (TemporaryView view) const;

    // The same for each view, made by the main view host.
    void setWelcomeToRiffoloShown (bool show, bool hideOthers);
    void setProgramListShown (bool show, bool hideOthers);
    void setRivEzaListShown (bool show, bool hideOthers);
    void setiTunesListShown (bool show, bool hideOthers);
    void setRippingShown (bool show, bool hideOthers);
    void setAboutShown (bool show, bool hideOthers);
    void setRecordingInputView (bool show, bool hideOthers);
    void setPreviewControlView (bool show, bool hideOthers);
    void setRecordingCountView (bool show);
    void hideAllTemporaryViews (bool unused = false);
    // From the application's shut-down on, closing the welcome view asks nothing more.
    void SetShuttingDown() noexcept { m_bShuttingDown = true; }
    bool isWelcomeToRiffoloShown() const noexcept { return IsTemporaryViewShown (TemporaryView::Welcome); }
    bool isProgramListShown() const noexcept { return IsTemporaryViewShown (TemporaryView::ProgramList); }
    bool isRivEzaListShown() const noexcept { return IsTemporaryViewShown (TemporaryView::RivEzaList); }
    bool isiTunesListShown() const noexcept { return IsTemporaryViewShown (TemporaryView::ITunesList); }
    bool isRippingShown() const noexcept { return IsTemporaryViewShown (TemporaryView::Ripping); }
    bool isAboutShown() const noexcept { return IsTemporaryViewShown (TemporaryView::About); }
    bool isWebBrowserShown() const noexcept { return false; }
    void setMainViewSize (int width, int height);

    // The count-in beat: the song's BPM when it is usable, else the metronome tempo, within 20-400;
    // 120 with the metronome's start switch off.
    static double ChooseCountInTempo (bool metronomeOn, double metronomeTempo, bool songLoaded, bool songFound,
                                      double songTempo);
    static int GetCountInPeriodMs (double tempo);

private:
    void placePedalPane();
    friend class CHVLSingleton<GuiManager>;
    friend struct GuiManagerTestAccess; // tests read the pane sizes and the temporary views
    GuiManager();
    ~GuiManager() override;

    void broadcast (void (GuiManagerListener::*event)());
    template <typename Fn>
    void forEachListener (Fn&& fn);
    void retire (std::unique_ptr<juce::Component> view, int fadeMs);
    void deleteRetiredViews (bool all);
    void showOrHide (TemporaryView view, bool show, bool hideOthers);
    void placeTemporaryView (TemporaryView view, juce::Component& component, juce::Component& pane);
    void startCountInBeat();

    juce::CriticalSection m_mCritical;
    bool m_bShuttingDown = false;
    Riffolo::TaskDispatcher* m_pDispatcher = nullptr;

    std::unique_ptr<juce::XmlElement> m_pViewXml;
    juce::Component* m_pMainListView = nullptr;
    std::unique_ptr<juce::Component> m_pPedalSettingsPane;
    juce::uint32 m_uLastIdleTime = 0;
    int m_iTitleBarHeight = 0;
    int m_iFxPaneHeight = 432;
    int m_iPlayerPaneHeight = 248;
    int m_iPedalPaneX = 0;
    int m_iPedalPaneY = 0;
    int m_iIdleInterval = 20;
    int m_iViewedComponentOnSide = 0;
    bool m_bPlayerZoomEnabled = true;
    bool m_bPedalPaneShown = false;
    bool m_bShowHints = true;
    bool m_bPedalPaneHiddenForModal = false;
    double m_dLibraryRelativeSize = -0.22;
    double m_dMainListRelativeSize = -0.78;
    int m_iEditor = 0;
    juce::Component* m_pThumbnail = nullptr;
    juce::Component* m_pSongPositionSlider = nullptr;
    juce::Array<juce::Component*> m_apEventTravelers;
    juce::Array<juce::Component*> m_apItemInfos;
    int m_iCatalogShown = -1;
    int m_iItemInfoPage = 0;
    juce::Array<juce::Rectangle<int>> m_aDisplayAreas;

    std::map<TemporaryView, std::unique_ptr<juce::Component>> m_aTemporaryViews;
    std::unique_ptr<juce::Component> m_pPreviewController;

    struct RetiredView
    {
        std::unique_ptr<juce::Component> view;
        juce::uint32 deleteAfter;
    };
    std::vector<RetiredView> m_apRetiredViews;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiManager)
};
