// The view manager on its own: display scale, the "View" section and its repairs, ticks and the
// deferred requests, knob mode and catalogs, the count-in beat.
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The preferences, resources and view manager are process-wide singletons, so each test builds
// them anew and tears them down in reverse order. Nothing that one test loads or sets can then
// reach the next.
class ViewManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CHVLResource::CreateInstance();
        prefs = Preferences::CreateInstance();
        prefs->Load();
        views = GuiManager::CreateInstance();
    }
    void TearDown() override
    {
        GuiManager::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // Replaces the "View" section by one with just these attributes.
    void setViewSection (std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        // An empty list still stores a "View" section, just without attributes, which is how a
        // test makes every value missing.
        juce::XmlElement view ("View");
        for (const auto& [name, value] : attributes)
            view.setAttribute (name, value);
        prefs->ReplaceSection (&view);
    }

    Preferences* prefs = nullptr;
    // Not owned: it points at the singleton and must be fetched again after a test destroys and
    // recreates the manager.
    GuiManager* views = nullptr;
};

// Counts ticks and refreshes; optionally removes itself during a tick.
class CountingListener : public GuiManagerListener
{
public:
    void guiIdle20() override
    {
        ++ticks20;
        // This runs while the manager is still handing out the tick, so it changes the listener
        // list in mid-walk. The count is raised first, so the tick in which the listener leaves is
        // included.
        if (removeSelfOnTick && GuiManager::GetInstance() != nullptr)
            GuiManager::GetInstance()->RemoveListener (this);
    }
    void guiIdle500() override { ++ticks500; }
    void OnRFGuiRefresh (int request) override { refreshes.add (request); }

    int ticks20 = 0;
    int ticks500 = 0;
    bool removeSelfOnTick = false;
    juce::Array<int> refreshes;
};
} // namespace

TEST (ViewManagerScale, HeightOver768LimitedByWidthOver1366)
{
    struct Case
    {
        int width, height;
        float scale;
    };
    // Above 768 pixels of height the scale is the smaller of height / 768 and width / 1366. For
    // 1440 x 1100 that is min (1.432, 1.054), so the width decides; for 1920 x 1050 it is min
    // (1.367, 1.406), so the height does.
    const Case cases[] {
        { 1920, 1050, 1050.0f / 768.0f }, // 1.3671875
        { 1440, 1100, 1440.0f / 1366.0f }, // the width limit wins
        { 1366, 768, 1.0f },
        { 1280, 769, 1280.0f / 1366.0f },   // from 769 pixels on; may be below 1
        { 2732, 1536, 2.0f },
        { 2560, 1536, 2560.0f / 1366.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (GuiManager::ComputeDesktopScale ({ juce::Rectangle<int> (0, 0, c.width, c.height) }), c.scale)
            << c.width << "x" << c.height;
    // With no display at all the scale falls back to 1.
    EXPECT_FLOAT_EQ (GuiManager::ComputeDesktopScale ({}), 1.0f);
    // Only the first display counts.
    juce::Array<juce::Rectangle<int>> two;
    two.add ({ 0, 0, 1366, 768 });
    // On its own this display would give about 1.406, so a result of 1 can only come from the
    // first one.
    two.add ({ 1366, 0, 1920, 1080 });
    EXPECT_FLOAT_EQ (GuiManager::ComputeDesktopScale (two), 1.0f);
}

TEST_F (ViewManagerTest, ViewSectionLoadsWithRepairsAndSavesExactlyNineAttributes)
{
    struct Case
    {
        std::initializer_list<std::pair<const char*, const char*>> attributes;
        int fxHeight;
        int side;
        bool hints;
        double library, mainList;
    };
    // 4294967296 is 2 to the power 32: cut to 32 bits it would become 0, the other side, while a
    // saturated value stays nonzero and loads as side 1, just as a stored 2 does. The two relative
    // sizes are range-checked one by one, so 1e308 for the library leaves the main list's -0.5
    // alone.
    const Case cases[] {
        // Missing attributes keep the built-in values.
        { {}, 432, 0, true, -0.22, -0.78 },
        { { { "FxPaneHeight", "300" }, { "ViewedComponentOnSide", "2" }, { "ShowHints", "0" } }, 300, 1, false, -0.22, -0.78 },
        // Both relative sizes near zero are repaired together; one sound value keeps both.
        { { { "LibraryLayoutRelativeSize_Library", "0.05" }, { "LibraryLayoutRelativeSize_MainList", "-0.05" } }, 432, 0, true, -0.22, -0.78 },
        { { { "LibraryLayoutRelativeSize_Library", "0.05" }, { "LibraryLayoutRelativeSize_MainList", "-0.5" } }, 432, 0, true, 0.05, -0.5 },
        // Stored numbers beyond their range: no overflow, the built-in proportion, a saturated height.
        { { { "LibraryLayoutRelativeSize_Library", "1e308" }, { "LibraryLayoutRelativeSize_MainList", "-0.5" } }, 432, 0, true, -0.22, -0.5 },
        { { { "LibraryLayoutRelativeSize_Library", "-1e308" }, { "LibraryLayoutRelativeSize_MainList", "1e308" } }, 432, 0, true, -0.22, -0.78 },
        { { { "FxPaneHeight", "99999999999" }, { "ViewedComponentOnSide", "4294967296" } }, 2147483647, 1, true, -0.22, -0.78 },
    };
    for (const auto& c : cases)
    {
        // A new manager starts from the built-in values. Kept alive, it would carry the 300 loaded
        // by the second case into the third, which leaves the height out and expects 432.
        GuiManager::DestroyInstance();
        setViewSection (c.attributes);
        views = GuiManager::CreateInstance();
        views->LoadViewFromPrefs();
        EXPECT_EQ (GuiManagerTestAccess::fxPaneHeight (*views), c.fxHeight);
        EXPECT_EQ (GuiManagerTestAccess::playerPaneHeight (*views), 248);
        EXPECT_EQ (GuiManagerTestAccess::viewedComponentOnSide (*views), c.side);
        EXPECT_EQ (views->IsTooltipEnabled(), c.hints);
        EXPECT_DOUBLE_EQ (GuiManagerTestAccess::libraryRelativeSize (*views), c.library);
        EXPECT_DOUBLE_EQ (GuiManagerTestAccess::mainListRelativeSize (*views), c.mainList);
    }

    // The section loaded last held just two attributes, so the other seven written here come from
    // the manager's own state.
    views->SaveViewToPrefs (false);
    const auto* saved = prefs->GetSection ("View", false);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getNumAttributes(), 9);
    // Attributes are looked up by position, so this fixes their order as well as their names.
    const char* order[] { "FxPaneHeight", "PlayerPaneHeight", "PlayerZoomEnabled", "PedalSettings_X", "PedalSettings_Y",
                          "ViewedComponentOnSide", "ShowHints", "LibraryLayoutRelativeSize_Library",
                          "LibraryLayoutRelativeSize_MainList" };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (saved->getAttributeName (i), juce::String (order[i]));
}

TEST_F (ViewManagerTest, TicksReachEveryListenerAndOneMayLeaveDuringItsTick)
{
    CountingListener leaving, staying, last;
    // The first listener is the one to leave: in a plain forward walk by index, its removal would
    // shift the next one into its slot and skip it, giving that one a count of 1 instead of 2.
    leaving.removeSelfOnTick = true;
    views->AddListener (&leaving);
    views->AddListener (&staying);
    views->AddListener (&last);

    // The callback is called directly with a timer id, so no real time has to pass: 0 is the fast
    // tick, 4 the slow one, and an unknown id reaches nobody.
    views->timerCallback (0);
    views->timerCallback (0);
    views->timerCallback (4);
    views->timerCallback (9); // not a tick

    EXPECT_EQ (leaving.ticks20, 1);
    EXPECT_EQ (staying.ticks20, 2);
    EXPECT_EQ (last.ticks20, 2); // not skipped when the one before it left
    EXPECT_EQ (last.ticks500, 1);
    // The listeners live on this stack frame and the manager outlives it until TearDown, so they
    // must be taken off the list before they go. The one that left by itself needs no call.
    views->RemoveListener (&staying);
    views->RemoveListener (&last);
}

TEST_F (ViewManagerTest, RefreshRequestsBetweenTwoTicksArriveOnceWithTheLastArgument)
{
    CountingListener listener;
    views->AddListener (&listener);
    // A request is only noted down here; the next fast tick delivers it. The 5 replaces the
    // waiting 3, and the second tick finds nothing left to deliver.
    listener.RequireRefresh (3);
    listener.RequireRefresh (5);
    views->timerCallback (0);
    views->timerCallback (0);
    EXPECT_EQ (listener.refreshes, juce::Array<int> { 5 });

    // Requests from worker threads are served on the next tick.
    std::thread worker ([&listener] { listener.RequireRefresh (9); });
    // Joining first makes sure that the request is pending before the tick, so the outcome does
    // not depend on thread timing.
    worker.join();
    views->timerCallback (0);
    EXPECT_EQ (listener.refreshes, (juce::Array<int> { 5, 9 }));
    views->RemoveListener (&listener);
}

TEST_F (ViewManagerTest, KnobModeAndCatalogState)
{
    // Asked with true, the getter turns the stored 0 and 1 into JUCE slider styles and passes 2
    // through unchanged; asked with false, it gives back the stored number.
    const std::pair<int, int> knobModes[] { { 0, juce::Slider::RotaryVerticalDrag }, { 1, juce::Slider::Rotary }, { 2, 2 } };
    for (const auto& [stored, style] : knobModes)
    {
        views->setKnobMode (stored);
        EXPECT_EQ (views->getKnobMode (true), style);
        EXPECT_EQ (views->getKnobMode (false), stored);
    }

    views->setCatalogShown (2, true);
    // Catalog kinds and module numbers are not the same: kind 2 belongs to module 3, and kind 7
    // below to module 8.
    const bool expectedForKind2[9] { false, false, false, true, false, false, false, false, false };
    for (int module = 0; module < 9; ++module)
        EXPECT_EQ (views->isCatalogShown (module), expectedForKind2[module]) << module;
    views->setCatalogShown (7, true);
    EXPECT_TRUE (views->isCatalogShown (8));
    // Kind 7 is on show at this point, yet hiding kind 3 clears it too: hiding ignores which kind
    // is named and leaves -1, nothing shown.
    views->setCatalogShown (3, false);
    EXPECT_EQ (views->getCatalogShown(), -1);
    EXPECT_FALSE (views->isCatalogShown (3));
}

TEST (CountIn, TempoAndBeatPeriod)
{
    struct Case
    {
        bool metronomeOn;
        double metronomeTempo;
        bool songLoaded, songFound;
        double songTempo;
        int periodMs;
    };
    // The period is 60000 / tempo, rounded: 90 gives 666.67 and so 667 ms. An unusable song tempo
    // is dropped, not clamped: 1e9 clamped to 400 would give 150 ms, but the metronome's 90 is
    // used instead. Clamping applies to the metronome's tempo, where 0.5 becomes 20 and so 3000
    // ms.
    const Case cases[] {
        { false, 90.0, true, true, 140.0, 500 },  // metronome off: 120
        { true, 90.0, false, false, 0.0, 667 },   // no song: the metronome's tempo
        { true, 90.0, true, true, 150.0, 400 },   // the song's BPM
        { true, 90.0, true, false, 150.0, 667 },  // song not in the library: the metronome's tempo
        { true, 90.0, true, true, 0.0, 667 },     // an odd BPM
        { true, 90.0, true, true, 1e9, 667 },
        { true, 0.5, false, false, 0.0, 3000 },   // clamped to 20
        { true, 1000.0, false, false, 0.0, 150 }, // clamped to 400
    };
    for (const auto& c : cases)
    {
        const double tempo = GuiManager::ChooseCountInTempo (c.metronomeOn, c.metronomeTempo, c.songLoaded, c.songFound, c.songTempo);
        EXPECT_EQ (GuiManager::GetCountInPeriodMs (tempo), c.periodMs) << c.metronomeTempo << " " << c.songTempo;
    }
}
