// The tuner, the metronome and their frame: the tables they follow, typed and stepped values, the
// shared widgets driven by synthetic mouse events.
#include "SidebarFixture.h"

#include "ui/sidebar/MetronomeView.h"
#include "ui/sidebar/TunerView.h"
#include "testing/ui/sidebar/MetronomeViewTestAccess.h"
#include "testing/ui/sidebar/SidebarTemplateSelectorTestAccess.h"
#include "testing/ui/sidebar/SidebarTemplateViewTestAccess.h"
#include "testing/ui/sidebar/TunerViewTestAccess.h"

#include <cmath>

using riffolo::test::MouseGesture;
using riffolo::test::WaitUntil;

namespace
{
// A tuner that shows the reading the test gives it.
class ReadingTuner : public TunerView
{
public:
    using TunerView::TunerView;
    // Handed out by readTuner(), so the view sees what the test set and needs no tuner manager.
    Reading reading;

    // Delivers the reading as the tuner manager would: through the listener interface.
    void show (bool detecting, int note, float cent)
    {
        // Taken before the overwrite, so that the start and stop callbacks go out just on a change
        // of state, not on each reading.
        const bool wasDetecting = reading.detecting;
        // Must be stored before the listener calls: a view that calls readTuner() from inside a
        // callback then gets the new values.
        reading = { detecting, note, cent };
        CRFTunerManagerListener& listener = *this;
        if (detecting && ! wasDetecting)
            listener.OnRFTunerDetectionStarted (nullptr);
        else if (! detecting && wasDetecting)
            listener.OnRFTunerDetectionStopped (nullptr);
        // Sent on each call, even after a stop, so the view also has to cope with a cent value
        // that arrives when nothing is detected.
        listener.OnRFTunerCentChanged (nullptr, cent, 0.0f);
    }

    // Returns the image names of the lit segments in table order. Tests join them with commas, so
    // a second lit segment would show up as an extra name and fail the comparison.
    juce::StringArray visibleSegments() const
    {
        juce::StringArray names;
        for (int i = 0; i < kNumSegments; ++i)
            if (TunerViewTestAccess::segment (*this, i)->isVisible())
                names.add (tunerInfo[i].image);
        return names;
    }

protected:
    Reading readTuner() const override { return reading; }
};

constexpr int kTuner = TunerView::kUnit;
constexpr int kMetronome = MetronomeView::kUnit;

class SidebarTools : public SidebarFixture
{
protected:
    std::unique_ptr<ReadingTuner> makeTuner()
    {
        auto view = std::make_unique<ReadingTuner> (nullptr, effects);
        view->initialize();
        return view;
    }
    std::unique_ptr<MetronomeView> makeMetronome()
    {
        auto view = std::make_unique<MetronomeView> (effects, [this] { return now; });
        view->initialize();
        return view;
    }
    // The clock, in seconds, that the metronome view reads through its lambda. Tests advance it by
    // hand, so tap intervals are exact. The lambda holds this fixture, so a view must not outlive
    // the test.
    double now = 1000.0;
};

// Counts the frame's refreshes.
class CountingTool : public SidebarTemplateView
{
public:
    using SidebarTemplateView::SidebarTemplateView;
    void customize() override {}
    void powerButtonClicked (juce::Button*) override {}
    void updatePowerButton() override { ++updates; }
    void resized() override
    {
        SidebarTemplateView::resized();
        ++layouts;
    }
    int updates = 0, layouts = 0;
};

// A selector over three entries whose selection is set by the test. A choice is recorded but does
// not move the selection, which keeps the id passed to the handler apart from the item the label
// shows.
class ThreeItems : public SidebarTemplateSelector
{
public:
    using SidebarTemplateSelector::SidebarTemplateSelector;
    int getSelectedItem() override { return selected; }
    int getNumItems() override { return 3; }
    void newItemSelected (int id) override { chosen.push_back (id); }
    int selected = 1;
    std::vector<int> chosen;
};
} // namespace

TEST_F (SidebarTools, FrameSizesPowerButtonAndPostedRefreshes)
{
    auto tuner = makeTuner();
    auto metronome = makeMetronome();
    EXPECT_EQ (tuner->getBounds(), juce::Rectangle<int> (0, 0, 200, 104));
    EXPECT_EQ (metronome->getBounds(), juce::Rectangle<int> (0, 0, 200, 142));
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*tuner)->getPosition(), juce::Point<int> (11, 14));
    EXPECT_GT (SidebarTemplateViewTestAccess::powerButton (*tuner)->getWidth(), 0);

    CountingTool tool (effects);
    tool.initialize();
    EXPECT_EQ (tool.getBounds(), juce::Rectangle<int> (0, 0, 200, 100));
    // The baseline is read after initialize(), so updates and layouts made during set-up are not
    // counted.
    const int updates = tool.updates, layouts = tool.layouts;
    tool.refresh (true);
    tool.refresh (true);
    EXPECT_EQ (tool.updates, updates); // posted, not yet run
    riffolo::test::RunPendingMessages();
    // Two posted refreshes give two updates and two layouts: they are not merged into one.
    EXPECT_EQ (tool.updates, updates + 2);
    EXPECT_EQ (tool.layouts, layouts + 2);
}

TEST_F (SidebarTools, SelectorMenuIdsWithoutTicksAndTheChoiceReachesItsHandler)
{
    ThreeItems selector (effects);
    juce::Array<SidebarTemplateSelector::NameSet> names;
    names.add ({ "One", "1", {}, {}, {} });
    names.add ({ "Two", "2", {}, {}, {} });
    names.add ({ "Three", "3", {}, {}, {} });
    selector.setNames (names);
    selector.initialize();
    selector.setBounds (0, 0, 119, 18);
    // The selection is a zero-based index and the label takes the second name of the entry, so
    // item 1 shows "2".
    EXPECT_EQ (SidebarTemplateSelectorTestAccess::label (selector)->getText(), "2");

    MouseGesture mouse (selector);
    // An answer of 0 means the menu was dismissed: it is still recorded as shown, but the handler
    // must not be called.
    answer = 0;
    mouse.Down ({ 5, 5 });
    mouse.Up ({ 5, 5 });
    EXPECT_TRUE (selector.chosen.empty());
    ASSERT_EQ (shownMenus.size(), 1u);
    EXPECT_EQ (targets.back(), &selector);
    const auto shown = items (shownMenus.back());
    ASSERT_EQ (shown.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // Menu ids run from 1 because 0 is kept for a dismissed menu. Item 1 is selected here, yet
        // its entry carries no tick.
        EXPECT_EQ (shown[(size_t) i].id, i + 1);
        EXPECT_FALSE (shown[(size_t) i].ticked);
    }

    answer = 3;
    // Set before the click, because this handler leaves the selection alone. The handler gets the
    // menu id 3, while the label is read from index 2, whose short name is "3".
    selector.selected = 2;
    mouse.Down ({ 5, 5 });
    mouse.Up ({ 5, 5 });
    EXPECT_EQ (selector.chosen, std::vector<int> { 3 });
    EXPECT_EQ (SidebarTemplateSelectorTestAccess::label (selector)->getText(), "3");

    // Outside the table: an empty label and no face.
    selector.selected = 7;
    selector.update();
    EXPECT_EQ (SidebarTemplateSelectorTestAccess::label (selector)->getText(), "");
    // With index 7 in a table of three the selector must fall back to showing nothing, not keep
    // the picture or text of the last valid item.
    EXPECT_EQ (SidebarTemplateSelectorTestAccess::shownFace (selector), nullptr);
}

TEST_F (SidebarTools, TunerLightsOneSegmentByTheCentTable)
{
    auto tuner = makeTuner();
    struct Case
    {
        float cent;
        const char* lit; // "" = all dark
    };
    // Each row follows the one before: a value between two ranges keeps what was lit.
    const Case cases[] {
        { 7.0f, "TunerMeterCenter" }, { 7.5f, "TunerMeterCenter" }, { 8.0f, "TunerMeterR1" },   { -41.0f, "TunerMeterL5" },
        { -40.5f, "TunerMeterL5" },   { -40.0f, "TunerMeterL4" },   { 50.0f, "TunerMeterR5" },  { -7.0f, "TunerMeterCenter" },
        { 25.0f, "TunerMeterR2" },    { 25.5f, "TunerMeterR2" },    { 26.0f, "TunerMeterR3" },
    };
    for (const auto& c : cases)
    {
        tuner->show (true, 9, c.cent);
        EXPECT_EQ (tuner->visibleSegments().joinIntoString (","), c.lit) << c.cent;
    }

    // Detection lost: everything goes dark; the manager's resting -50 never lights anything.
    tuner->show (false, -1, -50.0f);
    EXPECT_TRUE (tuner->visibleSegments().isEmpty());
    // Detection starts again after everything went dark, so the centre has to be lit afresh and
    // not merely kept.
    tuner->show (true, 9, 0.0f);
    EXPECT_EQ (tuner->visibleSegments().joinIntoString (","), "TunerMeterCenter");
}

TEST_F (SidebarTools, TunerNoteRowsAndReferencePitch)
{
    struct Note
    {
        int note, row;
        bool sharp;
    };
    // Notes count semitones and rows count natural notes, so a sharp shares the row of the note
    // below it: 6 is the sharp of row 3. Note 12 wraps round to row 0, and -1, the value used when
    // nothing is detected, gives row 0 without a sharp.
    for (const auto& n : { Note { 0, 0, false }, Note { 1, 0, true }, Note { 4, 2, false }, Note { 6, 3, true },
                           Note { 9, 5, false }, Note { 10, 5, true }, Note { 11, 6, false }, Note { 12, 0, false },
                           Note { -1, 0, false } })
    {
        EXPECT_EQ (TunerView::NoteRow (n.note), n.row) << n.note;
        EXPECT_EQ (TunerView::IsSharp (n.note), n.sharp) << n.note;
    }

    auto tuner = makeTuner();
    EXPECT_EQ (TunerViewTestAccess::pitchField (*tuner)->getText(), "440Hz");

    // The reference pitch runs from 410 to 480 Hz. A step beyond either end leaves the value where
    // it is, and the step up from 410 shows that the button works again at once.
    set (kTuner, 0, 480);
    tuner->buttonClicked (TunerViewTestAccess::upButton (*tuner));
    EXPECT_EQ (get (kTuner, 0), 480.0);
    set (kTuner, 0, 410);
    tuner->buttonClicked (TunerViewTestAccess::downButton (*tuner));
    EXPECT_EQ (get (kTuner, 0), 410.0);
    tuner->buttonClicked (TunerViewTestAccess::upButton (*tuner));
    EXPECT_EQ (TunerViewTestAccess::pitchField (*tuner)->getText(), "411Hz");

    struct Typed
    {
        const char* text;
        double hz;
        const char* shown;
    };
    // Typed text is clamped, so 500 becomes 480. Text without a number ends at the lower limit of
    // 410, and a typed "Hz" is accepted. The field is rewritten with the value that was stored,
    // not with what was typed.
    for (const auto& t : { Typed { "442", 442, "442Hz" }, Typed { "500", 480, "480Hz" }, Typed { "abc", 410, "410Hz" },
                           Typed { "445Hz", 445, "445Hz" } })
    {
        TunerViewTestAccess::pitchField (*tuner)->setText (t.text, true);
        tuner->labelTextChanged (TunerViewTestAccess::pitchField (*tuner));
        EXPECT_EQ (get (kTuner, 0), t.hz) << t.text;
        EXPECT_EQ (TunerViewTestAccess::pitchField (*tuner)->getText(), t.shown) << t.text;
    }
}

TEST_F (SidebarTools, TunerPowerButtonIsTheBypass)
{
    auto tuner = makeTuner();
    auto* power = SidebarTemplateViewTestAccess::powerButton (*tuner);
    // The button state is the opposite of the bypass flag: 1 means the tuner is running.
    EXPECT_EQ (power->GetState(), 1);
    tuner->buttonClicked (power);
    EXPECT_TRUE (effects->IsTunerBypassed());
    EXPECT_EQ (power->GetState(), 0);
    // An update that reads the state again must agree with what the click left behind; otherwise
    // the button would flip back at the next refresh.
    tuner->update();
    EXPECT_EQ (power->GetState(), 0);
    tuner->buttonClicked (power);
    EXPECT_FALSE (effects->IsTunerBypassed());
    EXPECT_EQ (power->GetState(), 1);
}

TEST_F (SidebarTools, HeldStepButtonRepeatsAfterTheDelayThenAtTheInterval)
{
    auto tuner = makeTuner();
    juce::Component window;
    window.setSize (200, 104);
    window.addAndMakeVisible (*tuner);
    TunerViewTestAccess::upButton (*tuner)->setSize (12, 8); // its picture's size
    window.addToDesktop (0);
    window.setVisible (true);

    // Listens beside the tuner's own handler, so each recorded time should match one step of the
    // pitch.
    struct Clicks : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { times.push_back (juce::Time::getMillisecondCounterHiRes()); }
        std::vector<double> times;
    } clicks;
    auto* up = TunerViewTestAccess::upButton (*tuner);
    up->addListener (&clicks);
    // Leaves 60 steps before the upper limit of 480. Starting close to it would clamp the value
    // and break the count of clicks below.
    set (kTuner, 0, 420);

    // Through the window's peer: the button checks the real mouse source before each repeat.
    riffolo::test::PeerMouse mouse (window);
    mouse.Move (*up, { 3, 3 });
    // Read before the press, so the first click is measured from the earliest possible moment.
    const double down = juce::Time::getMillisecondCounterHiRes();
    mouse.Down (*up, { 3, 3 });
    // Four clicks are the press and three repeats, which gives one delay and at least two
    // intervals to measure.
    ASSERT_TRUE (WaitUntil ([&] { return clicks.times.size() >= 4; }, 4000));
    mouse.Up (*up, { 3, 3 });
    up->removeListener (&clicks);
    const auto t = clicks.times;

    // Fires on the press, repeats no sooner than the delay, then no sooner than the interval.
    EXPECT_LT (t[0] - down, 100.0);
    // The 20 ms of slack allows for timer jitter. Only lower bounds are checked for the repeats,
    // so a slow machine does not fail the test.
    EXPECT_GE (t[1] - t[0], Riffolo::SidebarStyles::kRepeatDelayMs - 20.0);
    for (size_t i = 2; i < t.size(); ++i)
        EXPECT_GE (t[i] - t[i - 1], Riffolo::SidebarStyles::kRepeatIntervalMs - 20.0);
    // Each click adds 1 Hz, so four clicks from 420 end at 424.
    EXPECT_EQ (get (kTuner, 0), 420.0 + (double) t.size());

    riffolo::test::RunPendingMessages();
    const auto after = clicks.times.size();
    // Gives a repeat timer that was left running time to come due. The click listener is already
    // removed, so a late repeat would show in the pitch and not in the recorded times.
    juce::Thread::sleep (400);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (get (kTuner, 0), 420.0 + (double) after); // released: no more repeats
    window.removeFromDesktop();
}

TEST_F (SidebarTools, MetronomeStepsRoundHalfToEvenThenClamp)
{
    struct Step
    {
        double from;
        bool up;
        double to;
    };
    // A whole tempo moves by one, 120 to 121 or 119, while 120.5 goes to the whole number on that
    // side, 121 or 120. From 399.9 up and from 20.3 down the result lands on the limits 400 and
    // 20.
    for (const auto& s : { Step { 120.0, true, 121 }, Step { 120.0, false, 119 }, Step { 120.5, true, 121 },
                           Step { 120.5, false, 120 }, Step { 400.0, true, 400 }, Step { 20.0, false, 20 },
                           Step { 399.9, true, 400 }, Step { 20.3, false, 20 } })
        EXPECT_EQ (MetronomeView::StepTempo (s.from, s.up, 20, 400), s.to) << s.from << (s.up ? " up" : " down");

    auto view = makeMetronome();
    set (kMetronome, 0, 120.5);
    view->buttonClicked (MetronomeViewTestAccess::downButton (*view));
    EXPECT_NEAR (get (kMetronome, 0), 120.0, 1e-6);
    // The stepped tempo also goes to the tap tempo, because the first tap of a series sends that
    // value back out.
    EXPECT_FLOAT_EQ (MetronomeViewTestAccess::tapTempo (*view)->GetTempo(), 120.0f);
    view->buttonClicked (MetronomeViewTestAccess::upButton (*view));
    EXPECT_NEAR (get (kMetronome, 0), 121.0, 1e-6);
}

TEST_F (SidebarTools, MetronomeTypedTempoStaysInRangeAndShortTemposDropTheirLastCharacter)
{
    auto view = makeMetronome();
    struct Typed
    {
        const char* text;
        double sent;
    };
    // Text without a number and values below the range end at the lower limit, and 500 ends at
    // 400.
    for (const auto& t : { Typed { "90", 90.01 }, Typed { "500", 400.0 }, Typed { "400", 400.0 }, Typed { "abc", 20.01 },
                           Typed { "5", 20.0 } })
    {
        MetronomeViewTestAccess::tempoField (*view)->setText (t.text, false);
        view->labelTextChanged (MetronomeViewTestAccess::tempoField (*view));
        // The tolerance lets "90" arrive as 90 or 90.01. The two range checks that follow have
        // none, so a small offset must not push 400 over the limit.
        EXPECT_NEAR (get (kMetronome, 0), t.sent, 0.051) << t.text;
        EXPECT_GE (get (kMetronome, 0), 20.0);
        EXPECT_LE (get (kMetronome, 0), 400.0);
    }

    set (kMetronome, 0, 99.5);
    view->update();
    const auto full = effects->GetParameterString (kMetronome, 0, -1);
    // The expected text is built from the manager's own string, so the test does not fix its
    // format. At 99.5 the field leaves out the last character; at 120 it shows the string in full.
    EXPECT_EQ (MetronomeViewTestAccess::tempoField (*view)->getText(), full.dropLastCharacters (1));
    set (kMetronome, 0, 120.0);
    view->update();
    EXPECT_EQ (MetronomeViewTestAccess::tempoField (*view)->getText(), effects->GetParameterString (kMetronome, 0, -1));
}

TEST_F (SidebarTools, TapTempoOnAnInjectedClock)
{
    auto view = makeMetronome();
    // Moves the clock on by the given seconds, clicks the tap button and returns the tempo the
    // metronome then holds.
    auto tap = [&] (double after) {
        now += after;
        view->buttonClicked (MetronomeViewTestAccess::tapButton (*view));
        return get (kMetronome, 0);
    };

    // The first tap sends the tap tempo as it stands, the second the tapped tempo.
    EXPECT_NEAR (tap (0.0), 120.0, 0.05);
    MetronomeViewTestAccess::tempoField (*view)->setText ("90", false);
    view->labelTextChanged (MetronomeViewTestAccess::tempoField (*view));
    // Ten seconds have passed since the first tap, so this one opens a new series and sends the
    // typed tempo on.
    EXPECT_NEAR (tap (10.0), 90.01, 0.05);
    // One interval of 0.5 s gives 60 / 0.5 = 120.
    EXPECT_NEAR (tap (0.5), 120.0, 0.05);
    EXPECT_NEAR (tap (0.5), 120.0, 0.05);

    // A pause over 4 s starts a new series: no new tempo, the earlier one is sent again.
    EXPECT_NEAR (tap (5.0), 120.0, 0.05);
    // The tap after the pause counts as the first of the new series, so a single interval of 1.0 s
    // gives 60.
    EXPECT_NEAR (tap (1.0), 60.0, 0.05);

    // Slow taps first, then 15 at 0.4 s: only the last 14 intervals count.
    for (int i = 0; i < 3; ++i)
        tap (1.0);
    double tempo = 0.0;
    // After 13 quick taps the last 14 intervals still hold one of 1.0 s. Their plain mean would be
    // (1.0 + 13 * 0.4) / 14, about 0.443 s or 135.5 beats per minute, well away from 150.
    for (int i = 0; i < 13; ++i)
        tempo = tap (0.4);
    EXPECT_GT (std::abs (tempo - 150.0), 0.5); // one slow interval still inside
    // The next quick tap pushes the slow interval out, leaving 60 / 0.4 = 150.
    EXPECT_NEAR (tap (0.4), 150.0, 0.05);

    TapTempo sixteen ([&] { return now; });
    now += 10.0;
    // Sixteen taps make 15 intervals, one more than are counted, so the oldest has to drop out
    // without disturbing the result.
    for (int i = 0; i < 16; ++i, now += 0.4)
        sixteen.Tap();
    EXPECT_NEAR (sixteen.GetTempo(), 150.0f, 0.01f);
}

TEST_F (SidebarTools, MetronomeAccentBeatsAndSounds)
{
    auto view = makeMetronome();
    auto* beat = MetronomeViewTestAccess::beatSelector (*view);
    auto* accent = MetronomeViewTestAccess::accentButton (*view);
    auto beatLabel = [&] { return SidebarTemplateSelectorTestAccess::label (*beat)->getText(); };

    EXPECT_EQ (beatLabel(), "4 / 4");
    EXPECT_EQ (accent->GetState(), 1);
    view->buttonClicked (accent);
    EXPECT_EQ (beatLabel(), "4");
    EXPECT_EQ (accent->GetState(), 0);
    // Off and on again must return to the same accented beat, not just to some accented one.
    view->buttonClicked (accent);
    EXPECT_EQ (beatLabel(), "4 / 4");

    // Off with nothing kept: the accented entry of the same place.
    set (kMetronome, 1, 3);
    set (kMetronome, 2, 1);
    view->update();
    EXPECT_EQ (beatLabel(), "6 / 8");
    view->buttonClicked (accent);
    EXPECT_EQ (beatLabel(), "8");
    // Clears the pair kept when the accent was switched off. With it in place the next click could
    // restore 6 / 8 from memory, and the lookup by table position would go untested.
    effects->GetMetronomeSettings().rememberedBeat = -1;
    effects->GetMetronomeSettings().rememberedRhythm = -1;
    view->buttonClicked (accent);
    EXPECT_EQ (get (kMetronome, 1), 3.0); // entry 1 of the accented table
    EXPECT_EQ (get (kMetronome, 2), 1.0);

    // A pair in neither table: the accent changes nothing.
    set (kMetronome, 1, 9);
    set (kMetronome, 2, 5);
    view->update();
    EXPECT_EQ (beatLabel(), "");
    view->buttonClicked (accent);
    EXPECT_EQ (get (kMetronome, 1), 9.0);
    EXPECT_EQ (get (kMetronome, 2), 5.0);

    // Menus: "6 / 8" through the beat selector, "Cowbell" through the sound selector.
    set (kMetronome, 1, 4);
    set (kMetronome, 2, 0);
    // The queued menu id, not a table index. The pair is moved to 4 and 0 first, so the change to
    // 3 and 1 must come from the menu.
    answer = 10;
    MouseGesture (*beat).Down ({ 4, 4 });
    EXPECT_EQ (get (kMetronome, 1), 3.0);
    EXPECT_EQ (get (kMetronome, 2), 1.0);
    EXPECT_EQ (beatLabel(), "6 / 8");
    EXPECT_EQ (items (shownMenus.back()).size(), 11u);

    answer = 3;
    auto* sound = view->getSoundSelector();
    MouseGesture (*sound).Down ({ 4, 4 });
    // One choice of sound writes five parameters: 5 gets one value, and 6 to 9 share another.
    EXPECT_EQ (get (kMetronome, 5), 4.0);
    for (int p = 6; p <= 9; ++p)
        EXPECT_EQ (get (kMetronome, p), 5.0) << p;
    // Menu id 3 is item 2, as ids start at 1. This item has a picture, so the text label is
    // hidden.
    EXPECT_EQ (sound->getSelectedItem(), 2);
    ASSERT_NE (SidebarTemplateSelectorTestAccess::shownFace (*sound), nullptr);
    EXPECT_FALSE (SidebarTemplateSelectorTestAccess::label (*sound)->isVisible());
}

TEST_F (SidebarTools, MetronomePowerFollowsTheStartSwitchFromAnywhere)
{
    auto view = makeMetronome();
    auto* power = SidebarTemplateViewTestAccess::powerButton (*view);
    EXPECT_EQ (power->GetState(), 0);
    view->buttonClicked (power);
    // Parameter 4 is the start switch; the click writes it and the button follows at once.
    EXPECT_EQ (get (kMetronome, 4), 1.0);
    EXPECT_EQ (power->GetState(), 1);

    // Changed elsewhere: the posted refresh shows it.
    set (kMetronome, 4, 0);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (power->GetState(), 0);
}

TEST_F (SidebarTools, SliderDoubleClickReturnsToTheInitialValue)
{
    auto view = makeMetronome();
    auto* slider = MetronomeViewTestAccess::levelSlider (*view);
    // Notifies synchronously, so the parameter can be checked on the next line without running
    // messages.
    slider->setValue (3.0, juce::sendNotificationSync);
    EXPECT_NEAR (get (kMetronome, 3), 3.0, 1e-6);
    EXPECT_EQ (slider->getTooltip(), effects->GetParameterString (kMetronome, 3, -1));

    MouseGesture mouse (*slider);
    mouse.DoubleClick ({ 40, 7 });
    // Runs whatever the double click posted before both sides are compared.
    riffolo::test::RunPendingMessages();
    EXPECT_NEAR (get (kMetronome, 3), effects->GetInitValue (kMetronome, 3, -1, -1), 1e-6);
    // Slider and parameter use the same scale, as the 3.0 above shows, so this also fixes the
    // initial level at 10.
    EXPECT_NEAR (slider->getValue(), 10.0, 1e-6);
}
