// The program-change lanes on the running application: the real song player's marker list, the
// library's programs and the effect manager behind them.
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/extraction/AutoChangeTestAccess.h"
#include "app/CommandManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"
#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "ui/core/GuiManager.h"
#include "ui/extraction/AutoChangeEffect.h"
#include "ui/extraction/AutoChangePSR.h"
#include "ui/extraction/AutoChangeView.h"
#include "ui/toolkit/Tooltip.h"
#include "ui/library/ListLocal.h"
#include "ui/library/ListView.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using riffolo::test::WaitUntil;

namespace
{
bool x11Mapped (juce::Component& window);
// The X server's own pointer moved over a point of the component, as a user's mouse moves.
void warpPointer (juce::Component& component, juce::Point<int> point);
} // namespace

namespace
{
juce::String describe (CRFItemData& item)
{
    juce::XmlElement root ("LibraryItems");
    auto* row = root.createNewChildElement ("Item");
    for (const auto* name : { "ID", "OriginalID", "Type", "Name" })
        row->setAttribute (name, item.GetXml()->getStringAttribute (name));
    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

class Lanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A home of the test's own, as in a process of its own: what an earlier test's shut-down
        // saved (the current programs, the last song) is not restored at this start.
        const auto home = folder / "home";
        ASSERT_TRUE (home.createDirectory());
        if (const char* previous = std::getenv ("HOME"))
            savedHome = previous;
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        const auto song = playertest::writeWav (folder / "Lanes Tune.wav", 2, 30 * playertest::kRate,
                                                [] (int frame, int) { return playertest::tone (220.0, frame); });
        running.start();
        Riffolo::ActionHost::SetDialogs (&host);
        player = CRFAudioPlayerManager::GetInstance();
        library = CRFLibraryManager::GetInstance();
        effects = CRFEffectManager::GetInstance();
        auto* views = GuiManager::GetInstance();
        ASSERT_TRUE (WaitUntil ([views] { return views->isWelcomeToRiffoloShown(); }));
        ASSERT_TRUE (Riffolo::ActionHost::GetLibrary()->importSong (song));
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }, 20000))
            << running.presenter.titles.joinIntoString ("|");
        view = riffolo::test::FindChild<Riffolo::AutoChangeView> (running.window());
        ASSERT_NE (view, nullptr);
        ASSERT_TRUE (WaitUntil ([this] { return view->isShowing(); }));
        views->setThumbnailStartEndTime (0.0, 30.0);
        effect = view->getEffectLane();
        psr = view->getPSRLane();
        while (player->GetNumSeqData (false) > 0)
            player->RemoveSeqData (0);
        riffolo::test::RunPendingMessages();
    }

    void TearDown() override
    {
        Riffolo::ActionHost::SetDialogs (nullptr);
        if (player != nullptr)
            player->Stop();
        if (running.app != nullptr)
            running.stop();
        ::setenv ("HOME", savedHome.c_str(), 1);
    }

    int xOf (Riffolo::AutoChange& lane, double seconds) { return (int) std::lround (lane.getWidth() * seconds / 30.0); }

    tagRFSeqData entry (int index)
    {
        tagRFSeqData e;
        player->GetSeqDataByIndex (index, e);
        return e;
    }

    void click (Riffolo::AutoChange& lane, double seconds)
    {
        riffolo::test::MouseGesture mouse (lane);
        mouse.Down ({ xOf (lane, seconds), 5 });
        mouse.Up ({ xOf (lane, seconds), 5 });
        riffolo::test::RunPendingMessages();
    }

    CRFItemData* program (const char* type, int index)
    {
        auto* master = library->GetMasterSourceList (type, nullptr);
        return master != nullptr ? dynamic_cast<CRFItemData*> (master->GetChild (index)) : nullptr;
    }

    void drop (Riffolo::AutoChange& lane, CRFItemData& item, double seconds)
    {
        juce::Component source;
        source.setSize (200, 20);
        lane.itemDropped ({ describe (item), &source, { xOf (lane, seconds), 5 } });
        riffolo::test::RunPendingMessages();
    }

    // A fx marker placed by a drop at the time, shown on its lane.
    Riffolo::Marker* placeEffectMarker (CRFItemData& item, double seconds)
    {
        drop (*effect, item, seconds);
        auto* marker = effect->getMarker (player->GetNumSeqData (false) - 1);
        EXPECT_TRUE (WaitUntil ([marker] { return marker->isVisible(); }));
        return marker;
    }

    // A marker drag as the drag-and-drop container delivers it to a lane: moves, then the drop.
    void dragMarker (Riffolo::Marker& marker, Riffolo::AutoChange& onto, juce::Point<int> to)
    {
        const auto start = onto.getLocalPoint (&marker, marker.getLocalBounds().getCentre());
        for (int step = 1; step <= 4; ++step)
            onto.itemDragMove ({ marker.getName(), &marker, start + (to - start) * step / 4 });
        onto.itemDropped ({ marker.getName(), &marker, to });
        riffolo::test::RunPendingMessages();
    }

    riffolo::test::TempFolder folder;
    std::string savedHome;
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    CRFAudioPlayerManager* player = nullptr;
    CRFLibraryManager* library = nullptr;
    CRFEffectManager* effects = nullptr;
    Riffolo::AutoChangeView* view = nullptr;
    Riffolo::AutoChange* effect = nullptr;
    Riffolo::AutoChange* psr = nullptr;
};
} // namespace

// Whatever the strip's height, the lanes are 19 px high, 1 px apart, the lower one 15 px above the bottom.
TEST (LaneBounds, KeepTheirGapAndFootAtAnyHeight)
{
    for (int h : { 54, 60, 120, 400 })
    {
        const auto top = Riffolo::AutoChangeView::EffectLaneBounds (970, h);
        const auto bottom = Riffolo::AutoChangeView::PSRLaneBounds (970, h);
        EXPECT_EQ (top.getHeight(), 19);
        EXPECT_EQ (bottom.getY() - top.getBottom(), 1) << h;
        EXPECT_EQ (h - bottom.getBottom(), 15) << h;
        EXPECT_EQ (bottom.getWidth(), 970);
    }
}

TEST (LaneTimes, MovedTimesRoundToHundredthsAsNumbers)
{
    for (auto [in, out] : { std::pair { 59.997, 60.0 }, { 12.344, 12.34 }, { 12.345001, 12.35 }, { 0.004, 0.0 } })
        EXPECT_DOUBLE_EQ (Riffolo::AutoChange::RoundToHundredths (in), out) << in;
}

// Which dragged items a lane takes: by exact type, one item only.
TEST (LaneInterest, TypesAndDescriptions)
{
    struct Case { const char* type; bool effect, psr; };
    const Case cases[] { { "Effect", true, false }, { "EffectEx", true, false }, { "Effect_300", true, false },
                         { "PSR", false, true }, { "PSR_200", false, true }, { "PSR_300", false, true },
                         { "Vusk", false, true }, { "Music", false, false }, { "effect", false, false } };
    Riffolo::AutoChangeEffect effect;
    Riffolo::AutoChangePSR psr;
    for (const auto& c : cases)
    {
        juce::XmlElement item ("Item");
        item.setAttribute ("Type", c.type);
        EXPECT_EQ (effect.isInteredtedInXml (&item), c.effect) << c.type;
        EXPECT_EQ (psr.isInteredtedInXml (&item), c.psr) << c.type;
    }
    EXPECT_FALSE (effect.isInteredtedInXml (nullptr));
    EXPECT_NE (Riffolo::AutoChange::ParseDraggedItem ("<LibraryItems><Item ID=\"a\" Type=\"PSR\"/></LibraryItems>"), nullptr);
    EXPECT_EQ (Riffolo::AutoChange::ParseDraggedItem ("<LibraryItems><Item/><Item/></LibraryItems>"), nullptr);
    EXPECT_EQ (Riffolo::AutoChange::ParseDraggedItem ("<Other><Item/></Other>"), nullptr);
    EXPECT_EQ (Riffolo::AutoChange::ParseDraggedItem ("not xml"), nullptr);
}

// A click adds a marker carrying a stored copy of the current program; keys move and delete it.
TEST_F (Lanes, ClickAddsStoredCopyKeysMoveAndDelete)
{
    player->EnableAutoChange (false);
    click (*effect, 10.0);
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    const auto added = entry (0);
    EXPECT_NEAR (added.Time, 10.0, 0.05);
    EXPECT_TRUE (added.selected);
    EXPECT_TRUE (player->IsAutoChangeEnabled());
    auto* stored = library->GetItem (added.EffectID, "Effect", nullptr, true);
    ASSERT_NE (stored, nullptr);
    EXPECT_TRUE (stored->IsAutoChange());

    auto* marker = effect->getMarker (0);
    ASSERT_TRUE (WaitUntil ([marker] { return marker->isVisible(); }));
    EXPECT_FALSE (psr->getMarker (0)->isVisible());
    const double t0 = entry (0).Time;
    EXPECT_TRUE (effect->keyPressed (juce::KeyPress (juce::KeyPress::upKey), marker));
    EXPECT_TRUE (effect->keyPressed (juce::KeyPress (juce::KeyPress::leftKey), marker));
    EXPECT_NEAR (entry (0).Time, t0 + 0.99, 1e-9);
    EXPECT_FALSE (effect->keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0), marker));
    EXPECT_FALSE (effect->keyPressed (juce::KeyPress ('a'), marker));
    EXPECT_FALSE (effect->keyPressed (juce::KeyPress (juce::KeyPress::upKey), effect->getMarker (1)));

    EXPECT_TRUE (effect->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), marker));
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (player->GetNumSeqData (false), 0);
    EXPECT_FALSE (marker->isVisible());
}

// Snapping aims at the other lane only; the first candidate in marker order wins over a nearer one.
TEST_F (Lanes, SnapAsksForTheOtherLaneAndTakesTheFirstCandidate)
{
    auto* psrItem = program ("PSR", 0);
    ASSERT_NE (psrItem, nullptr);
    drop (*psr, *psrItem, 10.0);
    drop (*psr, *psrItem, 10.8);
    ASSERT_EQ (player->GetNumSeqData (false), 2);
    const double first = entry (0).Time;

    running.presenter.answerYes = true;
    const int asked = running.presenter.titles.size();
    click (*psr, 11.5); // same lane: no question
    EXPECT_EQ (running.presenter.titles.size(), asked);
    click (*effect, 10.9); // both within 1 s: the first marker wins, not the nearer
    EXPECT_EQ (running.presenter.titles.size(), asked + 1);
    bool found = false;
    for (int i = 0; i < player->GetNumSeqData (false); ++i)
        if (! entry (i).EffectID.isNull())
        {
            EXPECT_DOUBLE_EQ (entry (i).Time, first);
            found = true;
        }
    EXPECT_TRUE (found);
}

// Drops: an accepted item is referenced as dragged, the other kind adds nothing, a drop onto a
// marker replaces its program and keeps its time.
TEST_F (Lanes, DropsOfLibraryItems)
{
    auto* fx0 = program ("Effect", 0);
    auto* fx1 = program ("Effect", 1);
    auto* psrItem = program ("PSR", 0);
    ASSERT_TRUE (fx0 != nullptr && fx1 != nullptr && psrItem != nullptr);
    drop (*effect, *psrItem, 5.0);
    EXPECT_EQ (player->GetNumSeqData (false), 0);
    drop (*effect, *fx0, 5.0);
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    EXPECT_EQ (entry (0).EffectID, fx0->GetID());
    const double time = entry (0).Time;

    ASSERT_TRUE (WaitUntil ([this] { return effect->getMarker (0)->isVisible(); }));
    effect->OnRFMarkerComponentItemDropped (describe (*fx1), effect->getMarker (0), nullptr, 2, 2);
    EXPECT_EQ (entry (0).EffectID, fx1->GetID());
    EXPECT_DOUBLE_EQ (entry (0).Time, time);
    riffolo::test::SaveScreenshot (*view, "AutoChangeLanes");
}

// A guitar program at 0:10 and a part-extraction program at 0:20; played from 0:05 the current
// programs change as playback passes them.
TEST_F (Lanes, ProgramsChangeWhenPlaybackPassesTheMarkers)
{
    auto* fx = program ("Effect", 1);
    auto* ps = program ("PSR", 1);
    ASSERT_TRUE (fx != nullptr && ps != nullptr);
    drop (*effect, *fx, 10.0);
    drop (*psr, *ps, 20.0);
    ASSERT_EQ (player->GetNumSeqData (false), 2);
    const auto currentFx = [this] { return effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"); };
    const auto currentPs = [this] { return effects->GetCurrentPSRProgramItem()->GetProgramXml()->getStringAttribute ("ID"); };
    const auto fxId = fx->GetXml()->getStringAttribute ("ID"), psId = ps->GetXml()->getStringAttribute ("ID");

    player->SetCurPositionBySecond (5.0);
    auto* commands = CommandManager::GetInstance();
    commands->performAction (commands->getCommandID ("Play|Pause"));
    const bool deviceRuns = CRFAudioDeviceManager::GetInstance()->GetDeviceManager()->getCurrentAudioDevice() != nullptr;
    std::vector<float> left (512), right (512);
    float* out[2] { left.data(), right.data() };
    auto playTo = [&] (double seconds) {
        return WaitUntil ([&] {
            if (! deviceRuns && (player->GetBufferedFrames() >= 2048 || player->IsReaderAtEnd()))
                player->Process (out, 512);
            return player->GetCurPositionAsSecond() >= seconds;
        }, 60000);
    };
    ASSERT_TRUE (playTo (9.5));
    EXPECT_NE (currentFx(), fxId);
    ASSERT_TRUE (playTo (10.3));
    EXPECT_TRUE (WaitUntil ([&] { return currentFx() == fxId; }));
    EXPECT_NE (currentPs(), psId);
    ASSERT_TRUE (playTo (20.3));
    EXPECT_TRUE (WaitUntil ([&] { return currentPs() == psId; }));
    player->Stop();
}

// The user's way: program rows dragged from the library panel with the pointer, through the main
// pane's drag-and-drop container, onto the lanes; then the song plays across the markers.
TEST_F (Lanes, RowsDraggedFromTheLibraryPanelChangeTheProgramsDuringPlayback)
{
    auto* views = GuiManager::GetInstance();
    auto* fx = program ("Effect", 1);
    auto* ps = program ("PSR", 1);
    ASSERT_TRUE (fx != nullptr && ps != nullptr);
    const auto fxId = fx->GetXml()->getStringAttribute ("ID"), psId = ps->GetXml()->getStringAttribute ("ID");
    ASSERT_NE (fxId, effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"));
    ASSERT_NE (psId, effects->GetCurrentPSRProgramItem()->GetProgramXml()->getStringAttribute ("ID"));

    views->setProgramListShown (true, true);
    riffolo::test::RunPendingMessages();
    auto* panel = riffolo::test::FindChild<Riffolo::ListView> (running.window());
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (WaitUntil ([panel] { return panel->isShowing(); }));
    riffolo::test::PeerMouse mouse (running.window());

    // Presses the row of the item and drags it, as a pointer does, to the time on the lane.
    const auto dragRow = [&] (CRFItemData& item, Riffolo::AutoChange& lane, double seconds) {
        auto* list = dynamic_cast<Riffolo::ListLocal*> (panel->GetList());
        ASSERT_NE (list, nullptr);
        ASSERT_TRUE (WaitUntil ([list] { return list->getNumRows() > 0; }));
        int row = -1;
        for (int r = 0; r < list->getNumRows() && row < 0; ++r)
            if (list->GetItem (r) != nullptr && list->GetItem (r)->GetID() == item.GetID())
                row = r;
        ASSERT_GE (row, 0) << item.GetXml()->getStringAttribute ("Name");
        auto* table = list->GetTable();
        table->updateContent();
        table->scrollToEnsureRowIsOnscreen (row);
        auto* rowComponent = table->getComponentForRowNumber (row);
        ASSERT_NE (rowComponent, nullptr);
        // Over the type column, which has no cell component of its own.
        auto& header = table->getHeader();
        int typeColumn = 0;
        for (int i = 0; i < header.getNumColumns (true); ++i)
            if (list->GetColumnString (header.getColumnIdOfIndex (i, true), "Attr") == "Type")
                typeColumn = header.getColumnIdOfIndex (i, true);
        ASSERT_GT (typeColumn, 0);
        const juce::Point<int> press { header.getColumnPosition (header.getIndexOfColumnId (typeColumn, true)).getCentreX(), 10 };

        auto* container = juce::DragAndDropContainer::findParentDragContainerFor (rowComponent);
        ASSERT_NE (container, nullptr);
        const auto before = player->GetNumSeqData (false);
        mouse.Down (*rowComponent, press);
        mouse.Drag (*rowComponent, press + juce::Point<int> (0, 8));
        // In the lane's upper half, where its drag tip hangs over the pointer.
        const juce::Point<int> target { xOf (lane, seconds), 4 };
        const auto start = lane.getLocalPoint (rowComponent, press);
        for (int step = 1; step <= 8; ++step)
        {
            mouse.Drag (lane, start + (target - start) * step / 8);
            riffolo::test::RunPendingMessages();
        }
        mouse.Up (lane, target);
        riffolo::test::RunPendingMessages();
        ASSERT_EQ (player->GetNumSeqData (false), before + 1) << "the drop made a marker";
        // The container lets a drag go on its next timer tick; a drag started before that is ignored.
        EXPECT_TRUE (WaitUntil ([container] { return ! container->isDragAndDropActive(); }));
        EXPECT_FALSE (lane.IsTooltipVisible() && lane.juce::SettableTooltipClient::getTooltip().isNotEmpty()) << "the drag tip went";
        // Where the row's image and the lane's tip were, the screen shows the window again. The
        // pointer leaves first, so the new marker's own tip is not in the picture.
        mouse.Move (running.window(), { 2, 2 });
        auto& window = running.window();
        const auto lanes = window.getLocalArea (view, view->getLocalBounds());
        const auto strip = lanes.withTop (lanes.getY() - 30);
        // A hover tip that shows is a window of its own, not stale pixels: its area is left out.
        const auto staleShare = [&] {
            juce::RectangleList<int> parts (strip);
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* tip = desktop.getComponent (i); tip->getName() == "RFTooltip" && tip->isShowing())
                    parts.subtract (window.getLocalArea (nullptr, tip->getScreenBounds()).expanded (2));
            double stale = 0.0, area = 0.0;
            for (const auto& part : parts)
            {
                const double size = (double) part.getWidth() * part.getHeight();
                stale += riffolo::test::ShareOfStalePixels (window, part) * size;
                area += size;
            }
            return area > 0.0 ? stale / area : 0.0;
        };
        EXPECT_TRUE (WaitUntil ([&] { return staleShare() < 0.002; }, 5000)) << staleShare();
    };

    dragRow (*fx, *effect, 10.0);
    // With the part-extraction editor the panel lists those programs.
    views->setEditor (1);
    riffolo::test::RunPendingMessages();
    dragRow (*ps, *psr, 20.0);
    views->setEditor (0);
    riffolo::test::RunPendingMessages();

    ASSERT_EQ (player->GetNumSeqData (false), 2);
    tagRFSeqData first = entry (0), second = entry (1);
    if (first.Time > second.Time)
        std::swap (first, second);
    EXPECT_NEAR (first.Time, 10.0, 0.1);
    EXPECT_NEAR (second.Time, 20.0, 0.1);

    const auto currentFx = [this] { return effects->GetCurrentGuitarProgramItem()->GetProgramXml()->getStringAttribute ("ID"); };
    const auto currentPs = [this] { return effects->GetCurrentPSRProgramItem()->GetProgramXml()->getStringAttribute ("ID"); };
    views->setProgramListShown (false, false);
    riffolo::test::RunPendingMessages();
    player->SetCurPositionBySecond (5.0);
    auto* commands = CommandManager::GetInstance();
    commands->performAction (commands->getCommandID ("Play|Pause"));
    const bool deviceRuns = CRFAudioDeviceManager::GetInstance()->GetDeviceManager()->getCurrentAudioDevice() != nullptr;
    std::vector<float> left (512), right (512);
    float* out[2] { left.data(), right.data() };
    auto playTo = [&] (double seconds) {
        return WaitUntil ([&] {
            if (! deviceRuns && (player->GetBufferedFrames() >= 2048 || player->IsReaderAtEnd()))
                player->Process (out, 512);
            return player->GetCurPositionAsSecond() >= seconds;
        }, 60000);
    };
    ASSERT_TRUE (playTo (9.5));
    EXPECT_NE (currentFx(), fxId);
    EXPECT_NE (currentPs(), psId);
    ASSERT_TRUE (playTo (10.3));
    EXPECT_TRUE (WaitUntil ([&] { return currentFx() == fxId; }));
    EXPECT_NE (currentPs(), psId);
    ASSERT_TRUE (playTo (20.3));
    EXPECT_TRUE (WaitUntil ([&] { return currentPs() == psId; }));
    EXPECT_EQ (currentFx(), fxId);
    player->Stop();
}

// Each lane says what it is for when the pointer rests on it, and the hint goes when it leaves.
TEST_F (Lanes, EachLaneShowsItsHintOnHoverAndDropsItWhenThePointerLeaves)
{
    auto* tip = dynamic_cast<Tooltip*> (running.app->GetTooltip());
    ASSERT_NE (tip, nullptr);
    auto* views = GuiManager::GetInstance();
    views->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([views] { return ! views->isWelcomeToRiffoloShown(); }));
    struct Case { Riffolo::AutoChange* lane; const char* key; };
    for (const auto& c : { Case { effect, "Hint_AutoChange_Effect" }, Case { psr, "Hint_AutoChange_PSR" } })
    {
        SCOPED_TRACE (c.key);
        const auto hint = TooltipCustomizer::TranslateLinefeed (CHVLResource::Text (c.key));
        ASSERT_TRUE (hint.isNotEmpty());
        ASSERT_NE (hint, c.key);
        EXPECT_EQ (c.lane->getTooltip(), hint);
        warpPointer (*c.lane, { c.lane->getWidth() / 3, 9 });
        warpPointer (*c.lane, { c.lane->getWidth() / 3 + 1, 9 });
        EXPECT_TRUE (WaitUntil ([&] { return tip->isShowing() && tip->GetText() == hint && x11Mapped (*tip); }, 5000))
            << tip->GetText() << "|" << running.window().isActiveWindow() << c.lane->isCurrentlyBlockedByAnotherModalComponent()
            << (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == c.lane) << views->IsTooltipEnabled();
        // Under the lane, or over it where the screen ends; around the pointer.
        const auto shown = tip->getScreenBounds(), lane = c.lane->getScreenBounds();
        EXPECT_TRUE (shown.getY() >= lane.getBottom() || shown.getBottom() <= lane.getY()) << shown.toString() << " " << lane.toString();
        EXPECT_TRUE (shown.getX() <= lane.getX() + lane.getWidth() / 3 && shown.getRight() >= lane.getX() + lane.getWidth() / 3) << shown.toString();
        warpPointer (running.window(), { 2, 2 });
        EXPECT_TRUE (WaitUntil ([&] { return ! tip->isVisible() && ! x11Mapped (*tip); }, 3000));
    }
}

// A dragged marker lands at the time its tooltip showed, in hundredths; dragged onto the other
// lane it is neither moved nor copied.
TEST_F (Lanes, MarkerDragsMoveToTheShownTimeAndTheOtherLaneRefuses)
{
    auto* fx = program ("Effect", 0);
    ASSERT_NE (fx, nullptr);
    auto* marker = placeEffectMarker (*fx, 10.0);
    const auto id = marker->GetID();

    dragMarker (*marker, *effect, { xOf (*effect, 15.0) + 1, 9 });
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    EXPECT_NEAR (entry (0).Time, 15.0, 0.1);
    EXPECT_DOUBLE_EQ (entry (0).Time, Riffolo::AutoChange::RoundToHundredths (entry (0).Time));
    EXPECT_TRUE (Riffolo::AutoChangeTestAccess::dragTimeText (*effect).isEmpty());
    const double moved = entry (0).Time;

    dragMarker (*marker, *psr, { xOf (*psr, 25.0), 9 });
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    tagRFSeqData after;
    ASSERT_TRUE (player->GetSeqDataByID (id, after));
    EXPECT_DOUBLE_EQ (after.Time, moved);
}

// Drops onto a marker: a program of the other kind, or a marker of the other lane, change nothing.
TEST_F (Lanes, DropsOntoAMarkerOfTheWrongKindChangeNothing)
{
    auto* fx = program ("Effect", 0);
    auto* psrItem = program ("PSR", 0);
    ASSERT_TRUE (fx != nullptr && psrItem != nullptr);
    auto* target = placeEffectMarker (*fx, 8.0);
    drop (*psr, *psrItem, 12.0);
    ASSERT_EQ (player->GetNumSeqData (false), 2);
    Riffolo::Marker* other = nullptr;
    for (int i = 0; i < 2 && other == nullptr; ++i)
        if (psr->getMarker (i)->GetID() == entry (1).ID)
            other = psr->getMarker (i);
    ASSERT_NE (other, nullptr);
    ASSERT_TRUE (WaitUntil ([other] { return other->isVisible(); }));

    tagRFSeqData before;
    ASSERT_TRUE (effect->getEntry (target, before));
    effect->OnRFMarkerComponentItemDropped (describe (*psrItem), target, nullptr, 2, 2);
    effect->OnRFMarkerComponentItemDropped ({}, target, other, 2, 2);
    riffolo::test::RunPendingMessages();
    ASSERT_EQ (player->GetNumSeqData (false), 2);
    tagRFSeqData after, psrAfter;
    ASSERT_TRUE (player->GetSeqDataByID (before.ID, after));
    EXPECT_EQ (after.EffectID, fx->GetID());
    EXPECT_TRUE (after.VuskID.isNull());
    EXPECT_DOUBLE_EQ (after.Time, before.Time);
    ASSERT_TRUE (player->GetSeqDataByID (other->GetID(), psrAfter));
    EXPECT_NEAR (psrAfter.Time, 12.0, 0.1);
}

namespace
{
// Refuses every program and keeps a reference to the last one it saw.
class RefusingChecker : public CRFLibraryItemChecker
{
public:
    ~RefusingChecker() override
    {
        if (seen != nullptr)
            seen->Release();
    }
    bool checkProgramCompatibility (CRFItemData* item) override
    {
        if (seen != nullptr)
            seen->Release();
        seen = item;
        seen->Retain();
        return false;
    }
    void ConvertItemIfNeeded (juce::XmlElement*) override {}
    void ConvertWrongEffectPresets (CRFListData*, const juce::String&, const juce::String&) override {}

    CRFItemData* seen = nullptr;
};
} // namespace

// A lane click whose program copy the library refuses adds no marker, lets the copy go and says why.
TEST_F (Lanes, ARefusedProgramCopyAddsNoMarker)
{
    RefusingChecker refusing;
    const int stored = library->GetMasterSourceList ("Effect", nullptr)->GetNumChildren();
    const int asked = running.presenter.titles.size();
    library->SetItemChecker (&refusing);
    click (*effect, 10.0);
    library->SetItemChecker (nullptr);

    EXPECT_EQ (player->GetNumSeqData (false), 0);
    ASSERT_NE (refusing.seen, nullptr);
    EXPECT_EQ (refusing.seen->GetReferenceCount(), 1) << "only the checker still holds the copy";
    EXPECT_EQ (library->GetMasterSourceList ("Effect", nullptr)->GetNumChildren(), stored);
    ASSERT_EQ (running.presenter.titles.size(), asked + 1);
    EXPECT_EQ (running.presenter.titles[asked], CHVLResource::Text ("AlertDialogWindow_IncompatibleProgram_Title"));
    EXPECT_FALSE (effect->getMarker (0)->isVisible());
}

// Marker order, not time order and not distance, picks the snap: moving an entry keeps the bindings,
// so marker 0 still holds the entry that now lies later and farther away.
TEST_F (Lanes, SnapTakesTheFirstCandidateInMarkerOrder)
{
    auto* psrItem = program ("PSR", 0);
    ASSERT_NE (psrItem, nullptr);
    drop (*psr, *psrItem, 10.0);
    drop (*psr, *psrItem, 10.8);
    ASSERT_EQ (player->GetNumSeqData (false), 2);
    const auto firstBound = psr->getMarker (0)->GetID();
    player->ChangeSeqDataTime (player->GetSeqDataIndex (firstBound), 11.5);
    riffolo::test::RunPendingMessages();
    ASSERT_EQ (psr->getMarker (0)->GetID(), firstBound);
    const double later = entry (1).Time, earlier = entry (0).Time;
    ASSERT_GT (later, earlier) << "the list is in time order";
    ASSERT_NEAR (later, 11.5, 1e-9);

    EXPECT_DOUBLE_EQ (effect->getSnapTime (11.0), 11.5);
    EXPECT_DOUBLE_EQ (effect->getSnapTime (9.9), earlier);
    EXPECT_DOUBLE_EQ (effect->getSnapTime (12.6), -1.0);
    EXPECT_DOUBLE_EQ (psr->getSnapTime (11.0), -1.0) << "a lane never snaps to its own markers";

    running.presenter.answerYes = true;
    click (*effect, 11.0);
    ASSERT_EQ (player->GetNumSeqData (false), 3);
    int placed = 0;
    for (int i = 0; i < 3; ++i)
        if (! entry (i).EffectID.isNull())
        {
            EXPECT_DOUBLE_EQ (entry (i).Time, 11.5);
            ++placed;
        }
    EXPECT_EQ (placed, 1);
}

// The real strip laid out at several heights: both lanes keep their place, markers sit centred in them.
TEST_F (Lanes, LanesKeepTheirPlaceInTheStripAtAnyHeight)
{
    auto* fx = program ("Effect", 0);
    ASSERT_NE (fx, nullptr);
    auto* marker = placeEffectMarker (*fx, 5.0);
    const auto original = view->getBounds();
    for (int h : { 54, 75, 140, 300 })
    {
        view->setSize (original.getWidth(), h);
        riffolo::test::RunPendingMessages();
        EXPECT_EQ (effect->getBounds(), Riffolo::AutoChangeView::EffectLaneBounds (original.getWidth(), h)) << h;
        EXPECT_EQ (psr->getBounds(), Riffolo::AutoChangeView::PSRLaneBounds (original.getWidth(), h)) << h;
        EXPECT_EQ (marker->getY(), (effect->getHeight() - marker->getHeight()) / 2) << h;
        EXPECT_EQ (marker->getX(), effect->getPosition (5.0)) << h;
    }
    view->setBounds (original);
}

// Real pointer gestures through the window's peer: a plain drag moves the marker, an Alt drag leaves
// it in place and adds a second marker whose program is a stored copy of its own.
TEST_F (Lanes, PointerDragsThroughThePeerMoveAndCopyMarkers)
{
    auto* views = GuiManager::GetInstance();
    views->setWelcomeToRiffoloShown (false, false);
    ASSERT_TRUE (WaitUntil ([views] { return ! views->isWelcomeToRiffoloShown(); }));
    auto& window = running.window();
    window.toFront (false);
    riffolo::test::RunPendingMessages();

    auto* fx = program ("Effect", 0);
    ASSERT_NE (fx, nullptr);
    auto* marker = placeEffectMarker (*fx, 10.0);
    const auto id = marker->GetID();
    const auto centre = marker->getLocalBounds().getCentre();
    const auto onLane = [this, marker, centre] (double seconds) {
        return marker->getLocalPoint (effect, juce::Point<int> (xOf (*effect, seconds) + centre.x, centre.y + marker->getY()));
    };
    ASSERT_EQ (window.getComponentAt (window.getLocalPoint (marker, centre)), marker) << "nothing covers the lane";

    riffolo::test::PeerMouse mouse (window);
    const auto drag = [&] (juce::ModifierKeys mods, double seconds) {
        auto* container = juce::DragAndDropContainer::findParentDragContainerFor (marker);
        ASSERT_NE (container, nullptr);
        mouse.Move (*marker, centre);
        mouse.Down (*marker, centre, mods);
        for (int step = 1; step <= 4; ++step)
            mouse.Drag (*marker, centre + (onLane (seconds) - centre) * step / 4);
        EXPECT_TRUE (container->isDragAndDropActive());
        mouse.Up (*marker, onLane (seconds));
        // The container lets a drag go on its next timer tick; a drag started before that is ignored.
        EXPECT_TRUE (WaitUntil ([container] { return ! container->isDragAndDropActive(); }));
        // Leaving the marker ends its copy mode, as a pointer moving on does.
        mouse.Move (*effect, { 2, 2 });
        riffolo::test::RunPendingMessages();
    };

    drag (juce::ModifierKeys::leftButtonModifier, 15.0);
    ASSERT_EQ (player->GetNumSeqData (false), 1);
    EXPECT_NEAR (entry (0).Time, 15.0, 0.1);
    EXPECT_EQ (entry (0).ID, id);
    const double moved = entry (0).Time;

    const int stored = library->GetMasterSourceList ("Effect", nullptr)->GetNumChildren();
    ASSERT_TRUE (WaitUntil ([marker, this] { return marker->getX() == effect->getPosition (entry (0).Time); }));
    drag (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), 22.0);
    ASSERT_EQ (player->GetNumSeqData (false), 2);
    tagRFSeqData original, copy;
    ASSERT_TRUE (player->GetSeqDataByID (id, original));
    EXPECT_DOUBLE_EQ (original.Time, moved);
    for (int i = 0; i < 2; ++i)
        if (entry (i).ID != id)
            copy = entry (i);
    EXPECT_NEAR (copy.Time, 22.0, 0.1);
    EXPECT_FALSE (copy.EffectID.isNull());
    EXPECT_NE (copy.EffectID, original.EffectID);
    EXPECT_EQ (library->GetMasterSourceList ("Effect", nullptr)->GetNumChildren(), stored + 1);
    auto* copied = library->GetItem (copy.EffectID, "Effect", nullptr, true);
    ASSERT_NE (copied, nullptr);
    EXPECT_TRUE (copied->IsAutoChange());
    EXPECT_EQ (copied->GetName (true), fx->GetName (true));
}

// Last: Xlib's macros would clash with the names above.
#include "testing/X11Desktop.h"

namespace
{
// What the X server shows, not what the component thinks.
bool x11Mapped (juce::Component& window)
{
    auto* peer = window.getPeer();
    riffolo::test::x11::Desktop desktop;
    return peer != nullptr && desktop.isMapped ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle());
}

void warpPointer (juce::Component& component, juce::Point<int> point)
{
    riffolo::test::x11::Desktop desktop;
    const auto physical = component.localPointToGlobal (point).toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor();
    XWarpPointer (desktop.display(), 0, desktop.root(), 0, 0, 0, 0, juce::roundToInt (physical.x), juce::roundToInt (physical.y));
    XSync (desktop.display(), False);
    riffolo::test::RunPendingMessages();
}
} // namespace
