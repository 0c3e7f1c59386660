// The body pane's controls for the selected model, their gestures, and the control positions file.
#include "EffectEditorFixture.h"

#include "support/TempFolder.h"
#include "testing/ui/effects/CRFEffectControlPositionsTestAccess.h"
#include "testing/ui/effects/CRFFXEffectBodyPaneTestAccess.h"
#include "ui/effects/CRFEffectControlPositions.h"
#include "ui/effects/CRFFXEffectBodyPane.h"
#include "ui/toolkit/RFPicture.h"

using fxtest::EffectEditorTest;
using riffolo::test::RunPendingMessages;

namespace
{
// These tests select modules and models through the effect manager, let the editor settle, and
// read the body pane's controls through its test access class. They check which controls appear,
// where they sit, and what clicks and drags do to the program and its listeners. The positions
// file is tested on its own with temporary files, then against the pane with the bundle's
// document. Changes reach the pane through messages, so a selection is followed by settle or
// RunPendingMessages before the pane is read.
constexpr int kAmp = 3, kCabinet = 4;

struct Shown
{
    int knobs = 0, sliders = 0, switches = 0, bypass = 0;
};

// The pane has one knob, slider and switch for each control index, and a model shows those it
// needs. Counting the visible ones therefore tells what the panel offers.
Shown shownControls (CRFFXEffectBodyPane& pane)
{
    Shown shown;
    for (int i = 0; i < CRFFXEffectBodyPane::kNumControls; ++i)
    {
        shown.knobs += CRFFXEffectBodyPaneTestAccess::knob (pane, i)->isVisible() ? 1 : 0;
        shown.sliders += CRFFXEffectBodyPaneTestAccess::slider (pane, i)->isVisible() ? 1 : 0;
        shown.switches += CRFFXEffectBodyPaneTestAccess::paramButton (pane, i)->isVisible() ? 1 : 0;
    }
    for (int i = 0; i < CRFFXEffectBodyPane::kNumBypassButtons; ++i)
        shown.bypass += CRFFXEffectBodyPaneTestAccess::bypassButton (pane, i)->isVisible() ? 1 : 0;
    return shown;
}

class BodyPaneTest : public EffectEditorTest
{
protected:
    // Nothing is checked for null on the way, so the editor's panel must exist before this is
    // called.
    CRFFXEffectBodyPane& pane() { return *view->GetEditView()->GetPanelView()->GetBodyPane(); }

    // A model whose panel is four knobs and one on/off button.
    bool selectFourKnobModel (int& module, int& model)
    {
        for (module = 1; module <= 8; ++module)
        {
            // The amplifier's panel carries a second on/off button for the cabinet, so these two
            // do not fit a search for a panel with one button.
            if (module == kAmp || module == kCabinet)
                continue;
            for (model = 0; model < effects->GetNumModels (module); ++model)
            {
                if (effects->GetNumVstParams (module, model) != 4 || effects->GetNumBypassParams (module, model) != 1)
                    continue;
                bool knobs = true;
                // Control type 0 is the one shown as a knob; one parameter of another type rules
                // the model out.
                for (int p = 0; p < 4; ++p)
                    knobs = knobs && effects->GetParamControlType (p, module, model) == 0;
                if (! knobs)
                    continue;
                // The module is selected before its model, and settle lets the pane rebuild before
                // the caller looks at it.
                effects->SetSelectedModule (module, true);
                effects->SetSelectedModel (model, module, true, true, false, true, false);
                settle();
                return true;
            }
        }
        // The caller's variables now hold the loops' end values, with module at 9, so they may be
        // used only after a true result.
        return false;
    }
};
} // namespace

TEST_F (BodyPaneTest, AFourKnobModelShowsFourKnobsAndItsOnOffButtonOnItsPicture)
{
    int module = 0, model = 0;
    ASSERT_TRUE (selectFourKnobModel (module, model));
    const auto shown = shownControls (pane());
    EXPECT_EQ (shown.knobs, 4);
    EXPECT_EQ (shown.sliders, 0);
    EXPECT_EQ (shown.switches, 0);
    EXPECT_EQ (shown.bypass, 1);
    for (int p = 0; p < 4; ++p)
    {
        auto* knob = CRFFXEffectBodyPaneTestAccess::knob (pane(), p);
        EXPECT_TRUE (knob->isVisible());
        EXPECT_EQ (pane().getParameter (knob), p);
        EXPECT_EQ (knob->getValue(), effects->GetParameter (0, p, module));
        // The order starts at 1 because JUCE reads 0 as no explicit order.
        EXPECT_EQ (knob->getExplicitFocusOrder(), p + 1);
    }
    // -1 is the answer for a component that stands for no parameter, such as an on/off button or
    // the pane itself.
    EXPECT_EQ (pane().getParameter (CRFFXEffectBodyPaneTestAccess::bypassButton (pane(), 0)), -1);
    EXPECT_EQ (pane().getParameter (&pane()), -1);
    // The pane takes its picture's size and the panel follows it.
    if (CRFFXEffectBodyPaneTestAccess::background (pane()).isValid())
    {
        EXPECT_EQ (pane().getWidth(), Riffolo::Picture::Width (CRFFXEffectBodyPaneTestAccess::background (pane())));
        EXPECT_EQ (view->GetEditView()->GetPanelView()->getWidth(), pane().getWidth());
    }
    fxtest::SaveBothScales (*view, "effect-editor-four-knob-model");
}

TEST_F (BodyPaneTest, TheAmpShowsItsKnobsAndTwoOnOffButtonsTheSecondSwitchingOnlyTheCabinet)
{
    effects->SetSelectedModule (kAmp, true);
    RunPendingMessages();
    const int model = program().modules[kAmp].model;
    const auto shown = shownControls (pane());
    // Each amplifier parameter has a knob, so the two counts must match for whatever model is
    // loaded.
    EXPECT_EQ (shown.knobs, effects->GetNumVstParams (kAmp, model));
    EXPECT_EQ (shown.bypass, 2);
    // Parameters 5 and 6 share one place in the focus order.
    if (effects->GetNumVstParams (kAmp, model) >= 7)
    {
        // Only a model with at least seven parameters has both of these knobs in use.
        EXPECT_EQ (CRFFXEffectBodyPaneTestAccess::knob (pane(), 5)->getExplicitFocusOrder(), CRFFXEffectBodyPaneTestAccess::knob (pane(), 6)->getExplicitFocusOrder());
    }

    // Created after the selection, so the list holds only what the clicks cause.
    fxtest::EventRecorder recorder (effects);
    CRFFXEffectBodyPaneTestAccess::bypassButton (pane(), 1)->triggerClick();
    RunPendingMessages();
    EXPECT_TRUE (program().modules[kAmp].connected);
    EXPECT_FALSE (program().modules[kCabinet].connected);
    // Exactly one event is expected, and its last number is the cabinet's module, 4. A second
    // event for the amplifier would fail here.
    EXPECT_EQ (recorder.events, juce::StringArray ("disconnected 0 0 4"));
    CRFFXEffectBodyPaneTestAccess::bypassButton (pane(), 0)->triggerClick();
    RunPendingMessages();
    EXPECT_FALSE (program().modules[kAmp].connected);
    // The result is not checked, since the wait only serves the screenshot that follows.
    riffolo::test::WaitUntil ([&] { return ! CRFFXEffectBodyPaneTestAccess::bypassButton (pane(), 0)->isDown(); }); // the click's flash is over
    fxtest::SaveBothScales (*view, "effect-editor-amp");
}

TEST_F (BodyPaneTest, AKnobDragIsOneGestureAroundTheParameterChangesAndDoubleClickRestoresTheDefault)
{
    int module = 0, model = 0;
    ASSERT_TRUE (selectFourKnobModel (module, model));
    auto* knob = CRFFXEffectBodyPaneTestAccess::knob (pane(), 1);
    EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryVerticalDrag);

    fxtest::EventRecorder recorder (effects);
    const double before = effects->GetParameter (0, 1, module);
    riffolo::test::MouseGesture mouse (*knob);
    // Both moves go upward from the centre, 20 and then 40 pixels, which raises a vertically
    // dragged knob. The parameter must start below its maximum for the later comparison to hold.
    const auto centre = knob->getLocalBounds().getCentre();
    mouse.Down (centre);
    mouse.Drag (centre.translated (0, -20));
    mouse.Drag (centre.translated (0, -40));
    mouse.Up (centre.translated (0, -40));
    // The least a drag can give is a start, one set, one notification and a stop.
    ASSERT_GE (recorder.events.size(), 4);
    EXPECT_EQ (recorder.events[0], "start 0 1 " + juce::String (module));
    EXPECT_EQ (recorder.events[recorder.events.size() - 1], "stop 0 1 " + juce::String (module));
    EXPECT_TRUE (recorder.events.contains ("set 0 1 " + juce::String (module)));
    EXPECT_TRUE (recorder.events.contains ("notify 0 1 " + juce::String (module)));
    EXPECT_GT (effects->GetParameter (0, 1, module), before);
    // The value text is the tooltip's last line. If there were no line break, JUCE would return
    // the whole tooltip.
    EXPECT_EQ (knob->getTooltip().fromLastOccurrenceOf ("\n", false, false), effects->GetParameterString (0, 1, module));

    mouse.DoubleClick (centre);
    // The double click must restore the exact default, without a tolerance.
    EXPECT_DOUBLE_EQ (effects->GetParameter (0, 1, module), effects->GetInitValue (0, 1, module, -1));

    // Knob mode 1 turns the knobs by circular dragging, at once.
    views->setKnobMode (1);
    RunPendingMessages();
    // The pointer fetched at the start is still in use: the existing knob is restyled, not
    // replaced.
    EXPECT_EQ (knob->getSliderStyle(), juce::Slider::Rotary);
    views->setKnobMode (0);
}

TEST_F (BodyPaneTest, TheFocusedKnobKeepsTheFocusAcrossAProgramChange)
{
    int module = 0, model = 0;
    ASSERT_TRUE (selectFourKnobModel (module, model));
    auto* knob = CRFFXEffectBodyPaneTestAccess::knob (pane(), 2);
    // The window has to be in front before one of its knobs can take the keyboard focus.
    running.window().toFront (true);
    knob->grabKeyboardFocus();
    if (! knob->hasKeyboardFocus (false))
        GTEST_SKIP() << "the display gives no keyboard focus";
    // Changes knob 0 and not the focused knob 2, so the refresh has something new to show
    // elsewhere on the pane.
    effects->SetParameter (0, 0, effects->GetMaxValue (0, 0, module, -1), module, true);
    // Called directly instead of posted, so the refresh is finished before the focus is checked.
    pane().handleCommandMessage (CRFFXEffectBodyPane::kCommandRefresh);
    EXPECT_TRUE (knob->hasKeyboardFocus (false));
    riffolo::test::SaveScreenshot (pane(), "knob-focus-effect");
}

namespace
{
juce::File writePositions (const juce::File& file, const juce::String& text)
{
    file.replaceWithText (text);
    return file;
}
} // namespace

TEST (ControlPositions, TheUserFileOverridesTheBundleAsAWholeAndIsReadOnlyWhenItChanges)
{
    riffolo::test::TempFolder folder;
    const auto file = folder / "EffectControlPositions.xml";
    CRFEffectControlPositions positions (file);
    // No case expects either of these numbers, so a result that fell back to the table cannot be
    // mistaken for one read from a file.
    const juce::Point<int> table (7, 9);

    struct Case
    {
        const char* what;
        const char* document; // null: no user file
        const char* model;
        const char* control;
        juce::Point<int> expected;
    };
    // Names lose their spaces, so the model Xyz Two is the element XyzTwo, and the control Mix
    // Level gives the attributes MixLevel_X and MixLevel_Y. A missing attribute counts as 0, but a
    // missing model or an unreadable file gives the caller's table position.
    const Case cases[] {
        { "model and control named plainly", "<P><XyzTwo MixLevel_X='12' MixLevel_Y='34'/></P>", "Xyz Two", "Mix Level", { 12, 34 } },
        { "apostrophes and slashes go, hyphens stay", "<P><ItsAB-2 Hi-Cut_X='5' Hi-Cut_Y='6'/></P>", "It's A/B-2", "Hi-Cut", { 5, 6 } },
        { "a missing attribute gives 0", "<P><XyzTwo MixLevel_X='12'/></P>", "Xyz Two", "Mix Level", { 12, 0 } },
        { "a model missing from the user file takes the table", "<P><Other A_X='1' A_Y='1'/></P>", "Xyz Two", "Mix Level", table },
        { "power buttons by number", "<P><XyzTwo Power1_X='-3' Power1_Y='40'/></P>", "Xyz Two", "Power1", { -3, 40 } },
        { "a file that does not parse counts as missing", "<P><XyzTwo", "Xyz Two", "Mix Level", table },
    };
    // One positions object serves all the rows, so each row also proves that a changed file is
    // noticed. The rows' times lie 1 to 6 seconds ahead, each later than the last.
    for (const auto& c : cases)
    {
        writePositions (file, c.document);
        // Same second, same size would look unchanged: make each version distinct.
        file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (&c - cases + 1));
        EXPECT_EQ (positions.GetPosition (c.model, c.control, table), c.expected) << c.what;
    }

    // Parsed once until the file changes.
    writePositions (file, "<P><XyzTwo MixLevel_X='1' MixLevel_Y='2'/></P>");
    // 100 seconds ahead is beyond the times used by the rows, so this version counts as new.
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (100));
    // Taken before the first lookup of the new version, so the five lookups below may add just one
    // read.
    const int reads = CRFEffectControlPositionsTestAccess::userFileReads (positions);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (positions.GetPosition ("Xyz Two", "Mix Level", table), juce::Point<int> (1, 2));
    EXPECT_EQ (CRFEffectControlPositionsTestAccess::userFileReads (positions), reads + 1);
    writePositions (file, "<P><XyzTwo MixLevel_X='3' MixLevel_Y='4'/></P>");
    // The new text is exactly as long as the old one, so the time is what tells the two versions
    // apart.
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (200));
    EXPECT_EQ (positions.GetPosition ("Xyz Two", "Mix Level", table), juce::Point<int> (3, 4));
    EXPECT_EQ (CRFEffectControlPositionsTestAccess::userFileReads (positions), reads + 2);

    // Without the user file the bundle's document (or, without one, the table) serves.
    file.deleteFile();
    // The bundle's document may be absent. Only then is the result known here, namely the table
    // position.
    const auto* bundle = positions.GetDocument();
    if (bundle == nullptr)
    {
        EXPECT_EQ (positions.GetPosition ("Xyz Two", "Mix Level", table), table);
    }
    // The space, the apostrophe and the slash go, while the hyphen stays.
    EXPECT_EQ (CRFEffectControlPositions::PlainName ("A 'b/c-d"), "Abc-d");
}

TEST_F (BodyPaneTest, TheBundlePositionsPutEveryAmpGainKnobAndThePitchShifterOnOffButtonOnThePanelPicture)
{
    riffolo::test::TempFolder folder;
    // The temporary folder is empty, so there is no user file and the document can only come from
    // the bundle.
    CRFEffectControlPositions bundle (folder / "EffectControlPositions.xml");
    ASSERT_NE (bundle.GetDocument(), nullptr);

    // The pane's control sits where the bundle's document puts it, wholly on the pane's picture.
    const auto expectOnPicture = [this, &bundle] (juce::Component& control, const juce::String& name, juce::Point<int> table)
    {
        // The name of the selected model and control, put into each message, because one test
        // walks through many models. An ASSERT in here leaves only this lambda, so the loop goes
        // on with the next control.
        const auto where = effects->GetModelAbbrName (-1, -1, false) + " " + name;
        ASSERT_TRUE (control.isVisible()) << where;
        ASSERT_TRUE (CRFFXEffectBodyPaneTestAccess::background (pane()).isValid()) << where;
        // The expected place is looked up separately, with the same names and fallback the pane
        // should use, and compared with where the control really is.
        EXPECT_EQ (control.getPosition(), bundle.GetPosition (effects->GetModelAbbrName (-1, -1, false), name, table)) << where;
        EXPECT_GT (control.getWidth(), 0) << where;
        // The control's bounds are in the pane's coordinates and the picture's start at 0, 0, so
        // the whole control must lie within the picture's width and height.
        EXPECT_TRUE (CRFFXEffectBodyPaneTestAccess::background (pane()).getBounds().contains (control.getBounds())) << where << " " << control.getBounds().toString();
    };

    effects->SetSelectedModule (kAmp, true);
    for (int model = 0; model < effects->GetNumModels (kAmp); ++model)
    {
        effects->SetSelectedModel (model, kAmp, true, true, false, true, false);
        settle();
        // The name is also the key for the position, so a renamed parameter would look up another
        // entry.
        const auto name = effects->GetParameterName (0, 0, -1);
        EXPECT_EQ (name, "Gain");
        expectOnPicture (*CRFFXEffectBodyPaneTestAccess::knob (pane(), 0), name, effects->GetParamControlPosition (0, kAmp, -1));
        // The second button on the amplifier's panel belongs to the cabinet, so its fallback comes
        // from the cabinet's table although its key is Power1.
        expectOnPicture (*CRFFXEffectBodyPaneTestAccess::bypassButton (pane(), 1), "Power1", effects->GetParamBypassPosition (0, kCabinet, -1));
    }

    constexpr int kModulation = 6, kPitchShifter = 8;
    effects->SetSelectedModule (kModulation, true);
    effects->SetSelectedModel (kPitchShifter, kModulation, true, true, false, true, false);
    settle();
    expectOnPicture (*CRFFXEffectBodyPaneTestAccess::bypassButton (pane(), 0), "Power0", effects->GetParamBypassPosition (0, kModulation, kPitchShifter));
}

TEST_F (BodyPaneTest, ScreenshotsOfOnePanelOfEveryModuleInAContactSheet)
{
    // Gain, pedal, amplifier, noise reduction, modulation, delay and reverb, each with its controls.
    std::array<std::vector<juce::Image>, 2> shots;
    for (int module : { 0, 1, 3, 5, 6, 7, 8 })
    {
        effects->SetSelectedModule (module, true);
        // Takes the model in the middle of the list: with 5 models, 5 / 2 gives index 2.
        effects->SetSelectedModel (effects->GetNumModels (module) / 2, module, true, true, false, true, false);
        settle();
        auto& edit = *view->GetEditView();
        // Model names can hold spaces, apostrophes and slashes. They are taken out because the
        // name becomes part of a file name, where a slash would mean a folder.
        const auto name = "effect-panel-" + juce::String (module) + "-" + effects->GetModelAbbrName (-1, -1, false).removeCharacters (" '/");
        fxtest::SaveBothScales (edit, name);
        for (int i = 0; i < 2; ++i)
            shots[(size_t) i].push_back (edit.createComponentSnapshot (edit.getLocalBounds(), true, i == 0 ? 1.0f : 1.405f));
        // Every shown control lies on the pane.
        for (int p = 0; p < CRFFXEffectBodyPane::kNumControls; ++p)
            for (juce::Component* c : { (juce::Component*) CRFFXEffectBodyPaneTestAccess::knob (pane(), p), (juce::Component*) CRFFXEffectBodyPaneTestAccess::slider (pane(), p),
                                        (juce::Component*) CRFFXEffectBodyPaneTestAccess::paramButton (pane(), p) })
            {
                if (c->isVisible() && CRFFXEffectBodyPaneTestAccess::background (pane()).isValid())
                {
                    // An overlap with the pane is enough here. The test over every model below
                    // asks for full containment.
                    EXPECT_TRUE (pane().getLocalBounds().intersects (c->getBounds())) << name << " " << p;
                }
            }
    }
    for (int i = 0; i < 2; ++i)
    {
        // The sheet is as wide as the widest shot and as high as all of them together, with 8
        // pixels after each. The drawing loop must advance by the same amount, or the last shots
        // would be cut off.
        int w = 0, h = 0;
        for (auto& shot : shots[(size_t) i])
        {
            w = juce::jmax (w, shot.getWidth());
            h += shot.getHeight() + 8;
        }
        juce::Image sheet (juce::Image::ARGB, w, h, true);
        {
            // The inner block ends the drawing context before the image is written to the file.
            juce::Graphics g (sheet);
            g.fillAll (juce::Colour (0xff101010));
            int y = 0;
            for (auto& shot : shots[(size_t) i])
            {
                g.drawImageAt (shot, 0, y);
                y += shot.getHeight() + 8;
            }
        }
        auto file = riffolo::test::ScreenshotFolder().getChildFile (i == 0 ? "effect-panels-contact-sheet-1.png"
                                                                           : "effect-panels-contact-sheet-1.405.png");
        // A JUCE file stream continues at the end of an existing file, so the old sheet is removed
        // first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (sheet, out);
    }
}

namespace
{
// The name goes only into failure messages; the checks use the bounds.
struct PlacedControl
{
    juce::String name;
    juce::Rectangle<int> bounds;
};

// Gathers just the visible controls, of all four kinds, since hidden ones may keep bounds from an
// earlier model.
std::vector<PlacedControl> placedControls (CRFFXEffectBodyPane& pane)
{
    std::vector<PlacedControl> placed;
    const auto add = [&placed] (juce::Component* c, const juce::String& name) {
        if (c->isVisible())
            placed.push_back ({ name, c->getBounds() });
    };
    for (int p = 0; p < CRFFXEffectBodyPane::kNumControls; ++p)
    {
        add (CRFFXEffectBodyPaneTestAccess::knob (pane, p), "knob " + juce::String (p));
        add (CRFFXEffectBodyPaneTestAccess::slider (pane, p), "slider " + juce::String (p));
        add (CRFFXEffectBodyPaneTestAccess::paramButton (pane, p), "switch " + juce::String (p));
    }
    for (int k = 0; k < CRFFXEffectBodyPane::kNumBypassButtons; ++k)
        add (CRFFXEffectBodyPaneTestAccess::bypassButton (pane, k), "on/off " + juce::String (k));
    return placed;
}
} // namespace

// Every model of every module, positioned by the bundle or by the tables: each shown control has a
// size, a place of its own (never the pane's corner, where an unresolved position lands), lies wholly
// on the panel and touches no other control.
TEST_F (BodyPaneTest, EveryModelsControlsLieOnTheirPanelApartFromEachOtherAndOffTheCorner)
{
    // Counts the panels really checked, for the test at the end.
    int panels = 0;
    for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
    {
        effects->SetSelectedModule (module, true);
        // A module without models is still visited once, and the selection below is then skipped.
        for (int model = 0; model < juce::jmax (1, effects->GetNumModels (module)); ++model)
        {
            if (effects->GetNumModels (module) > 0)
                effects->SetSelectedModel (model, module, true, true, false, true, false);
            settle();
            const auto where = "module " + juce::String (module) + " " + effects->GetModelAbbrName (-1, -1, false);
            // Without a picture there is no panel to measure against, so the model is passed over
            // and not counted.
            if (! CRFFXEffectBodyPaneTestAccess::background (pane()).isValid())
                continue;
            ++panels;
            const auto panel = pane().getLocalBounds();
            const auto placed = placedControls (pane());
            for (size_t i = 0; i < placed.size(); ++i)
            {
                const auto& c = placed[i];
                const auto at = where + " " + c.name + " " + c.bounds.toString();
                // Checked on its own because an empty rectangle intersects nothing and would slip
                // through the overlap check below.
                EXPECT_FALSE (c.bounds.isEmpty()) << at;
                EXPECT_NE (c.bounds.getPosition(), juce::Point<int>()) << at;
                EXPECT_TRUE (panel.contains (c.bounds)) << at << " on " << panel.toString();
                // Starting at i + 1 compares each pair once: four controls give six comparisons.
                // Two controls that share only an edge do not intersect.
                for (size_t j = i + 1; j < placed.size(); ++j)
                    EXPECT_FALSE (c.bounds.intersects (placed[j].bounds)) << at << " and " << placed[j].name << " " << placed[j].bounds.toString();
            }
        }
    }
    // Models without a picture are skipped, so if the pictures failed to load the loops would pass
    // without checking anything. This keeps that from counting as success.
    EXPECT_GT (panels, 100);

    // The one-knob panels at both scales, for the contact sheet.
    for (int module : { 0, 5 })
    {
        // Only the module is selected, so the panel shows whichever model the module has at this
        // point.
        effects->SetSelectedModule (module, true);
        settle();
        fxtest::SaveBothScales (*view->GetEditView(), "effect-panel-one-knob-" + juce::String (module));
    }
}
