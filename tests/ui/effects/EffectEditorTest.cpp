// The effect editor's containers and routing view in the running program.
#include "EffectEditorFixture.h"

#include "testing/ui/effects/EffectEditViewTestAccess.h"
#include "testing/ui/effects/EffectViewTestAccess.h"
#include "testing/ui/effects/RoutingViewTestAccess.h"

#include <thread>

using Riffolo::EffectEditViewTestAccess;
using Riffolo::EffectViewTestAccess;
using fxtest::EffectEditorTest;
using riffolo::test::RunPendingMessages;
using riffolo::test::WaitUntil;

namespace
{
constexpr int kAmp = 3, kCabinet = 4, kDelay = 7, kReverb = 8;

juce::DragAndDropTarget::SourceDetails dragOf (RoutingView& routing, int module, int x, int y)
{
    return { juce::var(), RoutingViewTestAccess::module (routing, module), { x, y } };
}

// A mouse event as the routing view hears it from one of its children (it listens to them).
juce::MouseEvent eventOn (juce::Component& component, juce::Point<int> position)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
             position.toFloat(), now, 1, false };
}

juce::String bounds (const juce::Component& c)
{
    return c.getBounds().toString();
}
} // namespace

TEST_F (EffectEditorTest, TheEditorStacksItsFourViewsAndDumpsItsGeometry)
{
    ASSERT_EQ (view->getWidth(), 770);
    ASSERT_EQ (view->getHeight(), 440);
    EXPECT_EQ (EffectViewTestAccess::toolbar (*view)->getBounds(), juce::Rectangle<int> (0, 0, 770, 25));
    EXPECT_EQ (view->GetEditView()->getBounds(), juce::Rectangle<int> (0, 25, 770, 215));
    EXPECT_EQ (EffectViewTestAccess::separator (*view)->getBounds(), juce::Rectangle<int> (0, 240, 770, 5));
    EXPECT_EQ (routing->getBounds(), juce::Rectangle<int> (0, 245, 770, 195));
    EXPECT_EQ (routing->getName(), "RFFXRoutingPane");
    EXPECT_EQ (EffectViewTestAccess::toolbar (*view)->getName(), "RFFXHeaderPane");

    // The panel sits bottom-centred in the edit view at its picture's size.
    auto* panel = view->GetEditView()->GetPanelView();
    EXPECT_EQ (panel->getBottom(), 215);
    EXPECT_EQ (panel->getX(), (770 - panel->getWidth()) / 2);

    // Every module of the strip sits inside the view, the cabinet's button hidden behind the amplifier's.
    juce::String dump;
    for (int k = 0; k < RoutingView::kNumModules; ++k)
    {
        auto* module = RoutingViewTestAccess::module (*routing, k);
        dump << "module " << k << " area " << RoutingViewTestAccess::routingArea (*routing, k).toString() << " button " << bounds (*module)
             << " label " << bounds (*RoutingViewTestAccess::modelLabel (*routing, k)) << " " << RoutingViewTestAccess::modelLabel (*routing, k)->getText() << "\n";
        if (k == kCabinet)
        {
            EXPECT_FALSE (module->isVisible());
            EXPECT_FALSE (RoutingViewTestAccess::modelLabel (*routing, k)->isVisible());
            continue;
        }
        EXPECT_TRUE (module->isVisible()) << k;
        EXPECT_TRUE (routing->getLocalBounds().contains (module->getBounds())) << k << " " << bounds (*module);
        EXPECT_TRUE (routing->getLocalBounds().contains (RoutingViewTestAccess::modelLabel (*routing, k)->getBounds())) << k;
    }
    riffolo::test::ScreenshotFolder().getChildFile ("effect-editor-geometry.txt").replaceWithText (dump);

    // The amplifier's label names the amplifier short and the cabinet in full.
    const auto amp = program().modules[kAmp].model, cabinet = program().modules[kCabinet].model;
    EXPECT_EQ (RoutingViewTestAccess::modelLabel (*routing, kAmp)->getText(),
               effects->GetModelAbbrName (kAmp, amp, false).toUpperCase() + " / "
                   + effects->GetModelFullName (kCabinet, cabinet, false).toUpperCase());
}

TEST_F (EffectEditorTest, RoutingAreasShareTheWidthWithCapsAndFollowTheChainOrder)
{
    struct Case
    {
        const char* what;
        int gainWidth, ampWidth, otherWidth;
        int gainArea, ampArea, otherArea;
    };
    // 770 over eight shown modules; excess over a cap is shared by all eight (integer division).
    const Case cases[] {
        { "equal widths", 50, 50, 50, 96, 96, 96 },
        { "gain over its cap", 300, 50, 50, 140 + 215 / 8, 59 + 215 / 8, 59 + 215 / 8 },
        { "amp over its cap", 50, 400, 50, 51 + 230 / 8, 180 + 230 / 8, 51 + 230 / 8 },
        { "no width yet", 0, 0, 0, 96, 96, 96 },
    };
    for (const auto& c : cases)
    {
        for (int k = 0; k < RoutingView::kNumModules; ++k)
            RoutingViewTestAccess::module (*routing, k)->setSize (k == 0 ? c.gainWidth : (k == kAmp ? c.ampWidth : c.otherWidth), 80);
        routing->CalcRoutingArea();
        EXPECT_EQ (RoutingViewTestAccess::routingArea (*routing, 0).getWidth(), c.gainArea) << c.what;
        EXPECT_EQ (RoutingViewTestAccess::routingArea (*routing, kAmp).getWidth(), c.ampArea) << c.what;
        EXPECT_EQ (RoutingViewTestAccess::routingArea (*routing, kDelay).getWidth(), c.otherArea) << c.what;
        EXPECT_TRUE (RoutingViewTestAccess::routingArea (*routing, kCabinet).isEmpty()) << c.what;
        // The areas tile the strip from 0 in chain order.
        int x = 0;
        for (int position = 0; position < 9; ++position)
        {
            const int module = program().order[(size_t) position];
            if (module == kCabinet)
                continue;
            EXPECT_EQ (RoutingViewTestAccess::routingArea (*routing, module).getX(), x) << c.what << " module " << module;
            x += RoutingViewTestAccess::routingArea (*routing, module).getWidth();
        }
    }
    routing->Refresh (false);
}

TEST_F (EffectEditorTest, DraggingReordersLiveWithoutSwappingBackAndNeverSplitsAmpAndCabinet)
{
    ASSERT_GT (effects->GetChainByModule (kDelay), effects->GetChainByModule (kAmp));
    auto area = [this] (int module) { return RoutingViewTestAccess::routingArea (*routing, module); };
    const int y = 150; // lower half: stays connected

    routing->itemDragEnter (dragOf (*routing, kDelay, area (kDelay).getCentreX(), y));
    EXPECT_EQ (RoutingViewTestAccess::highlightModule (*routing), kDelay);
    EXPECT_FALSE (RoutingViewTestAccess::upperHalf (*routing));

    // One step left onto the neighbour swaps; the next event in the same direction over the
    // slot the neighbour now holds (the areas are not laid out again yet) does not swap back.
    const int delayBefore = effects->GetChainByModule (kDelay);
    const int neighbour = program().order[(size_t) delayBefore - 1];
    routing->itemDragMove (dragOf (*routing, kDelay, area (kDelay).getCentreX(), y));
    routing->itemDragMove (dragOf (*routing, kDelay, area (neighbour).getCentreX(), y));
    EXPECT_EQ (effects->GetChainByModule (kDelay), delayBefore - 1);
    routing->itemDragMove (dragOf (*routing, kDelay, area (neighbour).getCentreX() - 3, y));
    EXPECT_EQ (effects->GetChainByModule (kDelay), delayBefore - 1);
    RunPendingMessages();

    // On across the amplifier: it lands before it, the cabinet stays right after it.
    for (int x = area (kDelay).getCentreX(); x > area (kAmp).getX() + 2; x -= 4)
    {
        routing->itemDragMove (dragOf (*routing, kDelay, x, y));
        RunPendingMessages();
        EXPECT_EQ (effects->GetChainByModule (kCabinet), effects->GetChainByModule (kAmp) + 1) << x;
    }
    EXPECT_EQ (effects->GetChainByModule (kDelay), effects->GetChainByModule (kAmp) - 1);
    routing->itemDropped (dragOf (*routing, kDelay, area (kDelay).getCentreX(), y));
    RunPendingMessages();
    EXPECT_EQ (effects->GetChainByModule (kDelay), effects->GetChainByModule (kAmp) - 1);
    EXPECT_EQ (RoutingViewTestAccess::module (*routing, kDelay)->getPosition(), routing->GetModulePosition (kDelay));
}

TEST_F (EffectEditorTest, DraggingUpDisconnectsAndLiftsByFiftyNinePixelsDownReconnects)
{
    const auto slot = RoutingViewTestAccess::routingArea (*routing, kDelay);
    const int connectedY = routing->GetModulePosition (kDelay).y;
    const int connectedLabelY = RoutingViewTestAccess::modelLabel (*routing, kDelay)->getY();
    ASSERT_TRUE (program().modules[kDelay].connected);

    routing->itemDragEnter (dragOf (*routing, kDelay, slot.getCentreX(), 150));
    routing->itemDragMove (dragOf (*routing, kDelay, slot.getCentreX(), 40));
    EXPECT_FALSE (program().modules[kDelay].connected);
    EXPECT_TRUE (RoutingViewTestAccess::upperHalf (*routing));
    RunPendingMessages();
    // The label rises by 6 - 195 / 3; the button, turned aside and so taller, at least as much.
    EXPECT_EQ (RoutingViewTestAccess::modelLabel (*routing, kDelay)->getY(), connectedLabelY - 59);
    EXPECT_LE (RoutingViewTestAccess::module (*routing, kDelay)->getY(), connectedY - 59);
    EXPECT_EQ (RoutingViewTestAccess::module (*routing, kDelay)->getY(), routing->GetModulePosition (kDelay).y);
    EXPECT_FALSE (RoutingViewTestAccess::module (*routing, kDelay)->IsConnected());
    // Photographed once the dragged module's highlight has faded in.
    WaitUntil ([&] { return ! RoutingViewTestAccess::fading (*routing); });
    fxtest::SaveBothScales (*view, "effect-editor-disconnected");

    // Above the strip and in the lower half both connect.
    routing->itemDragMove (dragOf (*routing, kDelay, slot.getCentreX(), -5));
    EXPECT_TRUE (program().modules[kDelay].connected);
    routing->itemDragMove (dragOf (*routing, kDelay, slot.getCentreX(), 40));
    routing->itemDragMove (dragOf (*routing, kDelay, slot.getCentreX(), 120));
    EXPECT_TRUE (program().modules[kDelay].connected);
    EXPECT_FALSE (RoutingViewTestAccess::upperHalf (*routing));

    // Leaving fades the highlight out by 0.01 per 100-ms tick, then clears it.
    routing->itemDragExit (dragOf (*routing, kDelay, slot.getCentreX(), 120));
    EXPECT_TRUE (RoutingViewTestAccess::fading (*routing));
    for (int tick = 0; tick < 14; ++tick)
        routing->guiIdle100();
    EXPECT_EQ (RoutingViewTestAccess::highlightModule (*routing), -1);
    EXPECT_FALSE (RoutingViewTestAccess::fading (*routing));
    RunPendingMessages();
    EXPECT_EQ (RoutingViewTestAccess::module (*routing, kDelay)->getY(), connectedY);
    EXPECT_EQ (RoutingViewTestAccess::modelLabel (*routing, kDelay)->getY(), connectedLabelY);

    // The amplifier and the cabinet are never disconnected by dragging.
    routing->itemDragMove (dragOf (*routing, kAmp, RoutingViewTestAccess::routingArea (*routing, kAmp).getCentreX(), 40));
    EXPECT_TRUE (program().modules[kAmp].connected);
    EXPECT_FALSE (RoutingViewTestAccess::module (*routing, kAmp)->m_bDraggable);
}

TEST_F (EffectEditorTest, EffectEventsFromAnotherThreadOnlyPostAndTheRefreshAppliesThem)
{
    // The manager reports on the thread that made the change; nothing on screen changes there.
    std::thread worker ([this] { effects->DisconnectModule (kReverb, false); });
    worker.join();
    EXPECT_TRUE (RoutingViewTestAccess::module (*routing, kReverb)->IsConnected());
    ASSERT_TRUE (WaitUntil ([this] { return ! RoutingViewTestAccess::module (*routing, kReverb)->IsConnected(); }));
    EXPECT_EQ (RoutingViewTestAccess::module (*routing, kReverb)->getY(), routing->GetModulePosition (kReverb).y);

    // Twelve different events make one refresh of the edit view; a burst of pedal events one more.
    auto* edit = view->GetEditView();
    auto* proxy = edit->GetProxy();
    const int before = edit->GetNumRefreshes();
    std::thread burst ([proxy, this] {
        proxy->OnRFEffectGuitarProgramChanged (effects);
        proxy->OnRFEffectSelectedModuleChanged (effects, 1, 2);
        proxy->OnRFEffectSelectedModelChanged (effects, 1, 2);
        proxy->OnRFEffectModulePassed (effects, 1);
        proxy->OnRFEffectModuleBypassed (effects, 1);
        proxy->OnRFEffectCompareStarted (effects);
        proxy->OnRFEffectCompareStopped (effects);
        proxy->OnRFEffectParamEditStarted (effects);
        proxy->OnRFEffectParamEditStopped (effects);
        proxy->OnRFEffectExpPedalValueChanged (effects);
        proxy->OnRFEffectFootSWStateChanged (effects);
        proxy->OnRFEffectFootSWTapStopped (effects, 0);
    });
    burst.join();
    ASSERT_TRUE (WaitUntil ([edit, before] { return edit->GetNumRefreshes() == before + 1; }));
    RunPendingMessages();
    EXPECT_EQ (edit->GetNumRefreshes(), before + 1);
    for (int i = 0; i < 500; ++i)
        proxy->OnRFEffectExpPedalValueChanged (effects);
    EXPECT_TRUE (edit->IsRefreshQueued());
    ASSERT_TRUE (WaitUntil ([edit, before] { return edit->GetNumRefreshes() == before + 2; }));
    RunPendingMessages();
    EXPECT_EQ (edit->GetNumRefreshes(), before + 2);
    EXPECT_FALSE (edit->IsRefreshQueued());
}

TEST_F (EffectEditorTest, ClicksSelectSwitchAndOpenCatalogs)
{
    // A catalog open for the delay; the reverb's button closes it and selects the reverb.
    views->setCatalogShown (6, true);
    RoutingViewTestAccess::module (*routing, kReverb)->triggerClick();
    RunPendingMessages();
    EXPECT_FALSE (views->isCatalogShown());
    EXPECT_EQ (program().selectedModule, kReverb);

    // The reverb's catalog button opens kind 7; again closes it.
    effects->SetSelectedModule (1, true);
    RoutingViewTestAccess::catalogButton (*routing, kReverb)->triggerClick();
    RunPendingMessages();
    EXPECT_EQ (views->getCatalogShown(), 7);
    EXPECT_EQ (program().selectedModule, kReverb);
    EXPECT_EQ (RoutingViewTestAccess::catalogButton (*routing, kReverb)->GetState(), 1);
    RoutingViewTestAccess::catalogButton (*routing, kReverb)->triggerClick();
    RunPendingMessages();
    EXPECT_FALSE (views->isCatalogShown());

    // The cabinet cannot be selected; the amplifier's power switches amplifier and cabinet together.
    RoutingViewTestAccess::powerButton (*routing, kAmp)->triggerClick();
    RunPendingMessages();
    EXPECT_EQ (program().selectedModule, kAmp);
    EXPECT_FALSE (program().modules[kAmp].connected);
    EXPECT_FALSE (program().modules[kCabinet].connected);
    RoutingViewTestAccess::powerButton (*routing, kAmp)->triggerClick();
    RunPendingMessages();
    EXPECT_TRUE (program().modules[kAmp].connected);
    EXPECT_TRUE (program().modules[kCabinet].connected);

    // The delay's power button toggles the delay only.
    RoutingViewTestAccess::powerButton (*routing, kDelay)->triggerClick();
    RunPendingMessages();
    EXPECT_FALSE (program().modules[kDelay].connected);
    EXPECT_EQ (program().selectedModule, kDelay);

    // Hover shows the module's power and catalog buttons; the gain has no catalog button and its
    // power button sits right of centre.
    routing->mouseMove (eventOn (*RoutingViewTestAccess::module (*routing, 0), { 5, 5 }));
    EXPECT_EQ (RoutingViewTestAccess::hoveredModule (*routing), 0);
    EXPECT_TRUE (RoutingViewTestAccess::powerButton (*routing, 0)->isVisible());
    EXPECT_FALSE (RoutingViewTestAccess::catalogButton (*routing, 0)->isVisible());
    const auto& gainArea = RoutingViewTestAccess::routingArea (*routing, 0);
    EXPECT_EQ (RoutingViewTestAccess::powerButton (*routing, 0)->getX(), gainArea.getX() + (gainArea.getWidth() - RoutingViewTestAccess::powerButton (*routing, 0)->getWidth()) / 2 + 1);
    routing->mouseMove (eventOn (*RoutingViewTestAccess::module (*routing, kDelay), { 5, 5 }));
    EXPECT_FALSE (RoutingViewTestAccess::powerButton (*routing, 0)->isVisible());
    EXPECT_TRUE (RoutingViewTestAccess::catalogButton (*routing, kDelay)->isVisible());
    const auto& delayArea = RoutingViewTestAccess::routingArea (*routing, kDelay);
    EXPECT_EQ (RoutingViewTestAccess::powerButton (*routing, kDelay)->getX(),
               delayArea.getX() + (delayArea.getWidth() - RoutingViewTestAccess::powerButton (*routing, kDelay)->getWidth()) / 2 - 12);
    routing->mouseExit (eventOn (*routing, { -5, -5 }));
    EXPECT_EQ (RoutingViewTestAccess::hoveredModule (*routing), -1);
    EXPECT_FALSE (RoutingViewTestAccess::powerButton (*routing, kDelay)->isVisible());
}

// The catalog page each module's catalog button opens; the gain, the cabinet and the noise
// reduction have none.
TEST_F (EffectEditorTest, EachModulesCatalogButtonOpensItsOwnCatalogPage)
{
    const int expected[RoutingView::kNumModules] { -1, 0, 1, 2, -1, -1, 5, 6, 7 };
    for (int k = 0; k < RoutingView::kNumModules; ++k)
    {
        views->setCatalogShown (views->getCatalogShown(), false);
        RoutingViewTestAccess::catalogButton (*routing, k)->triggerClick();
        RunPendingMessages();
        EXPECT_EQ (views->getCatalogShown(), expected[k]) << k;
        EXPECT_EQ (RoutingViewTestAccess::catalogButton (*routing, k)->GetState(), expected[k] >= 0 ? 1 : 0) << k;
    }
    views->setCatalogShown (views->getCatalogShown(), false);
}

TEST_F (EffectEditorTest, ModelPopupsListDisplayOrderTickTheCurrentModelAndApplyTheChoice)
{
    fxtest::MenuAnswer menu;

    // The delay: display order, id = model + 1, the current one ticked; a choice selects it.
    auto label = [this] { routing->mouseDown (eventOn (*RoutingViewTestAccess::modelLabel (*routing, kDelay), { 4, 4 })); };
    label();
    ASSERT_EQ (menu.shown, 1);
    EXPECT_EQ (program().selectedModule, kDelay);
    ASSERT_EQ ((int) menu.items.size(), effects->GetNumModels (kDelay));
    for (int i = 0; i < (int) menu.items.size(); ++i)
        EXPECT_EQ (menu.items[(size_t) i].id, effects->ConvertModelOrder (kDelay, i) + 1);
    EXPECT_EQ (menu.ticked(), program().modules[kDelay].model + 1);
    const int chosen = effects->ConvertModelOrder (kDelay, 3);
    menu.answer = chosen + 1;
    label();
    EXPECT_EQ (program().modules[kDelay].model, chosen);
    RunPendingMessages();
    EXPECT_EQ (RoutingViewTestAccess::modelLabel (*routing, kDelay)->getText(), effects->GetModelAbbrName (kDelay, chosen, false).toUpperCase());

    // The amplifier: twenty combinations, the matching pair ticked; a pair that is none ticks nothing.
    menu.answer = 0;
    auto ampLabel = [this] { routing->mouseDown (eventOn (*RoutingViewTestAccess::modelLabel (*routing, kAmp), { 4, 4 })); };
    ampLabel();
    ASSERT_EQ ((int) menu.items.size(), 20);
    const int combination = effects->GetAmpCabCombination (program().modules[kAmp].model, program().modules[kCabinet].model);
    EXPECT_EQ (menu.ticked(), combination + 1);
    menu.answer = 12;
    ampLabel();
    int amp = -1, cabinet = -1;
    effects->GetAmpCabCombination (11, amp, cabinet);
    EXPECT_EQ (program().modules[kAmp].model, amp);
    EXPECT_EQ (program().modules[kCabinet].model, cabinet);
    for (int other = 0; other < effects->GetNumModels (kCabinet); ++other)
        if (! effects->IsAmpCabCombination (amp, other))
        {
            effects->SetSelectedModel (other, kCabinet, true, true, false, true, false);
            break;
        }
    menu.answer = 0;
    ampLabel();
    EXPECT_EQ (menu.ticked(), 0);

    // The gain and the noise reduction have no popup.
    const int shownBefore = menu.shown;
    routing->mouseDown (eventOn (*RoutingViewTestAccess::modelLabel (*routing, 0), { 4, 4 }));
    EXPECT_EQ (menu.shown, shownBefore);
    EXPECT_FALSE (RoutingViewTestAccess::modelLabel (*routing, 0)->m_bShowArrow);
    EXPECT_TRUE (RoutingViewTestAccess::modelLabel (*routing, kDelay)->m_bShowArrow);
}

TEST_F (EffectEditorTest, CatalogRequestsSwapThePanelForThePaneAndWorkerEventsRefreshOnTheMessageThread)
{
    auto* edit = view->GetEditView();
    views->setCatalogShown (5, true);
    settle();
    ASSERT_NE (EffectEditViewTestAccess::currentPane (*edit), nullptr);
    EXPECT_TRUE (EffectEditViewTestAccess::currentPane (*edit)->isVisible());
    EXPECT_FALSE (edit->GetPanelView()->isVisible());
    // A module change reported on another thread refreshes the edit view on the message thread.
    const int refreshes = edit->GetNumRefreshes();
    std::thread worker ([this] { effects->SetSelectedModule (kAmp, true); });
    worker.join();
    EXPECT_EQ (edit->GetNumRefreshes(), refreshes);
    settle();
    EXPECT_GT (edit->GetNumRefreshes(), refreshes);
    // Closing the catalog brings the panel back.
    views->setCatalogShown (5, false);
    settle();
    EXPECT_EQ (EffectEditViewTestAccess::currentPane (*edit), nullptr);
    EXPECT_TRUE (edit->GetPanelView()->isVisible());
    // A request that names no kind (the cabinet's model selector) opens nothing.
    views->setCatalogShown (-1, true);
    settle();
    EXPECT_EQ (EffectEditViewTestAccess::currentPane (*edit), nullptr);
    EXPECT_TRUE (edit->GetPanelView()->isVisible());
}

TEST_F (EffectEditorTest, ScreenshotsOfTheDefaultProgramAtBothScales)
{
    RunPendingMessages();
    const auto big = fxtest::SaveBothScales (*view, "effect-editor-default");
    EXPECT_EQ (big.getWidth(), (int) std::round (770 * 1.405));
}

namespace
{
// The columns of a label's ink (its text and menu arrow) in view pixels at a scale: [first, last + 1).
juce::Range<int> inkColumns (juce::Component& label, float scale)
{
    const auto shot = label.createComponentSnapshot (label.getLocalBounds(), true, scale);
    const juce::Image::BitmapData data (shot, juce::Image::BitmapData::readOnly);
    int first = -1, last = -1;
    for (int x = 0; x < shot.getWidth(); ++x)
        for (int y = 0; y < shot.getHeight(); ++y)
            if (data.getPixelColour (x, y).getAlpha() > 60)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return {};
    const int origin = juce::roundToInt ((float) label.getX() * scale);
    return { origin + first, origin + last + 1 };
}
} // namespace

// Every model in every slot: each label at the chain's one font, never narrowed, its ink inside its
// own slot with a gap on both sides, at both screen scales.
TEST_F (EffectEditorTest, ChainLabelsFitTheirSlotsAtOneFontSizeForEveryModel)
{
    const auto font = RoutingViewTestAccess::modelLabel (*routing, 0)->getFont();
    int cases = 0;
    auto check = [&] (const juce::String& what) {
        RunPendingMessages();
        routing->Refresh (false);
        ++cases;
        for (int k = 0; k < RoutingView::kNumModules; ++k)
        {
            if (k == kCabinet)
                continue;
            auto* label = RoutingViewTestAccess::modelLabel (*routing, k);
            ASSERT_EQ (label->getFont().getHeight(), font.getHeight()) << what << " " << label->getText();
            ASSERT_EQ (label->getFont().getHorizontalScale(), 1.0f) << what << " " << label->getText();
            const auto& area = RoutingViewTestAccess::routingArea (*routing, k);
            for (float scale : { 1.0f, 1.405f })
            {
                const auto ink = inkColumns (*label, scale);
                const int gap = juce::roundToInt ((float) RoutingView::kLabelGap * scale);
                ASSERT_FALSE (ink.isEmpty()) << what;
                EXPECT_GE (ink.getStart(), juce::roundToInt ((float) area.getX() * scale) + gap)
                    << what << " " << label->getText() << " area " << area.toString() << " at " << scale;
                EXPECT_LE (ink.getEnd(), juce::roundToInt ((float) area.getRight() * scale) - gap)
                    << what << " " << label->getText() << " area " << area.toString() << " at " << scale;
            }
        }
    };
    for (int module : { 1, 2, kAmp, 6, kDelay, kReverb })
    {
        effects->LoadDefaultGuitarProgram (true);
        for (int model = 0; model < effects->GetNumModels (module); ++model)
        {
            effects->SetSelectedModel (model, module, true, true, false, true, false);
            if (module != kAmp)
            {
                check ("module " + juce::String (module) + " model " + juce::String (model));
                continue;
            }
            for (int cabinet = 0; cabinet < effects->GetNumModels (kCabinet); ++cabinet)
            {
                effects->SetSelectedModel (cabinet, kCabinet, true, true, false, true, false);
                check ("amp " + juce::String (model) + " cabinet " + juce::String (cabinet));
            }
        }
    }
    EXPECT_GT (cases, 280);

    // The contact sheet: the default chain, then the longest short names with a pair too long for its slot.
    std::vector<std::function<void()>> chains {
        [] {},
        [this] {
            for (auto [module, model] : { std::pair { 1, 6 }, { 2, 9 }, { kAmp, 17 }, { kCabinet, 0 }, { 6, 3 }, { kDelay, 10 }, { kReverb, 13 } })
                effects->SetSelectedModel (model, module, true, true, false, true, false);
        },
        [this] {
            for (auto [module, model] : { std::pair { 1, 15 }, { 2, 8 }, { kAmp, 0 }, { kCabinet, 7 }, { 6, 1 }, { kDelay, 8 }, { kReverb, 6 } })
                effects->SetSelectedModel (model, module, true, true, false, true, false);
        },
    };
    juce::StringArray texts;
    riffolo::test::SaveScreenshots ("chain-labels", [&] (float scale) {
        std::vector<juce::Image> shots;
        for (auto& chain : chains)
        {
            effects->LoadDefaultGuitarProgram (true);
            chain();
            RunPendingMessages();
            routing->Refresh (false);
            // The amplifier's pair when it fits its slot ("MGN METAL / WALNUT 1X8" does not).
            texts.add (RoutingViewTestAccess::modelLabel (*routing, kAmp)->getText());
            shots.push_back (riffolo::test::Render (*routing, scale));
        }
        return riffolo::test::ContactSheet (shots);
    });
    EXPECT_EQ (texts.joinIntoString (","), "BIRCH / BIRCH,MGN METAL,ALDER / SPRUCE,BIRCH / BIRCH,MGN METAL,ALDER / SPRUCE");
    effects->LoadDefaultGuitarProgram (true);
    RunPendingMessages();
}
