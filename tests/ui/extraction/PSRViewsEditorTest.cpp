// The part-extraction editor in the running program with a song playing: gestures on its controls
// reach the unit's parameters, a program load brings every control along, the veil
// follows the bypass, and screenshots of its modes at both scales.
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/extraction/MaskedSpeakerTestAccess.h"
#include "testing/ui/extraction/PSREditFieldTestAccess.h"
#include "testing/ui/extraction/PSREditViewTestAccess.h"
#include "testing/ui/extraction/PSRParameterPageTestAccess.h"
#include "testing/ui/extraction/PSRViewTestAccess.h"
#include "testing/ui/extraction/SpeakerViewTestAccess.h"
#include "testing/ui/extraction/TestComponentTestAccess.h"
#include "app/CommandManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/extraction/DummySlider.h"
#include "ui/extraction/InsttypeSelector.h"
#include "ui/extraction/MaskedSpeaker.h"
#include "ui/extraction/MovableField.h"
#include "ui/extraction/PSREditField.h"
#include "ui/extraction/PSREditView.h"
#include "ui/extraction/PSRFacade.h"
#include "ui/extraction/PSRInstrumentSelector.h"
#include "ui/extraction/PSRMediator.h"
#include "ui/extraction/PSROnOffMask.h"
#include "ui/extraction/PSRParameterViews.h"
#include "ui/extraction/PSRView.h"
#include "ui/extraction/PositionArea.h"
#include "ui/extraction/ReduceExtractSelector.h"
#include "ui/extraction/SpeakerView.h"
#include "ui/extraction/TestComponent.h"
#include "ui/extraction/ToggledContainer.h"
#include "ui/main/EditorView.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

using riffolo::test::WaitUntil;
using Riffolo::PSRFacade;
using Riffolo::MaskedSpeakerTestAccess;
using Riffolo::PSREditFieldTestAccess;
using Riffolo::PSREditViewTestAccess;
using Riffolo::PSRParameterPageTestAccess;
using Riffolo::PSRViewTestAccess;
using Riffolo::SpeakerViewTestAccess;
using Riffolo::TestComponentTestAccess;

namespace
{
// The preset part-extraction program "Reduce Vocal" of the bundle.
const char* const kReduceVocal = "0718293a4b5c6d7e8f90a1b2c3d4e5f6";

// Runs the whole program once for each test and keeps raw pointers into it, which SetUp fills and
// the fixture does not own. A test acts through a control, the facade or the engine, runs the
// pending messages so that the change can spread, and then compares the three. Most tests call
// openAndPlaySong() first, because the veil covers the editor while there is no song.
class PSRViewsEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program has to run before anything else here, since the editor view is taken from
        // its pane and the managers are its singletons. If one of the ASSERTs below fails, gtest
        // skips the test body but still calls TearDown, which therefore touches none of the
        // pointers set here.
        running.start();
        Riffolo::ActionHost::SetDialogs (&host);
        effects = CRFEffectManager::GetInstance();
        player = CRFAudioPlayerManager::GetInstance();
        views = GuiManager::GetInstance();
        auto* editor = dynamic_cast<Riffolo::EditorView*> (running.pane().GetEditorView());
        ASSERT_NE (editor, nullptr);
        view = dynamic_cast<Riffolo::PSRView*> (editor->GetPSRView());
        ASSERT_NE (view, nullptr);
        edit = dynamic_cast<Riffolo::PSREditView*> (PSRViewTestAccess::getEditView (*view));
        ASSERT_NE (edit, nullptr);
        field = PSREditViewTestAccess::getEditField (*edit);
        panel = &PSREditFieldTestAccess::getPanel (*field);
        views->setEditor (1);
        riffolo::test::RunPendingMessages();
    }
    void TearDown() override
    {
        // The program stops while the dialogs are still registered, so nothing asked for during
        // shutdown meets a null host. The pointer is cleared afterwards because host is a member
        // of the fixture and dies with it.
        running.stop();
        Riffolo::ActionHost::SetDialogs (nullptr);
    }

    // A stereo mix: a voice-band tone in the middle and two guitars off to the sides.
    void openAndPlaySong()
    {
        const int frames = (int) (60.0 * playertest::kRate);
        // The path goes into host.chosen before the command runs, because host is the registered
        // dialogs object that answers the file question. The 440 Hz tone is the same in both
        // channels and so sits in the centre, while 196 Hz is only in the left one and 330 Hz only
        // in the right one.
        host.chosen = playertest::writeWav (folder / "Band.wav", 2, frames, [] (int frame, int channel) {
            const int centre = playertest::tone (440.0, frame, 0.25);
            const int side = playertest::tone (channel == 0 ? 196.0 : 330.0, frame, 0.2);
            return centre + side;
        });
        auto* commands = CommandManager::GetInstance();
        commands->performAction (commands->getCommandID ("Open Audio File"));
        // Each step waits for the one before: the song is loaded and the player idle, then the
        // welcome view and the retired views are gone, then playback runs, and only then is the
        // bypass lifted. The last wait is for the veil, which would otherwise still take the
        // clicks meant for the controls.
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        ASSERT_TRUE (WaitUntil ([this] { return ! views->isWelcomeToRiffoloShown() && GuiManagerTestAccess::numRetiredViews (*views) == 0; }));
        commands->performAction (commands->getCommandID ("Play|Pause"));
        ASSERT_TRUE (WaitUntil ([this] { return player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }));
        effects->DisablePSRBypass (false);
        ASSERT_TRUE (WaitUntil ([this] { return ! PSREditViewTestAccess::getMask (*edit)->isShown(); }));
        riffolo::test::RunPendingMessages();
    }

    // Reads the value as the facade reports it. The checks use it as the expected value for the
    // controls, and the gesture test also compares it with what the effect manager holds.
    double facade (PSRFacade::Parameter id) { return PSRFacade::getInstance()->getParameter (id); }

    // Looks the program up by its id and hands it to the effect manager. The messages are run
    // before returning, so the caller can check the controls at once.
    void loadProgram (const char* id)
    {
        auto* item = CRFLibraryManager::GetInstance()->GetItem (juce::Uuid (id), "PSR_300", nullptr, true);
        ASSERT_NE (item, nullptr);
        ASSERT_TRUE (effects->SetPSRProgram (item, true));
        riffolo::test::RunPendingMessages();
    }

    // Every control shows the engine's current values.
    void expectControlsFollowTheEngine()
    {
        // Instrument and position are whole numbers kept as doubles, so they are cast for the
        // comparisons. The mode stays a double: 0 is reduce and 1 is extract.
        const int instrument = (int) facade (PSRFacade::Instrument);
        const int position = (int) facade (PSRFacade::Position);
        const double mode = facade (PSRFacade::ReduceExtract);
        EXPECT_EQ (TestComponentTestAccess::getTypeStrip (*panel).getParameter (0), instrument);
        for (int number : { 1, 2, 3 })
            EXPECT_EQ (TestComponentTestAccess::getPicture (*panel, number).getParameter (0), instrument) << number;
        EXPECT_EQ (TestComponentTestAccess::getReduceExtract (*panel).getParameter (0), mode);
        // Parameter 3 of a picture says whether it is shown. Position 3 means left and right
        // together: picture 3 then gives way to the side pictures, of which number 1 is checked
        // below. At positions 0, 1 and 2 picture 3 stands alone.
        EXPECT_EQ (TestComponentTestAccess::getPicture (*panel, 3).getParameter (3), position == 3 ? 0.0 : 1.0);
        // Lit in extract mode: the part that is kept.
        EXPECT_EQ (TestComponentTestAccess::getPicture (*panel, 3).getParameter (1), mode > 0.5 ? 1.0 : 0.0);
        EXPECT_EQ (TestComponentTestAccess::getPicture (*panel, 1).getParameter (3), position == 3 ? 1.0 : 0.0);
        // The lit column is where the beam points: the centre's own range of directions lights C.
        const double direction = facade (PSRFacade::BeamDirection);
        // The centre range is half open: a direction of -0.1 or 0.0 lights the column, 0.1 does
        // not. At position 3 the column must be dark whatever the direction is.
        EXPECT_EQ (TestComponentTestAccess::getPositionArea (*panel).getParameter (1), position != 3 && direction >= -0.1 && direction < 0.1 ? 1.0 : 0.0);

        auto& detail = TestComponentTestAccess::getDetailView (*panel);
        // The order is that of the sliders on the detail page, since the loop uses one index for
        // both. A slider added or moved there needs the same change here.
        const PSRFacade::Parameter ids[6] { PSRFacade::BandMin, PSRFacade::BandMax, PSRFacade::BeamDirection,
                                            PSRFacade::BeamWidth, PSRFacade::BeamGain, PSRFacade::LoHiBoost };
        for (int i = 0; i < 6; ++i)
        {
            // The slider snaps to the unit's step.
            const double step = PSRFacade::getInstance()->getIntervalValue (ids[i]);
            // A value rounded to the nearest step is at most half a step off. With a step of 0.5,
            // for instance, 10.3 is shown as 10.5, which is 0.2 away and within 0.25. The extra
            // 1e-6 absorbs floating-point error.
            EXPECT_NEAR (PSRParameterPageTestAccess::getSlider (detail, i).getValue(), facade (ids[i]), step / 2 + 1e-6) << i;
            EXPECT_EQ (PSRParameterPageTestAccess::getSlider (detail, i).getMinimum(), PSRFacade::getInstance()->getMinValue (ids[i])) << i;
        }
        EXPECT_EQ (PSRParameterPageTestAccess::getAreaSelector (detail).getParameter (0), facade (PSRFacade::BeamType));

        // Both speakers show the same band, so each is held against the same two edges. The casts
        // give the two entries the single type that a braced list needs in a range loop.
        for (auto* speaker : { (Riffolo::SpeakerView*) &PSREditFieldTestAccess::getSpeakerL (*field), (Riffolo::SpeakerView*) &PSREditFieldTestAccess::getSpeakerR (*field) })
        {
            EXPECT_NEAR (SpeakerViewTestAccess::getLowerMask (*speaker).getParameter (0), facade (PSRFacade::BandMin), 1e-3);
            EXPECT_NEAR (SpeakerViewTestAccess::getUpperMask (*speaker).getParameter (0), facade (PSRFacade::BandMax), 1e-3);
            EXPECT_EQ (SpeakerViewTestAccess::getLowerMask (*speaker).getParameter (5), mode);
        }
    }

    riffolo::test::TempFolder folder;
    // Declared before running, and so destroyed after it: the dialogs object outlives the program
    // that was given its address.
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    CRFEffectManager* effects = nullptr;
    CRFAudioPlayerManager* player = nullptr;
    GuiManager* views = nullptr;
    Riffolo::PSRView* view = nullptr;
    Riffolo::PSREditView* edit = nullptr;
    Riffolo::PSREditField* field = nullptr;
    Riffolo::TestComponent* panel = nullptr;
};

// A mouse event as the toolkit delivers it to the listeners of `source`.
juce::MouseEvent eventOn (juce::Component& source, juce::Point<int> p, bool dragged)
{
    // The position is in the coordinates of source and is passed as the press position too. A
    // handler that asks the event for its distance from the drag start therefore gets 0, and a
    // drag works only if the handler remembers the press from its own mouseDown.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &source, &source, juce::Time::getCurrentTime(), p.toFloat(),
                             juce::Time::getCurrentTime(), 1, dragged);
}

void writePng (const juce::Image& image, const juce::String& name)
{
    const auto file = riffolo::test::ScreenshotFolder().getChildFile (name + ".png");
    // A juce::FileOutputStream opens an existing file at its end. Without the delete, a second run
    // would append its picture to the old one, and viewers would go on showing the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

TEST_F (PSRViewsEditor, ReplacesThePlaceholderAndHidesItsHelpers)
{
    EXPECT_EQ (view->getWidth(), 770);
    EXPECT_EQ (view->getHeight(), 440);
    EXPECT_TRUE (view->isVisible());
    EXPECT_EQ (edit->getY(), PSRViewTestAccess::getToolbar (*view)->getHeight());
    // The two offsets cancel out, -36 + 36 = 0, so a change to one of them needs the opposite
    // change to the other.
    EXPECT_EQ (field->getX(), -36);
    EXPECT_EQ (panel->getX(), 36);
    // The cast turns the mediator into its Delegate base before the comparison, so both sides are
    // the same kind of pointer even if that base does not lie at the start of the object.
    EXPECT_EQ (PSRFacade::getInstance()->getDelegate(), static_cast<PSRFacade::Delegate*> (PSREditFieldTestAccess::getMediator (*field)));

    // Never shown, but they still follow the engine.
    EXPECT_FALSE (TestComponentTestAccess::getEasyView (*panel).isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (TestComponentTestAccess::getSpeakerSlider (*panel, i).isVisible());
    for (int number : { 4, 5, 6 })
        EXPECT_FALSE (TestComponentTestAccess::getPicture (*panel, number).isVisible()) << number;
    EXPECT_NEAR (PSRParameterPageTestAccess::getSlider (TestComponentTestAccess::getEasyView (*panel), 0).getValue(), facade (PSRFacade::BandMin), 1e-6);

    // The lower panel starts on the type strip.
    EXPECT_TRUE (TestComponentTestAccess::getInstrumentSelectView (*panel).isVisible());
    EXPECT_FALSE (TestComponentTestAccess::getDetailView (*panel).isVisible());
}

TEST_F (PSRViewsEditor, GesturesChangeTheUnitAndAProgramLoadBringsEveryControlAlong)
{
    openAndPlaySong();
    expectControlsFollowTheEngine();

    // Drag the instrument across the stage: the beam direction moves with it.
    auto& picture = TestComponentTestAccess::getPicture (*panel, 3);
    ASSERT_TRUE (picture.isVisible());
    // This is the value that the facade calls BeamDirection, as the comparison after the drag
    // confirms. Reading it from the effect manager shows that the gesture got past the controls
    // and into the engine.
    const double directionBefore = effects->GetParameter (4, 4, -1);
    const int xBefore = picture.getX();
    // Drags towards the side with more room, so that the 48 points are not cut off at an end of
    // the stage. A picture at 249 goes to 297, one at 250 goes back to 202.
    const bool toTheRight = xBefore < 250;
    // The press goes to the picture and to the field that drags it, as the toolkit delivers it.
    auto& movable = TestComponentTestAccess::getMovableField (*panel);
    const juce::Point<int> grip (100, 230);
    ASSERT_TRUE (picture.hitTest (grip.x, grip.y));
    picture.mouseDown (eventOn (picture, grip, false));
    movable.mouseDown (eventOn (picture, grip, false));
    const juce::Point<int> to = grip + juce::Point<int> (toTheRight ? 48 : -48, 0);
    movable.mouseDrag (eventOn (picture, to, true));
    movable.mouseUp (eventOn (picture, to, false));
    riffolo::test::RunPendingMessages();
    EXPECT_NE (picture.getX(), xBefore);
    EXPECT_NE (effects->GetParameter (4, 4, -1), directionBefore);
    EXPECT_DOUBLE_EQ (facade (PSRFacade::BeamDirection), effects->GetParameter (4, 4, -1));
    // The field's object holds X as a double while a component stands on whole points, hence the
    // cast: an X of 100.7 puts the picture at 100.
    EXPECT_EQ ((int) TestComponentTestAccess::getMovableField (*panel).getObject (4)->getParameter (0), picture.getX());

    // Pull the left speaker's lower mask up: the band's low edge rises, on all four masks.
    auto& mask = SpeakerViewTestAccess::getLowerMask (PSREditFieldTestAccess::getSpeakerL (*field));
    const double lowBefore = effects->GetParameter (4, 6, -1);
    // The mask's area is a slanted polygon, and the centre of its bounding box need not lie inside
    // it. The hit test makes sure that the press really lands on the mask.
    const auto grab = MaskedSpeakerTestAccess::getHitPath (mask).getBounds().getCentre().toInt();
    ASSERT_TRUE (mask.hitTest (grab.x, grab.y));
    riffolo::test::MouseGesture pull (mask);
    pull.Down (grab);
    // The state is shared by all four masks, so the one farthest from the press is checked: the
    // upper mask of the other speaker. 2 is pressed, and the 1 expected after the release is
    // hovered, because the pointer has not left the mask.
    EXPECT_EQ (SpeakerViewTestAccess::getUpperMask (PSREditFieldTestAccess::getSpeakerR (*field)).getParameter (4), 2.0);
    // Screen y grows downwards, so subtracting 30 pulls the mask up towards the middle of the
    // face, where the low edge has its highest value.
    pull.Drag (grab - juce::Point<int> (0, 30));
    pull.Up (grab - juce::Point<int> (0, 30));
    EXPECT_EQ (SpeakerViewTestAccess::getUpperMask (PSREditFieldTestAccess::getSpeakerR (*field)).getParameter (4), 1.0);
    riffolo::test::RunPendingMessages();
    EXPECT_GT (effects->GetParameter (4, 6, -1), lowBefore);
    EXPECT_NEAR (SpeakerViewTestAccess::getLowerMask (PSREditFieldTestAccess::getSpeakerR (*field)).getParameter (0), effects->GetParameter (4, 6, -1), 1e-3);

    // The switch toggles reduce and extract.
    const double mode = effects->GetParameter (4, 0, -1);
    riffolo::test::MouseGesture click (TestComponentTestAccess::getReduceExtract (*panel));
    click.Down ({ 60, 12 });
    click.Up ({ 60, 12 });
    riffolo::test::RunPendingMessages();
    // Compares the side of 0.5 on which each value lies, so the check asks for a real change of
    // mode and not just for a different number.
    EXPECT_NE (effects->GetParameter (4, 0, -1) > 0.5, mode > 0.5);
    expectControlsFollowTheEngine();

    // Another program: every control follows, the strip and the pictures show its vocal.
    loadProgram (kReduceVocal);
    EXPECT_EQ ((int) facade (PSRFacade::Instrument), 8);
    EXPECT_EQ ((int) facade (PSRFacade::Position), 1);
    EXPECT_LT (effects->GetParameter (4, 0, -1), 0.5);
    expectControlsFollowTheEngine();
}

TEST_F (PSRViewsEditor, TheVeilFollowsTheBypassAndAClickSwitchesExtractionOn)
{
    auto* mask = PSREditViewTestAccess::getMask (*edit);
    // No song: the veil swallows clicks, which change nothing.
    EXPECT_TRUE (mask->isShown());
    EXPECT_TRUE (mask->hitTest (400, 200));

    openAndPlaySong();
    EXPECT_FALSE (mask->hitTest (400, 200));
    // The bypass flag changes within the call and is asserted at once. The veil is checked only
    // after the pending messages have run, since it learns of the change through them.
    effects->EnablePSRBypass (false);
    ASSERT_TRUE (effects->IsPSRBypassed());
    riffolo::test::RunPendingMessages();
    EXPECT_TRUE (mask->isShown());
    riffolo::test::MouseGesture click (*mask);
    click.Down ({ 400, 200 });
    click.Up ({ 400, 200 });
    EXPECT_FALSE (effects->IsPSRBypassed());
    EXPECT_EQ (facade (PSRFacade::OnOff), 1.0);
}

TEST_F (PSRViewsEditor, ScreenshotsOfItsModesInAContactSheet)
{
    openAndPlaySong();
    loadProgram (kReduceVocal);
    auto* facadeInstance = PSRFacade::getInstance();
    auto& toggle = TestComponentTestAccess::getToggledContainer (*panel);

    // One list for each scale, filled in step by shoot, so the two contact sheets show the same
    // modes in the same order.
    std::vector<juce::Image> sheets[2];
    auto shoot = [&] (const juce::String& name) {
        riffolo::test::RunPendingMessages();
        riffolo::test::WaitForAnimationsToEnd();
        // A mask shows or hides its frequency label as it paints: one paint first, as the
        // screen's would be, so the shot shows the labels the held or released mask asks for.
        riffolo::test::Render (*view);
        for (int i = 0; i < 2; ++i)
        {
            const float scale = riffolo::test::kScreenshotScales[i];
            const auto shot = view->createComponentSnapshot (view->getLocalBounds(), true, scale);
            writePng (shot, "psr-" + name + (i == 0 ? "-1" : "-1.405"));
            sheets[i].push_back (shot);
        }
    };
    for (int extract = 0; extract < 2; ++extract)
    {
        facadeInstance->setParameter (PSRFacade::ReduceExtract, (double) extract);
        for (int page = 0; page < 2; ++page)
        {
            // setParameter takes its value by reference and a control may write the accepted value
            // back, as LandRBar does when it limits 900 to 770. It therefore gets a variable of
            // its own and not the loop counter.
            double value = page;
            toggle.setParameter (0, value);
            shoot (juce::String (extract ? "extract" : "reduce") + (page ? "-expert" : "-easy"));
        }
    }
    // Left and right, with a mask held: all four masks light up and the band's edge shows.
    facadeInstance->setParameter (PSRFacade::Position, 3.0);
    riffolo::test::RunPendingMessages();
    riffolo::test::MouseGesture press (SpeakerViewTestAccess::getUpperMask (PSREditFieldTestAccess::getSpeakerL (*field)));
    press.Down ({ 120, 60 });
    // Taken between Down and Up, because the frequency labels are visible only in the pressed
    // state.
    shoot ("left-and-right-mask-held");
    press.Up ({ 120, 60 });
    // After Up the masks are still hovered and would draw their cover picture. Moving the pointer
    // out clears that before the next shots.
    press.Exit ({ 120, 60 });
    // Other instruments at the sides: a solo guitar on the left, the bass on the right.
    for (auto [instrument, position, name] : { std::tuple { 0, 0, "solo-guitar-left" }, std::tuple { 7, 2, "bass-right-extract" },
                                               std::tuple { 4, 1, "backing-guitar-centre" } })
    {
        facadeInstance->setParameter (PSRFacade::Instrument, instrument);
        facadeInstance->setParameter (PSRFacade::Position, position);
        // Only position 2, the bass, is shot in extract mode. The guitars at positions 0 and 1 are
        // shot in reduce mode.
        facadeInstance->setParameter (PSRFacade::ReduceExtract, position == 2 ? 1.0 : 0.0);
        riffolo::test::RunPendingMessages();
        EXPECT_EQ (TestComponentTestAccess::getPicture (*panel, 3).getParameter (0), instrument);
        shoot (name);
    }
    // Bypassed: under the veil.
    effects->EnablePSRBypass (false);
    shoot ("bypassed");
    effects->DisablePSRBypass (false);

    for (int i = 0; i < 2; ++i)
        writePng (riffolo::test::ContactSheet (sheets[i]), i == 0 ? "psr-contact-sheet-1" : "psr-contact-sheet-1.405");
    // Four shots of mode and page, one with the mask held, three instruments and one bypassed: 4 +
    // 1 + 3 + 1 = 9. At the larger scale the width is 770 * 1.405 = 1081.85, rounded to 1082. A
    // new shot changes the count.
    EXPECT_EQ (sheets[0].size(), 9u);
    EXPECT_EQ (sheets[1][0].getWidth(), (int) std::round (770 * 1.405f));
}

// The stage with the beam at the left end, the centre and the right end: the instrument picture
// stands in the lit column, at the C mark when centred; screenshots at both scales.
TEST_F (PSRViewsEditor, ThePictureStandsInTheLitColumnWhereTheBeamPoints)
{
    openAndPlaySong();
    loadProgram (kReduceVocal);
    auto* facadeInstance = PSRFacade::getInstance();
    // Any position but 3 would show picture 3, the one followed here. At position 3 it is hidden
    // and the centre column stays dark.
    facadeInstance->setParameter (PSRFacade::Position, 1.0);
    auto& picture = TestComponentTestAccess::getPicture (*panel, 3);
    auto& area = TestComponentTestAccess::getPositionArea (*panel);
    const std::tuple<double, int, const char*> cases[] { { -2.0, 0, "left-L200" }, { 0.0, 1, "centre-C000" }, { 2.0, 2, "right-R200" } };
    for (const auto& [direction, lit, name] : cases)
    {
        facadeInstance->setParameter (PSRFacade::BeamDirection, direction);
        riffolo::test::RunPendingMessages();
        ASSERT_TRUE (picture.isVisible()) << name;
        const int centre = picture.getBounds().getCentreX();
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ (area.getParameter (column), column == lit ? 1.0 : 0.0) << name << " column " << column;
        // The zone's own middle height is used, so only the horizontal place of the picture is
        // tested.
        EXPECT_TRUE (area.zone (lit).contains (centre, area.zone (lit).getCentreY())) << name << " at " << centre;
        if (lit == 1)
        {
            // One point of tolerance, because the picture stands on whole points and its X is cut
            // down to an integer.
            EXPECT_NEAR (centre, area.zone (1).getCentreX(), 1) << "the picture stands on the C mark";
        }
        riffolo::test::WaitForAnimationsToEnd();
        for (float scale : riffolo::test::kScreenshotScales)
            writePng (view->createComponentSnapshot (view->getLocalBounds(), true, scale),
                      juce::String ("psr-stage-") + name + (scale == 1.0f ? "-1" : "-1.405"));
    }
}

namespace
{
// Blue must lead both other channels by more than 30. For example (40, 60, 95) counts, while (40,
// 70, 95) does not, and a grey never does because its channels are equal.
bool isBlue (juce::Colour c) { return c.getBlue() > c.getRed() + 30 && c.getBlue() > c.getGreen() + 30; }
// Alpha is ignored, so a pixel that nothing has painted counts as black too.
bool isPureBlack (juce::Colour c) { return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0; }
} // namespace

// Wherever the editor lands on a scaled screen, nothing of its own ground shows between the header
// and the toolbar, and a view wider than the stage has the backdrop beside it, not black bands.
TEST_F (PSRViewsEditor, TheBackdropFillsTheAreaAndNoGroundShowsAtAnyScale)
{
    openAndPlaySong();
    // The view on every fraction of a pixel that a scaled screen gives: its top edge and the
    // toolbar's share the partly covered pixel row.
    juce::Component holder;
    auto* parent = view->getParentComponent();
    const auto bounds = view->getBounds();
    // Adding the view to holder takes it out of its parent, so its place among the siblings and
    // its bounds are noted first and restored after the loop.
    const int index = parent->getIndexOfChildComponent (view);
    // The 16 extra points leave room for the view at each offset from 0 to 15 without cutting off
    // its lower edge.
    holder.setSize (bounds.getWidth(), bounds.getHeight() + 16);
    holder.addAndMakeVisible (*view);
    for (const float scale : { 0.937f, 1.405f, 1.25f })
        for (int y = 0; y < 16; ++y)
        {
            // Whole-point steps become fractions of a pixel through the scale. At 1.25 the top
            // edge falls at 0, 1.25, 2.5 and 3.75 pixels, and at 1.405 at 0, 1.405, 2.81 and so
            // on.
            view->setTopLeftPosition (0, y);
            const auto shot = holder.createComponentSnapshot (holder.getLocalBounds(), true, scale);
            int blueRows = 0;
            for (int row = 0; row < shot.getHeight(); ++row)
            {
                int blue = 0;
                for (int x = 0; x < shot.getWidth(); ++x)
                    blue += isBlue (shot.getPixelAt (x, row)) ? 1 : 0;
                // A row counts only when more than a quarter of it is blue, so a small blue detail
                // does not fail the test. At 1.405 a row has 1082 pixels and needs at least 271
                // blue ones.
                blueRows += blue > shot.getWidth() / 4 ? 1 : 0;
            }
            EXPECT_EQ (blueRows, 0) << "scale " << scale << " at y " << y;
        }
    // Puts the view back at its old depth among its siblings. The window shots below need it
    // there, and holder must not keep it when it goes out of scope.
    parent->addChildComponent (*view, index);
    view->setBounds (bounds);
    auto& window = running.window();
    riffolo::test::WaitForAnimationsToEnd();
    for (const float scale : { 1.0f, 0.937f, 1.405f })
        writePng (window.createComponentSnapshot (window.getLocalBounds(), true, scale), "psr-in-window-" + juce::String (scale));

    // Wider than the stage, as in a maximised window: no column beside it is pure black.
    view->setSize (1166, bounds.getHeight());
    riffolo::test::RunPendingMessages();
    riffolo::test::WaitForAnimationsToEnd();
    for (const float scale : riffolo::test::kScreenshotScales)
    {
        const auto shot = view->createComponentSnapshot (view->getLocalBounds(), true, scale);
        // The stage is 770 wide and centred, so it starts at 583 - 385 = 198 points, which is
        // pixel 198 at scale 1 and pixel 278 at 1.405. The loop stops one pixel short, since the
        // pixel at the edge can be shared with the stage.
        const int stageLeft = (int) std::floor ((float) (1166 / 2 - 770 / 2) * scale);
        int blackColumns = 0;
        for (int x = 0; x < stageLeft - 1; ++x)
        {
            int black = 0;
            for (int y = 0; y < shot.getHeight(); ++y)
                black += isPureBlack (shot.getPixelAt (x, y)) ? 1 : 0;
            blackColumns += black > shot.getHeight() / 2 ? 1 : 0;
            // The matching column on the right, counted from the far edge: in a shot 1166 pixels
            // wide, x = 0 pairs with 1165. One pass thus checks the backdrop on both sides of the
            // stage.
            const int mirrored = shot.getWidth() - 1 - x;
            black = 0;
            for (int y = 0; y < shot.getHeight(); ++y)
                black += isPureBlack (shot.getPixelAt (mirrored, y)) ? 1 : 0;
            blackColumns += black > shot.getHeight() / 2 ? 1 : 0;
        }
        EXPECT_EQ (blackColumns, 0) << "scale " << scale;
        writePng (shot, juce::String ("psr-wide-") + (scale == 1.0f ? "1" : "1.405"));
    }
    view->setBounds (bounds);
}
