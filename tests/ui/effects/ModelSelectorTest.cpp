// The effect model selector on the running program's effect and view managers, in a window of its
// own (the toolbar keeps its selector hidden), clicked through the window.
#include "EffectEditorFixture.h"

#include "testing/ui/effects/EffectModelSelectorTestAccess.h"
#include "ui/effects/EffectModelSelector.h"
#include "ui/toolkit/RFColours.h"

using Access = Riffolo::EffectModelSelectorTestAccess;
using fxtest::EffectEditorTest;
using riffolo::test::RunPendingMessages;

namespace
{
// Drives an effect model selector with simulated mouse clicks and checks it against the effect
// manager's program and the view manager's catalogs. A test first sets module and model in the
// effect manager through select(), then clicks a control, and reads the result from the program,
// the label and the button states. The managers belong to the running program, so a test brings
// the state it depends on to a known value first. The constants are module numbers, used both as
// arguments to the manager and as indexes into the program's modules.
constexpr int kGain = 0, kPedal1 = 1, kAmp = 3, kCabinet = 4, kNoiseReduction = 5, kModulation = 6;

class ModelSelectorTest : public EffectEditorTest
{
protected:
    void SetUp() override
    {
        EffectEditorTest::SetUp();
        selector = std::make_unique<Riffolo::EffectModelSelector>();
        selector->initialize();
        // The size is read after initialize(). The extra 20 with the offset of 10 leaves a margin
        // of 10 on every side of the selector.
        window.setSize (selector->getWidth() + 20, selector->getHeight() + 20);
        window.addAndMakeVisible (*selector);
        selector->setTopLeftPosition (10, 10);
        // Being on the desktop gives the window a native peer, which the simulated mouse in
        // click() works through.
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
        RunPendingMessages();
    }
    void TearDown() override
    {
        // The view manager is shared with the rest of the program, so a catalog left open by a
        // failed test is closed here rather than carried into the next one.
        views->setCatalogShown (views->getCatalogShown(), false);
        // The selector goes before its window leaves the desktop and before the base fixture is
        // torn down.
        selector.reset();
        window.removeFromDesktop();
        EffectEditorTest::TearDown();
    }

    // The model is the effect manager's own number, not a place in the display order, so callers
    // convert with ConvertModelOrder first. With the default of -1 the module keeps the model it
    // has.
    void select (int module, int model = -1)
    {
        effects->SetSelectedModule (module, true);
        if (model >= 0)
            effects->SetSelectedModel (model, module, true, true, false, true, false);
        settle();
    }
    // Reads the program itself rather than the selector's label, so a wrong display cannot hide a
    // wrong model or the other way round.
    int model (int module) const { return program().modules[(size_t) module].model; }
    void click (juce::Component& target)
    {
        riffolo::test::PeerMouse mouse (window);
        const auto centre = target.getLocalBounds().getCentre();
        // The pointer is brought over the target before the press, and press and release share one
        // point so that they make a click. Settling before returning lets callers check the result
        // at once.
        mouse.Move (target, centre);
        mouse.Down (target, centre);
        mouse.Up (target, centre);
        settle();
    }

    // Declared before the selector, so members are destroyed child first even if TearDown() has
    // not reset it.
    juce::Component window;
    std::unique_ptr<Riffolo::EffectModelSelector> selector;
};
} // namespace

// Each of the power, name, catalog, previous and next controls takes the clicks on its own place.
TEST_F (ModelSelectorTest, TheControlsLieInsideTheSelectorAndNoneCoversAnother)
{
    const juce::Component* controls[] { Access::powerButton (*selector), Access::label (*selector),
                                        Access::catalogButton (*selector), Access::prevButton (*selector),
                                        Access::nextButton (*selector) };
    for (size_t i = 0; i < std::size (controls); ++i)
    {
        // getBounds() is in the parent's coordinates, so this comparison takes the controls as
        // direct children of the selector.
        EXPECT_TRUE (selector->getLocalBounds().contains (controls[i]->getBounds()))
            << i << " " << controls[i]->getBounds().toString() << " in " << selector->getLocalBounds().toString();
        // Starting at i + 1 compares each pair once and no control with itself: five controls give
        // 4 + 3 + 2 + 1 = 10 pairs.
        for (size_t j = i + 1; j < std::size (controls); ++j)
            EXPECT_FALSE (controls[i]->getBounds().intersects (controls[j]->getBounds()))
                << i << " " << controls[i]->getBounds().toString() << " and " << j << " " << controls[j]->getBounds().toString();
    }
    fxtest::SaveBothScales (*selector, "effect-model-selector");
}

// Gain and noise reduction have one model each: no steps, no catalog and no menu.
TEST_F (ModelSelectorTest, OnlyModulesWithSeveralModelsStepOpenTheirMenuAndTheirCatalog)
{
    fxtest::MenuAnswer menu;
    for (int module : { kGain, kPedal1, kAmp, kCabinet, kNoiseReduction, kModulation })
    {
        select (module);
        const bool several = module != kGain && module != kNoiseReduction;
        EXPECT_EQ (Access::prevButton (*selector)->isEnabled(), several) << module;
        EXPECT_EQ (Access::nextButton (*selector)->isEnabled(), several) << module;
        EXPECT_EQ (Access::catalogButton (*selector)->isEnabled(), several) << module;
        // With -1 for module and model the name asked for is that of the current selection, which
        // select() has just set.
        EXPECT_EQ (Access::label (*selector)->getText(), effects->GetModelFullName (-1, -1, false)) << module;
        // The counter runs on through the loop, so each pass compares with its own start. For gain
        // it stays at 0, and the first pedal takes it from 0 to 1.
        const int before = menu.shown;
        click (*Access::label (*selector));
        EXPECT_EQ (menu.shown, before + (several ? 1 : 0)) << module;
    }
}

TEST_F (ModelSelectorTest, StepsGoAlongTheDisplayOrderAndStopAtBothEnds)
{
    const int count = effects->GetNumModels (kPedal1);
    // With three models or more, a step inward from either end lands on a place that is not the
    // other end.
    ASSERT_GE (count, 3);
    // Places run from 0 to count - 1. Expected models are always converted from a place, because
    // neighbours in the display need not have neighbouring numbers.
    select (kPedal1, effects->ConvertModelOrder (kPedal1, count - 1));
    // A step past the end must neither wrap round to place 0 nor leave the list.
    click (*Access::nextButton (*selector));
    EXPECT_EQ (model (kPedal1), effects->ConvertModelOrder (kPedal1, count - 1)) << "the last model stays";
    click (*Access::prevButton (*selector));
    EXPECT_EQ (model (kPedal1), effects->ConvertModelOrder (kPedal1, count - 2));
    EXPECT_EQ (Access::label (*selector)->getText(), effects->GetModelFullName (-1, -1, false));

    select (kPedal1, effects->ConvertModelOrder (kPedal1, 0));
    click (*Access::prevButton (*selector));
    EXPECT_EQ (model (kPedal1), effects->ConvertModelOrder (kPedal1, 0)) << "the first model stays";
    click (*Access::nextButton (*selector));
    EXPECT_EQ (model (kPedal1), effects->ConvertModelOrder (kPedal1, 1));
}

TEST_F (ModelSelectorTest, TheMenuListsTheModelsInDisplayOrderTicksTheCurrentAndSelectsTheChosen)
{
    // Place 2 keeps the expected tick away from the first entry, where a menu that ignored the
    // current model might put it.
    select (kModulation, effects->ConvertModelOrder (kModulation, 2));
    fxtest::MenuAnswer menu;
    click (*Access::label (*selector));
    ASSERT_EQ (menu.shown, 1);
    // Fatal on a mismatch, since the loop below converts every entry's index as a display place.
    ASSERT_EQ ((int) menu.items.size(), effects->GetNumModels (kModulation));
    for (int p = 0; p < (int) menu.items.size(); ++p)
    {
        const int g = effects->ConvertModelOrder (kModulation, p);
        // Menu ids are the model number plus one, because JUCE returns 0 for a dismissed menu.
        // Model 0 therefore has id 1.
        EXPECT_EQ (menu.items[(size_t) p].id, g + 1) << p;
        EXPECT_EQ (menu.items[(size_t) p].text, effects->GetModelFullName (-1, g, false).toUpperCase()) << p;
        EXPECT_EQ (menu.items[(size_t) p].ticked, g == model (kModulation)) << p;
    }

    // A choice selects that model; a dismissed menu changes nothing.
    const int chosen = effects->ConvertModelOrder (kModulation, 4);
    menu.answer = chosen + 1;
    click (*Access::label (*selector));
    EXPECT_EQ (model (kModulation), chosen);
    menu.answer = 0;
    click (*Access::label (*selector));
    EXPECT_EQ (model (kModulation), chosen);
}

// The catalog button by module: the kind it opens, and its state while catalogs are shown.
TEST_F (ModelSelectorTest, TheCatalogButtonOpensTheModulesCatalogAndClosesAnyShownOne)
{
    struct Case
    {
        int module;
        int opens; // catalog kind, -1 none
    };
    // The cabinet's button is enabled, yet it has no catalog of its own to open, so both of its
    // clicks must leave everything closed.
    for (const auto& c : { Case { kPedal1, 0 }, Case { kAmp, 2 }, Case { kModulation, 5 }, Case { kCabinet, -1 } })
    {
        select (c.module);
        // Each case starts with nothing shown, so a catalog found after the click was opened by
        // it. When none is shown getCatalogShown() gives -1, and the call merely hides nothing.
        views->setCatalogShown (views->getCatalogShown(), false);
        settle();
        click (*Access::catalogButton (*selector));
        EXPECT_EQ (views->getCatalogShown(), c.opens) << c.module;
        EXPECT_EQ (Access::catalogButton (*selector)->GetState(), c.opens >= 0 ? 1 : 0) << c.module;
        // A second click closes it.
        click (*Access::catalogButton (*selector));
        EXPECT_FALSE (views->isCatalogShown()) << c.module;
        EXPECT_EQ (Access::catalogButton (*selector)->GetState(), 0) << c.module;
    }

    // The amplifier's button is on while any of the combination, amplifier and cabinet catalogs shows.
    select (kAmp);
    for (int kind : { 2, 3, 4 })
    {
        // Shown through the view manager and not by the button, so the button has to follow the
        // manager's state rather than its own clicks.
        views->setCatalogShown (kind, true);
        settle();
        EXPECT_EQ (Access::catalogButton (*selector)->GetState(), 1) << kind;
    }
    // With the cabinet selected the button is off, and a click closes the shown catalog, opening none.
    select (kCabinet);
    views->setCatalogShown (3, true);
    settle();
    EXPECT_EQ (Access::catalogButton (*selector)->GetState(), 0);
    click (*Access::catalogButton (*selector));
    EXPECT_FALSE (views->isCatalogShown());
}

TEST_F (ModelSelectorTest, ThePowerButtonSwitchesTheModuleAndTheNameTakesItsColour)
{
    select (kModulation);
    // The module may start on or off depending on the loaded program, so it is switched on only if
    // needed.
    if (! program().modules[kModulation].connected)
        click (*Access::powerButton (*selector));
    ASSERT_TRUE (program().modules[kModulation].connected);
    EXPECT_EQ (Access::powerButton (*selector)->GetState(), 1);
    EXPECT_EQ (Access::label (*selector)->findColour (juce::Label::textColourId), juce::Colour (Riffolo::SelectedColour));

    click (*Access::powerButton (*selector));
    EXPECT_FALSE (program().modules[kModulation].connected);
    EXPECT_EQ (Access::powerButton (*selector)->GetState(), 0);
    EXPECT_EQ (Access::label (*selector)->findColour (juce::Label::textColourId), juce::Colour (Riffolo::TextColour));

    click (*Access::powerButton (*selector));
    EXPECT_TRUE (program().modules[kModulation].connected);
    EXPECT_EQ (Access::powerButton (*selector)->GetState(), 1);
}

TEST_F (ModelSelectorTest, AProgramChangeFlashesTheOverlayOnceAndLeavesItHidden)
{
    juce::Component* flash = nullptr;
    // The overlay is found by its component name, so renaming it in the selector breaks this test
    // at the assertion below.
    for (auto* child : selector->getChildren())
        if (child->getName() == "ButtonFlash")
            flash = child;
    ASSERT_NE (flash, nullptr);
    EXPECT_FALSE (flash->isVisible());
    // Behind the name and the buttons.
    EXPECT_EQ (selector->getIndexOfChildComponent (flash), 0);

    // Counts the times the overlay comes up, however fast its fade runs.
    struct Shows : juce::ComponentListener
    {
        // The callback comes for hiding as well as showing. One flash makes two calls but adds
        // only 1.
        void componentVisibilityChanged (juce::Component& c) override { count += c.isVisible() ? 1 : 0; }
        int count = 0;
    } shows;
    flash->addComponentListener (&shows);
    effects->LoadDefaultGuitarProgram (true);
    RunPendingMessages();
    // The fade needs the message loop, so messages are run inside the condition. Hidden alone is
    // not enough, as the animator may still be working on the overlay.
    EXPECT_TRUE (riffolo::test::WaitUntil ([flash] {
        RunPendingMessages();
        return ! flash->isVisible() && ! juce::Desktop::getInstance().getAnimator().isAnimating (flash);
    }));
    // The overlay outlives the local listener, so it must be removed before the test returns. The
    // wait above is a non-fatal check so that this line is reached even after a timeout.
    flash->removeComponentListener (&shows);
    EXPECT_EQ (shows.count, 1);
}
