/*
 * Keeps the interface's idle clock, the "View" preferences and the floating pedal settings pane.
 * initialize() sets the desktop scale, loads the preferences and starts the timers; from then on
 * timerCallback() sends each tick to the listeners. Calls that show or hide the pedal pane only
 * set flags, which the 500 ms tick compares with the real window and applies; the same tick
 * deletes views that were closed earlier. The setters store their value before they broadcast, so
 * a listener that asks back gets the new one. SaveViewToPrefs() writes the fields back, at the
 * latest from the destructor.
 */
#include "ui/core/GuiManager.h"
#include "ui/core/MainViewHost.h"

#include "app/Preferences.h"
#include "base/CHVLNumber.h"
#include "ui/toolkit/NativeWindowFrame.h"

#include <cmath>

namespace
{
const char* const kView = "View";

} // namespace

GuiManager::GuiManager() : m_uLastIdleTime (juce::Time::getMillisecondCounter()) {}

GuiManager::~GuiManager()
{
    const juce::ScopedLock lock (sm_mCritical);
    // Saved before anything is torn down; true writes the preferences file as well.
    SaveViewToPrefs (true);
    m_pViewXml.reset();
    m_pPedalSettingsPane.reset();
    for (int id = 0; id < kNumTimers; ++id)
        stopTimer (id);
    m_aTemporaryViews.clear();
    m_pPreviewController.reset();
    // No later tick will come, so views still waiting for their fade to end are deleted now too.
    deleteRetiredViews (true);
}

void GuiManager::setDispatcher (Riffolo::TaskDispatcher* dispatcher)
{
    // The base gets the dispatcher as well as the copy that GetDispatcher() returns, so both hold
    // the same one.
    Riffolo::TaskFirer::setDispatcher (dispatcher);
    m_pDispatcher = dispatcher;
}

float GuiManager::ComputeDesktopScale (const juce::Array<juce::Rectangle<int>>& userAreas)
{
    if (userAreas.isEmpty() || userAreas.getReference (0).getHeight() < 769)
        return 1.0f;
    const auto& area = userAreas.getReference (0);
    // Height decides first: 1920 x 1040 gives 1040 / 768 = 1.354, and 1366 * 1.354 = 1850 fits the
    // width. For 1280 x 1024 the height gives 1.333, which would need 1821 across, so the width
    // decides: 1280 / 1366 = 0.937. The result can therefore be below 1 on a narrow display.
    float scale = (float) area.getHeight() / 768.0f;
    if (1366.0f * scale > (float) area.getWidth())
        scale = (float) area.getWidth() / 1366.0f;
    return scale;
}

float GuiManager::FitDesktopScale (float scale, juce::Rectangle<int> workArea, juce::Point<int> points, juce::BorderSize<int> frame)
{
    // An empty area or size gives no ratio to work with (and would divide by zero), so the scale
    // comes back unchanged.
    if (workArea.isEmpty() || points.x <= 0 || points.y <= 0)
        return scale;
    // One pixel spare each way and the scale rounded down to a thousandth, so neither the window's
    // size nor its place, both rounded to whole pixels, reach past the area.
    const float across = (float) (workArea.getWidth() - frame.getLeftAndRight() - 1) / (float) points.x;
    const float down = (float) (workArea.getHeight() - frame.getTopAndBottom() - 1) / (float) points.y;
    // Example: area 1920 x 1040, window 1366 x 768, frame 30 at the top only. Across is 1919 /
    // 1366 = 1.404, down is 1009 / 768 = 1.3138, so the result is at most 1.313.
    const float fits = std::floor (juce::jmin (across, down) * 1000.0f) / 1000.0f;
    // The lower bound keeps the scale positive even when the frame alone is larger than the area;
    // the window then does not fit.
    return juce::jmax (0.1f, juce::jmin (scale, fits));
}

void GuiManager::initialize()
{
    // The displays report logical pixels, already divided by any scale set before: undo it, so the
    // factor comes from the display itself however often it is computed.
    m_aDisplayAreas.clear();
    // Read before the new factor is set below. With a factor of 1.25, a display 1920 pixels wide
    // reports 1536, and 1536 * 1.25 gives back 1920.
    const float current = juce::Desktop::getInstance().getGlobalScaleFactor();
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        m_aDisplayAreas.add (display.userArea.toFloat().transformedBy (juce::AffineTransform::scale (current)).toNearestInt());
    juce::Desktop::getInstance().setGlobalScaleFactor (ComputeDesktopScale (m_aDisplayAreas));

    // Loaded before the timers start, so the first tick already works with the stored values.
    LoadViewFromPrefs();
    for (int id = 0; id < kNumTimers; ++id)
        startTimer (id, kTimerPeriods[id]);
}

void GuiManager::broadcast (void (GuiManagerListener::*event)())
{
    forEachListener ([event] (GuiManagerListener& listener) { (listener.*event)(); });
}

// The body is visible in this source file alone; code elsewhere announces through broadcast(),
// which is not a template.
template <typename Fn>
void GuiManager::forEachListener (Fn&& fn)
{
    // By index, reading the length anew before each call; a listener that removed itself (or one
    // before it) does not make the walk skip the one after it.
    GuiManagerListener* previous = nullptr;
    // Example with A, B, C: if A removes itself during its call, index 0 holds B, which is not the
    // previous listener, so the index stays and B is called next. If A stays, the index moves on
    // to 1.
    for (int index = 0;;)
    {
        GuiManagerListener* listener = nullptr;
        {
            // Still in place: go on to the next. Removed, or moved up by an earlier removal: the
            // next one now sits at this index.
            const juce::ScopedLock lock (m_mListenerCritical);
            if (previous != nullptr && index < m_apListeners.size() && m_apListeners.getUnchecked (index) == previous)
                ++index;
            if (index >= m_apListeners.size())
                return;
            listener = m_apListeners.getUnchecked (index);
        }
        // Called without the list's lock, so that lock is not held while a listener adds or
        // removes entries. The previous pointer is only compared afterwards, never followed, so a
        // listener may even delete itself here.
        fn (*listener);
        previous = listener;
    }
}

void GuiManager::timerCallback (int timerId)
{
    // Indexed by timer id, so the order must match kTimerPeriods.
    static constexpr void (GuiManagerListener::*ticks[kNumTimers])() {
        &GuiManagerListener::guiIdle20,  &GuiManagerListener::guiIdle50,   &GuiManagerListener::guiIdle100,
        &GuiManagerListener::guiIdle200, &GuiManagerListener::guiIdle500,  &GuiManagerListener::guiIdle5000,
        &GuiManagerListener::guiIdle100000,
    };
    if (timerId < 0 || timerId >= kNumTimers)
        return;

    const juce::ScopedLock lock (sm_mCritical);
    if (timerId == 0)
    {
        const auto now = juce::Time::getMillisecondCounter();
        // Unsigned subtraction stays right when the millisecond counter wraps. It is done before
        // the broadcast, so listeners read this tick's interval.
        m_iIdleInterval = (int) (now - m_uLastIdleTime);
        m_uLastIdleTime = now;
    }
    broadcast (ticks[timerId]);
    if (timerId == 0 && GuiManagerListener::TakeAnyRequest())
        broadcast (&GuiManagerListener::CheckUpdates);
    if (timerId == 4)
    {
        // A pane made here starts hidden, and the check that follows can show it in the same tick
        // if it is already wanted.
        CreatePedalPanePane();
        CheckPedalPaneVisibility();
        deleteRetiredViews (false);
    }
}

// --- "View" preferences ---

void GuiManager::LoadViewFromPrefs()
{
    const juce::ScopedLock lock (sm_mCritical);
    auto* preferences = Preferences::GetInstance();
    const juce::XmlElement* section = nullptr;
    if (preferences != nullptr)
    {
        const juce::ScopedLock storeLock (preferences->ObtainCriticalSection());
        // Copied under the store's lock and read from the copy after the lock is released. If the
        // store has no such section, a copy left by an earlier load or save is read instead.
        if (auto* live = preferences->GetSection (kView, false))
            m_pViewXml = std::make_unique<juce::XmlElement> (*live);
        section = m_pViewXml.get();
    }

    if (section == nullptr)
    {
        m_pViewXml = std::make_unique<juce::XmlElement> (kView);
    }
    else
    {
        // A missing attribute keeps the built-in value rather than reading as 0, so a damaged
        // section cannot shrink the panes to nothing.
        auto readInt = [section] (const char* name, int fallback) { return CHVLNumber::ReadIntAttribute (*section, name, fallback); };
        auto readBool = [section] (const char* name, bool fallback) {
            return section->hasAttribute (name) ? CHVLNumber::ReadIntAttribute (*section, name) != 0 : fallback;
        };
        // A relative size is a proportion: anything beyond one (or no number) takes the built-in value.
        auto readProportion = [section] (const char* name, double fallback) {
            const double value = CHVLNumber::ReadDoubleAttribute (*section, name, fallback);
            // NaN fails this comparison too and so takes the fallback.
            return std::abs (value) <= 1.0 ? value : fallback;
        };
        m_iFxPaneHeight = readInt ("FxPaneHeight", m_iFxPaneHeight);
        m_iPlayerPaneHeight = readInt ("PlayerPaneHeight", m_iPlayerPaneHeight);
        m_bPlayerZoomEnabled = readBool ("PlayerZoomEnabled", m_bPlayerZoomEnabled);
        m_iPedalPaneX = readInt ("PedalSettings_X", m_iPedalPaneX);
        m_iPedalPaneY = readInt ("PedalSettings_Y", m_iPedalPaneY);
        m_iViewedComponentOnSide = readBool ("ViewedComponentOnSide", m_iViewedComponentOnSide != 0) ? 1 : 0;
        m_bShowHints = readBool ("ShowHints", m_bShowHints);
        // These two fall back to fixed numbers, while the values above fall back to what the
        // fields hold now.
        m_dLibraryRelativeSize = readProportion ("LibraryLayoutRelativeSize_Library", -0.22);
        m_dMainListRelativeSize = readProportion ("LibraryLayoutRelativeSize_MainList", -0.78);
    }

    // Two shares near zero would leave neither part any room, so the pair is replaced together.
    // Stored 0 and 0 become -0.22 and -0.78, while 0 and -1 stay, because -1 * 10 is not 0.
    if (CHVLNumber::ToIntClamped (m_dLibraryRelativeSize * 10.0, -10, 10, 0) == 0
        && CHVLNumber::ToIntClamped (m_dMainListRelativeSize * 10.0, -10, 10, 0) == 0)
    {
        m_dLibraryRelativeSize = -0.22;
        m_dMainListRelativeSize = -0.78;
    }
}

void GuiManager::SaveViewToPrefs (bool savePrefsFile)
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_pViewXml == nullptr)
        m_pViewXml = std::make_unique<juce::XmlElement> (kView);
    // Exactly the nine attributes, in their order.
    m_pViewXml->removeAllAttributes();
    m_pViewXml->setAttribute ("FxPaneHeight", m_iFxPaneHeight);
    m_pViewXml->setAttribute ("PlayerPaneHeight", m_iPlayerPaneHeight);
    m_pViewXml->setAttribute ("PlayerZoomEnabled", m_bPlayerZoomEnabled ? 1 : 0);
    m_pViewXml->setAttribute ("PedalSettings_X", m_iPedalPaneX);
    m_pViewXml->setAttribute ("PedalSettings_Y", m_iPedalPaneY);
    m_pViewXml->setAttribute ("ViewedComponentOnSide", m_iViewedComponentOnSide);
    m_pViewXml->setAttribute ("ShowHints", m_bShowHints ? 1 : 0);
    m_pViewXml->setAttribute ("LibraryLayoutRelativeSize_Library", m_dLibraryRelativeSize);
    m_pViewXml->setAttribute ("LibraryLayoutRelativeSize_MainList", m_dMainListRelativeSize);

    if (auto* preferences = Preferences::GetInstance())
    {
        preferences->ReplaceSection (m_pViewXml.get());
        // Without the flag the section is only replaced in the store, and Save() is left to a
        // later call.
        if (savePrefsFile)
            preferences->Save();
    }
}

// --- Shared view state ---

void GuiManager::setEditor (int editor)
{
    m_iEditor = editor;
    broadcast (&GuiManagerListener::editorChanged);
}

void GuiManager::setCatalogShown (int kind, bool shown)
{
    // One kind is held at a time: showing 3 after 1 leaves 3, and hiding leaves -1.
    m_iCatalogShown = shown ? kind : -1;
    forEachListener ([kind, shown] (GuiManagerListener& listener) { listener.catalogChanged (kind, shown); });
}

bool GuiManager::isCatalogShown (int module) const noexcept
{
    // Module and kind numbers differ: module 3 covers kinds 2 to 4, and modules without a case
    // have no catalog. With nothing shown the kind is -1, which matches none of them.
    const int kind = m_iCatalogShown;
    switch (module)
    {
        case 1: return kind == 0;
        case 2: return kind == 1;
        case 3: return kind == 2 || kind == 3 || kind == 4;
        case 6: return kind == 5;
        case 7: return kind == 6;
        case 8: return kind == 7;
        default: return false;
    }
}

void GuiManager::setKnobMode (int mode)
{
    // The mode has no field here; it lives in the preferences, where getKnobMode() reads it again
    // on each call.
    if (auto* preferences = Preferences::GetInstance())
        preferences->SetAttribute ("BasicOperation", "Settings", "KnobMode", mode);
    broadcast (&GuiManagerListener::knobModeChanged);
}

int GuiManager::getKnobMode (bool asSliderStyle) const
{
    auto* preferences = Preferences::GetInstance();
    const int mode = preferences != nullptr ? preferences->GetIntAttribute ("BasicOperation", "Settings", "KnobMode", 0) : 0;
    if (! asSliderStyle)
        return mode;
    if (mode == 0)
        return juce::Slider::RotaryVerticalDrag;
    if (mode == 1)
        return juce::Slider::Rotary;
    // Other modes pass through unchanged, even when a slider style was asked for.
    return mode;
}

void GuiManager::SetTooltipEnabled (bool enabled)
{
    const juce::ScopedLock lock (sm_mCritical);
    if (enabled == m_bShowHints)
        return;
    m_bShowHints = enabled;
    broadcast (&GuiManagerListener::tooltipOnOffChanged);
}

void GuiManager::SetTitleBarHeight (int height)
{
    if (height == m_iTitleBarHeight)
        return;
    m_iTitleBarHeight = height;
    broadcast (&GuiManagerListener::viewSizeChanged);
}

// --- Pedal settings pane ---

void GuiManager::SetPedalPanePosition (int x, int y)
{
    // Kept even while there is no pane yet; placePedalPane() starts from these values when it
    // opens.
    m_iPedalPaneX = x;
    m_iPedalPaneY = y;
    if (m_pPedalSettingsPane != nullptr)
        m_pPedalSettingsPane->setTopLeftPosition (x, y);
}

juce::Point<int> GuiManager::PlacePaneBeside (juce::Rectangle<int> window, juce::Point<int> size, juce::Rectangle<int> area)
{
    constexpr int kGap = 8;
    // The window's title and menu bars stay uncovered when the pane must lie over the window.
    constexpr int kBarsHeight = 60;
    // Example: area 1920 wide, pane 300 wide. A window from 100 to 1466 leaves room on the right,
    // so x = 1474. One from 1000 to 1900 does not, so the pane goes left, at 692. One from 100 to
    // 1850 has room on neither side, so x = 1620 and y is 60 below the window's top.
    int x = area.getRight() - size.x;
    int y = window.getY() + kBarsHeight;
    if (window.getRight() + kGap + size.x <= area.getRight())
        x = window.getRight() + kGap, y = window.getY();
    else if (window.getX() - kGap - size.x >= area.getX())
        x = window.getX() - kGap - size.x, y = window.getY();
    // The inner maximum keeps the upper limit from falling below the lower one when the pane is
    // larger than the area; its top left corner then stays in view.
    return { juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - size.x), x),
             juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - size.y), y) };
}

void GuiManager::GetPedalPanePosition (int& x, int& y) const
{
    x = m_iPedalPaneX;
    y = m_iPedalPaneY;
}

void GuiManager::CreatePedalPanePane()
{
    auto* host = GetMainViewHost();
    if (m_pPedalSettingsPane != nullptr || host == nullptr)
        return;
    auto* pane = host->GetMainPane();
    if (pane == nullptr || ! pane->isShowing())
        return;
    // A null result leaves the pointer empty, so the next 500 ms tick tries again.
    m_pPedalSettingsPane = host->MakePedalPane();
    if (m_pPedalSettingsPane != nullptr)
        m_pPedalSettingsPane->setVisible (false);
}

// The pane must exist: it is dereferenced without a check, and CheckPedalPaneVisibility() tests it
// first.
void GuiManager::placePedalPane()
{
    // A pane never placed, or left partly off the work area, opens beside the main window.
    auto* host = GetMainViewHost();
    auto* pane = host != nullptr ? host->GetMainPane() : nullptr;
    auto* window = pane != nullptr ? pane->getTopLevelComponent() : nullptr;
    if (window == nullptr)
        return;
    const auto area = NativeWindowFrame::GetUsableArea (*m_pPedalSettingsPane);
    const auto stored = m_pPedalSettingsPane->getBounds().withPosition (m_iPedalPaneX, m_iPedalPaneY);
    // A stored position of 0, 0 counts as never placed.
    if ((m_iPedalPaneX != 0 || m_iPedalPaneY != 0) && area.contains (stored))
        return;
    // Frame extents are in pixels and the window's bounds in points, so they are divided before
    // being added: 60 pixels at 2 pixels per point make 30 points.
    const double scale = NativeWindowFrame::GetPixelsPerPoint (*window);
    const auto frame = NativeWindowFrame::GetFrameExtents (*window);
    const auto framed = juce::BorderSize<int> (juce::roundToInt (frame.getTop() / scale), juce::roundToInt (frame.getLeft() / scale),
                                               juce::roundToInt (frame.getBottom() / scale), juce::roundToInt (frame.getRight() / scale))
                            .addedTo (window->getScreenBounds());
    const auto place = PlacePaneBeside (framed, { stored.getWidth(), stored.getHeight() }, area);
    // Written to the fields, so the chosen place is also what the next save stores.
    m_iPedalPaneX = place.x;
    m_iPedalPaneY = place.y;
}

void GuiManager::CheckPedalPaneVisibility()
{
    const juce::ScopedLock lock (sm_mCritical);
    // Compares what is wanted with what is on screen, so repeated ticks do nothing until the two
    // differ.
    if (m_pPedalSettingsPane == nullptr || m_bPedalPaneShown == m_pPedalSettingsPane->isVisible())
        return;
    if (! m_bPedalPaneShown)
    {
        // Off the desktop while hidden: a native window kept would keep the framework's frame clock.
        m_pPedalSettingsPane->setVisible (false);
        m_pPedalSettingsPane->removeFromDesktop();
        return;
    }
    placePedalPane();
    m_pPedalSettingsPane->setTopLeftPosition (m_iPedalPaneX, m_iPedalPaneY);
    // On top before it is on the desktop: set later, the framework makes its native window anew.
    m_pPedalSettingsPane->setAlwaysOnTop (true);
    if (! m_pPedalSettingsPane->isOnDesktop())
        NativeWindowFrame::AddToDesktopInPlace (*m_pPedalSettingsPane, juce::ComponentPeer::windowIsTemporary);
    m_pPedalSettingsPane->toFront (false);
    // Made visible last, once its place, its level and its native window are settled.
    m_pPedalSettingsPane->setVisible (true);
}

void GuiManager::HidePanesToShowModalWindow()
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_bPedalPaneShown)
    {
        // Remembers that the modal window caused the hiding, so ShowPanesAfterModalWindow() does
        // not open a pane that was closed already. The pane itself changes at the next visibility
        // check.
        m_bPedalPaneHiddenForModal = true;
        m_bPedalPaneShown = false;
    }
}

void GuiManager::ShowPanesAfterModalWindow()
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_bPedalPaneHiddenForModal)
    {
        m_bPedalPaneHiddenForModal = false;
        m_bPedalPaneShown = true;
    }
}

bool GuiManager::isSongPositionSliderDragging() const
{
    if (m_pThumbnail == nullptr || m_pSongPositionSlider == nullptr)
        return false;
    return m_pSongPositionSlider->isMouseButtonDown();
}
