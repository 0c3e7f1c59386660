// A control bound to one engine parameter: the range and default it takes, the value and text it
// shows, what a user's change sets and tells the effect listeners, and a change made on another
// thread reaching the control on the message thread.
#include "base/CHVLResource.h"
#include "effects/extraction/CDWFXMetronomeVst.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/DragValueEditLabel.h"
#include "ui/core/ParameterAttachment.h"
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using Riffolo::ParameterAttachment;
using Riffolo::ParameterHandle;
using riffolo::test::MouseGesture;
using riffolo::test::WaitUntil;

namespace
{
// Each test runs real toolkit controls against a real effect manager, which the fixture builds
// afresh and tears down with the resource singleton. A ParameterHandle names the parameter by
// unit, index and module, and a ParameterAttachment joins it to a control. Values go from the
// engine to the control through applyRange and show, from the control back to the engine through
// its change callbacks, and from other threads through followEngine, which needs the message loop
// to run before anything arrives. What listeners hear is collected in Notices and compared event
// by event.
constexpr int kMetronome = CRFEffectManager::kUnitMetronome;
constexpr int kMixer = CRFEffectManager::kUnit5chMixer;
// Computed at program start, before a fixture has created a manager, so MixerParam has to work
// without an instance.
const int kMusicLevel = CRFEffectManager::MixerParam (CRFEffectManager::kMixerMusic, CMixerVstBase::kVolume);

class ParameterAttachmentTest : public ::testing::Test
{
protected:
    ParameterAttachmentTest()
    {
        // The resource singleton exists before the effect manager and, in the destructor, goes
        // after it, so it is there for the manager's whole life.
        CHVLResource::CreateInstance();
        effects = CRFEffectManager::CreateInstance();
        effects->initialize();
    }
    ~ParameterAttachmentTest() override
    {
        // Messages still queued by the test are delivered while both singletons exist. The
        // controls and attachments local to the test body are already gone by now.
        riffolo::test::RunPendingMessages();
        CRFEffectManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // A module of -1 leaves the module open. For the guitar chain it then resolves to the selected
    // module, which the panel test below checks through module() and model().
    ParameterHandle handle (int unit, int param, int module = -1) { return { *effects, unit, param, module }; }

    // Not owned here: the singleton is released by DestroyInstance, not by deleting this pointer.
    CRFEffectManager* effects = nullptr;
};

// What the effect listeners hear of the panel's notices.
struct Notices : public CRFEffectListener
{
    // The value itself is dropped. A drag may send several values, so the test compares only the
    // kind and address of each notice.
    void valueNotified (CRFEffectManager*, int unit, int module, int model, int param, double) override
    {
        events.push_back ({ 'v', unit, module, model, param });
    }
    void valueChangeGestureStarted (CRFEffectManager*, int unit, int module, int model, int param) override
    {
        events.push_back ({ 's', unit, module, model, param });
    }
    void valueChangeGestureStopped (CRFEffectManager*, int unit, int module, int model, int param) override
    {
        events.push_back ({ 'e', unit, module, model, param });
    }
    struct Event
    {
        // v is a value, s the start of a gesture and e its end.
        char kind;
        int unit, module, model, param;
        // All five fields count, so a notice with the right parameter but an unresolved module or
        // another model is a mismatch.
        bool operator== (const Event& o) const
        {
            return kind == o.kind && unit == o.unit && module == o.module && model == o.model && param == o.param;
        }
    };
    std::vector<Event> events;
};
} // namespace

TEST_F (ParameterAttachmentTest, EachRangeKindAndTheDefaultComeFromTheParameter)
{
    const auto tempo = handle (kMetronome, CDWFXMetronomeVst::kTempo);
    // The table below is worked out from these limits and this step, so a changed parameter stops
    // the test here instead of failing row after row.
    ASSERT_EQ (tempo.minimum(), 20.0);
    ASSERT_EQ (tempo.maximum(), 400.0);
    ASSERT_NEAR (tempo.interval(), 0.1, 1.0e-6);

    struct Case
    {
        ParameterAttachment::Range range;
        ParameterHandle parameter;
        double minimum, maximum;
        double asked, kept; // a value set on the control, and the one it keeps
    };
    // Tempo snaps from its minimum: 120.04 is 1000.4 steps of 0.1 above 20, which rounds to 1000
    // steps and gives 120.0. The fine level counts steps of 0.0001: 0.12345 is 1234.5 steps, and
    // the half goes up to 1235, giving 0.1235. In the first row 500 is simply held at the maximum
    // of 400.
    const Case cases[] {
        // The parameter's own range: the slider's interval rounds from the minimum.
        { ParameterAttachment::Range::kParameter, tempo, 20.0, 400.0, 500.0, 400.0 },
        // Snapped to the step, but the default stays where it is even off the step.
        { ParameterAttachment::Range::kSnapped, tempo, 20.0, 400.0, 120.04, 120.0 },
        { ParameterAttachment::Range::kSnapped, handle (kMixer, kMusicLevel), 0.0, 1.0, handle (kMixer, kMusicLevel).initial(),
          handle (kMixer, kMusicLevel).initial() },
        // The level knobs: 0 to 1 in 10 000 steps whatever the parameter's step.
        { ParameterAttachment::Range::kFineLevel, handle (kMixer, kMusicLevel), 0.0, 1.0, 0.12345, 0.1235 },
    };
    for (const auto& c : cases)
    {
        // A fresh pair for each row, so no range carries over. The attachment is declared after
        // its control and is therefore destroyed first, while the control still exists.
        CRFSlider slider;
        ParameterAttachment attachment (slider, c.parameter, { c.range });
        attachment.applyRange();
        EXPECT_DOUBLE_EQ (slider.getMinimum(), c.minimum);
        EXPECT_DOUBLE_EQ (slider.getMaximum(), c.maximum);
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), c.parameter.initial());
        // Without a notification the listeners hear nothing, so this exercises only the slider's
        // own rounding and clamping.
        slider.setValue (c.asked, juce::dontSendNotification);
        // The tolerance is a tenth of the finest step, 0.0001, so a neighbouring step would still
        // fail.
        EXPECT_NEAR (slider.getValue(), c.kept, 1.0e-5) << (int) c.range << " " << c.asked;
    }

    // A field takes the range and is clamped into it; its quantum is the owner's.
    DragValueEditLabel field;
    ParameterAttachment tempoField (field, tempo, 1.0);
    tempoField.applyRange();
    EXPECT_DOUBLE_EQ (field.getMinimum(), 20.0);
    EXPECT_DOUBLE_EQ (field.getMaximum(), 400.0);
    field.setValue (900.0, false);
    EXPECT_DOUBLE_EQ (field.getValue(), 400.0);
}

TEST_F (ParameterAttachmentTest, ShowsTheValueWithItsTextAndTheUsersChangeSetsTheEngine)
{
    const auto tempo = handle (kMetronome, CDWFXMetronomeVst::kTempo);
    // Set before the attachment exists, so the knob can only get 96 by reading the engine in show.
    tempo.set (96.0);
    CRFKnob knob;
    ParameterAttachment attachment (knob, tempo);
    // The range comes before the value, because a JUCE slider holds a value inside the range it
    // has at that moment.
    attachment.applyRange();
    attachment.show();
    EXPECT_NEAR (knob.getValue(), 96.0, 1.0e-5);
    EXPECT_EQ (knob.getTooltip(), tempo.text());
    // The comparison above would also pass with two empty texts; this one proves that the number
    // is in it.
    EXPECT_TRUE (knob.getTooltip().contains ("96")) << knob.getTooltip();

    int sets = 0;
    attachment.onSet = [&sets] { ++sets; };
    // This stands for the user's change. No messages are run before the checks, so engine, tooltip
    // and onSet must all have followed by the time the call returns.
    knob.setValue (150.0, true, true);
    EXPECT_NEAR (tempo.value(), 150.0, 1.0e-5);
    EXPECT_EQ (knob.getTooltip(), tempo.text());
    EXPECT_TRUE (knob.getTooltip().contains ("150")) << knob.getTooltip();
    EXPECT_EQ (sets, 1);

    DragValueEditLabel field;
    ParameterAttachment tempoField (field, tempo, 1.0);
    // No range has been applied to this field, yet it has to show the parameter's own text for
    // 150.
    tempoField.show();
    EXPECT_EQ (field.getText(), tempo.text());

    // setValue is a change the view makes for the user: control, engine and text together.
    attachment.setValue (200.0);
    EXPECT_NEAR (knob.getValue(), 200.0, 1.0e-5);
    EXPECT_NEAR (tempo.value(), 200.0, 1.0e-5);
    EXPECT_TRUE (knob.getTooltip().contains ("200")) << knob.getTooltip();

    // A switch flips between 0 and 1 from the state it shows; a tick box sets what it shows.
    const auto start = handle (kMetronome, CDWFXMetronomeVst::kStartSwitch);
    CRFTextButton button;
    ParameterAttachment power (button, start);
    // With multiple states on, the button's state follows the parameter, 0 or 1. With them off,
    // show leaves state 0 even though the parameter is still 1, as the last check on this button
    // proves.
    power.setMultipleStates (true);
    power.show();
    ASSERT_EQ (button.GetState(), 0);
    button.triggerClick();
    // triggerClick only posts the click, so the engine changes once the message has run.
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (start.value(), 1.0);
    power.show();
    EXPECT_EQ (button.GetState(), 1);
    power.setMultipleStates (false);
    power.show();
    EXPECT_EQ (button.GetState(), 0);

    const auto mute = handle (kMixer, CRFEffectManager::MixerParam (CRFEffectManager::kMixerMusic, CMixerVstBase::kMute));
    juce::ToggleButton tick;
    ParameterAttachment muted (tick, mute);
    // Sets a known start, whatever the parameter's default is.
    mute.set (0.0);
    muted.show();
    ASSERT_FALSE (tick.getToggleState());
    // The synchronous notification calls the listeners before returning, so the engine can be
    // checked without running messages.
    tick.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (mute.value(), 1.0);
    mute.set (0.0);
    muted.show();
    EXPECT_FALSE (tick.getToggleState());
}

TEST_F (ParameterAttachmentTest, APanelControlTellsTheListenersOfItsDragAndEachValue)
{
    // The amplifier's first parameter, addressed as "the selected module".
    effects->SetSelectedModule (CRFEffectManager::kModuleAmp, false);
    const auto gain = handle (CRFEffectManager::kUnitGuitarChain, 0);
    ASSERT_EQ (gain.module(), CRFEffectManager::kModuleAmp);
    // The notices carry the model number too, so it is read from the program for the expected
    // events.
    const int model = effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleAmp].model;
    ASSERT_EQ (gain.model(), model);

    Notices notices;
    effects->AddListener (&notices);
    // The same drag runs twice. Without panel notices it must still change the engine, but the
    // listeners must hear nothing.
    for (bool panel : { false, true })
    {
        notices.events.clear();
        CRFKnob slider;
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setBounds (0, 0, 30, 30);
        ParameterAttachment::Options options;
        options.panelNotices = panel;
        ParameterAttachment attachment (slider, gain, options);
        attachment.applyRange();
        attachment.show();
        const double before = gain.value();

        MouseGesture mouse (slider);
        // The pointer goes up 35 pixels in two moves and ends above the knob, where the drag still
        // counts. The value must not start at its top, or nothing would change.
        mouse.Down ({ 15, 15 });
        mouse.Drag ({ 15, 0 });
        mouse.Drag ({ 15, -20 });
        mouse.Up ({ 15, -20 });

        EXPECT_NE (gain.value(), before) << "the drag reaches the engine";
        EXPECT_DOUBLE_EQ (gain.value(), slider.getValue());
        // The handle and the stored program must agree on the new value.
        EXPECT_DOUBLE_EQ (effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleAmp].params[0], slider.getValue());
        if (! panel)
        {
            EXPECT_TRUE (notices.events.empty());
            continue;
        }
        ASSERT_GE (notices.events.size(), 3u);
        // The expected module is the resolved amplifier, not the -1 with which the handle was
        // made.
        const Notices::Event start { 's', 0, CRFEffectManager::kModuleAmp, model, 0 };
        const Notices::Event value { 'v', 0, CRFEffectManager::kModuleAmp, model, 0 };
        const Notices::Event stop { 'e', 0, CRFEffectManager::kModuleAmp, model, 0 };
        EXPECT_EQ (notices.events.front(), start);
        EXPECT_EQ (notices.events.back(), stop);
        // The first and last events are the gesture's ends. Everything between must be a value,
        // however many the drag produced.
        for (size_t i = 1; i + 1 < notices.events.size(); ++i)
            EXPECT_EQ (notices.events[i], value) << i;
    }
    effects->RemoveListener (&notices);
}

TEST_F (ParameterAttachmentTest, AChangeFromAnotherThreadReachesTheControlOnTheMessageThread)
{
    const auto level = handle (kMetronome, CDWFXMetronomeVst::kOutputLevel);
    const auto beat = handle (kMetronome, CDWFXMetronomeVst::kBeat);
    level.set (2.0);
    CRFSlider slider;
    ParameterAttachment attachment (slider, level, { ParameterAttachment::Range::kSnapped });
    attachment.applyRange();
    attachment.show();
    // An empty callback is enough here: the attachment updates its own control.
    attachment.followEngine ({});

    CRFSlider other;
    ParameterAttachment wholeUnit (other, level);
    // Each entry records one call and whether it came on the message thread, so the size also
    // counts the calls.
    std::vector<bool> onMessageThread;
    wholeUnit.followEngine ([&onMessageThread] { onMessageThread.push_back (juce::MessageManager::getInstance()->isThisTheMessageThread()); },
                            ParameterAttachment::Follow::kWholeUnit);

    // join keeps this thread busy until the value is set, and no messages are dispatched before
    // WaitUntil. The control must therefore still show 2.0.
    std::thread ([this] { effects->SetParameter (kMetronome, CDWFXMetronomeVst::kOutputLevel, 7.5, -1, true); }).join();
    // Nothing touched the control on the setting thread.
    EXPECT_NEAR (slider.getValue(), 2.0, 1.0e-5);
    EXPECT_TRUE (onMessageThread.empty());
    // Waits for both followers, so the test does not depend on which of them is served first.
    ASSERT_TRUE (WaitUntil ([&] { return std::abs (slider.getValue() - 7.5) < 1.0e-5 && ! onMessageThread.empty(); }));
    EXPECT_EQ (slider.getTooltip(), level.text());
    EXPECT_EQ (onMessageThread, std::vector<bool> { true });

    // Another parameter of the unit reaches only the follower of the whole unit.
    std::thread ([this] { effects->SetParameter (kMetronome, CDWFXMetronomeVst::kBeat, 3.0, -1, true); }).join();
    ASSERT_TRUE (WaitUntil ([&] { return onMessageThread.size() == 2; }));
    EXPECT_DOUBLE_EQ (beat.value(), 3.0);
    EXPECT_NEAR (slider.getValue(), 7.5, 1.0e-5);

    // A message still on its way when the attachment goes is dropped.
    {
        CRFSlider gone;
        ParameterAttachment shortLived (gone, level);
        shortLived.followEngine ([] { ADD_FAILURE() << "a deleted attachment was called"; });
        // The change is made while the attachment lives, and the block then ends before messages
        // run. A late delivery would call the lambda, which fails the test.
        level.set (3.0);
    }
    riffolo::test::RunPendingMessages();
}
