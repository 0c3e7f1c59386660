// The header: the pan link's formula and its events, the meters' ballistics and drawing rule, the
// holders' reset on a new song.
#include "SidebarFixture.h"

#include "app/Preferences.h"
#include "ui/sidebar/HeaderView.h"

#include "support/RepaintRecorder.h"
#include "testing/ui/sidebar/HeaderViewTestAccess.h"
#include "testing/ui/sidebar/LevelMeterHolderBaseTestAccess.h"
#include "testing/ui/sidebar/SegmentedLevelMeterTestAccess.h"

#include <limits>
#include <thread>

using Riffolo::HeaderView;
using Riffolo::SegmentedLevelMeter;
using Riffolo::HeaderViewTestAccess;
using Riffolo::LevelMeterHolderBaseTestAccess;
using Riffolo::SegmentedLevelMeterTestAccess;

namespace
{
class Header : public SidebarFixture
{
protected:
    // The preferences are a single shared instance, created and loaded before a test makes its
    // header and destroyed after that header, a local of the test, has gone.
    Header() { Preferences::CreateInstance()->Load(); }
    ~Header() override { Preferences::DestroyInstance(); }

    std::unique_ptr<HeaderView> makeHeader()
    {
        auto view = std::make_unique<HeaderView> (effects);
        view->initialize();
        return view;
    }
};

// A meter of 144 by 6 points with 36 segments, so each segment is 4 points wide. It is returned as
// a temporary and so built straight in the caller's variable, without a copy.
SegmentedLevelMeter meter144()
{
    juce::Image off (juce::Image::ARGB, 144, 6, true), on (juce::Image::ARGB, 144, 6, true);
    return SegmentedLevelMeter (off, on, 36);
}

// Turns decibels into the linear reading that setValue takes: 20 dB gives 10, -20 dB gives 0.1.
double amplitude (double db)
{
    return std::pow (10.0, db / 20.0);
}
} // namespace

TEST_F (Header, PanFollowsTheBeamDirectionByBeamType)
{
    struct Case
    {
        int type;
        double direction;
        int pan;
    };
    const Case cases[] {
        { 3, -2.0, 63 }, { 3, -0.3, 63 }, { 3, 0.0, 63 }, { 3, 0.1, 73 }, { 3, 0.2, 87 }, { 3, 0.5, 127 }, { 3, 2.0, 127 },
        { 2, 2.0, 63 },  { 2, 0.0, 63 },  { 2, -0.1, 54 }, { 2, -0.2, 40 }, { 2, -0.5, 0 },  { 2, -2.0, 0 },
        { 0, 0.3, 63 },  { 1, -0.3, 63 }, { 4, 1.0, 63 },  { 5, -1.0, 63 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (HeaderView::PanForDirection (c.direction, c.type), c.pan) << "type " << c.type << " direction " << c.direction;
}

TEST_F (Header, PanLinkAppliesPostedDirectionsAndSwitchingItOffCentresThePan)
{
    auto header = makeHeader();
    EXPECT_EQ (header->getBounds(), juce::Rectangle<int> (0, 0, 970, 40));
    EXPECT_EQ (HeaderViewTestAccess::linkButton (*header)->GetState(), 0);
    // Parameter (4, 2) is the beam type, (4, 4) its direction and (8, 1) the pan. Type 3 is set
    // first because it is one that reacts to the positive directions used below.
    set (4, 2, 3);

    // Off: directions change nothing.
    const double pan = get (8, 1);
    set (4, 4, 0.2);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (get (8, 1), pan);

    header->buttonClicked (HeaderViewTestAccess::linkButton (*header));
    // Asked of the class, not of this header: the link's state is not tied to one header object.
    // The test leaves it switched off again.
    EXPECT_TRUE (HeaderView::IsPanLinked());
    EXPECT_EQ (HeaderViewTestAccess::linkButton (*header)->GetState(), 1);
    EXPECT_EQ (get (8, 1), 87.0); // applied at once with the current direction
    EXPECT_EQ (HeaderViewTestAccess::panKnob (*header)->getValue(), 87.0);

    // From another thread: nothing moves until the messages run, then the latest direction wins.
    std::thread other ([this] {
        // Both changes are waiting when the messages run. 0.1 alone would give 73; the pan must
        // end at the 127 that belongs to 0.5.
        set (4, 4, 0.1);
        set (4, 4, 0.5);
    });
    other.join();
    EXPECT_EQ (get (8, 1), 87.0);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (get (8, 1), 127.0);
    EXPECT_EQ (HeaderViewTestAccess::panKnob (*header)->getValue(), 127.0);

    // A new beam type re-reads the direction.
    set (4, 2, 1);
    riffolo::test::RunPendingMessages();
    // The direction is still 0.5, but type 1 ignores it, so the pan goes back to the formula's
    // centre.
    EXPECT_EQ (get (8, 1), 63.0);

    header->buttonClicked (HeaderViewTestAccess::linkButton (*header));
    EXPECT_FALSE (HeaderView::IsPanLinked());
    // Switching off sets 64, the pan's own centre, and not the 63 that the link's formula gives
    // for straight ahead.
    EXPECT_EQ (get (8, 1), 64.0);
    EXPECT_EQ (HeaderViewTestAccess::panKnob (*header)->getValue(), 64.0);
}

// The scale runs from -40 to 10 dB. A reading can only raise the bar; guiIdle20 alone lowers it
// and counts down the peak's hold, so the ticks, not the readings, set the speed of the fall.
TEST_F (Header, MeterRisesAtOnceFallsByDecayAndHoldsItsPeak)
{
    auto meter = meter144();
    meter.setValue (amplitude (6.0));
    EXPECT_NEAR (SegmentedLevelMeterTestAccess::level (meter), 6.0, 1e-9);
    meter.setValue (amplitude (20.0));
    // The 20 dB reading is cut to the top of the scale, for the bar and for the peak.
    EXPECT_EQ (SegmentedLevelMeterTestAccess::level (meter), 10.0);
    EXPECT_EQ (SegmentedLevelMeterTestAccess::peak (meter), 10.0);

    // Silence and lower readings leave the bar; it falls 0.4 dB per tick.
    meter.setValue (0.0);
    meter.setValue (amplitude (-20.0));
    EXPECT_EQ (SegmentedLevelMeterTestAccess::level (meter), 10.0);
    for (int tick = 0; tick < 10; ++tick)
        meter.guiIdle20();
    // Ten ticks of 0.4 dB take 4 dB off the 10.
    EXPECT_NEAR (SegmentedLevelMeterTestAccess::level (meter), 6.0, 1e-9);

    // Not-finite readings are ignored.
    meter.setValue (std::numeric_limits<double>::quiet_NaN());
    meter.setValue (std::numeric_limits<double>::infinity());
    EXPECT_NEAR (SegmentedLevelMeterTestAccess::level (meter), 6.0, 1e-9);
    EXPECT_EQ (SegmentedLevelMeterTestAccess::peak (meter), 10.0);

    // The peak mark goes exactly 100 ticks after the last reading at or above it.
    meter.setValue (amplitude (10.0));
    for (int tick = 0; tick < 99; ++tick)
        meter.guiIdle20();
    EXPECT_EQ (SegmentedLevelMeterTestAccess::peak (meter), 10.0);
    EXPECT_EQ (SegmentedLevelMeterTestAccess::holdCounter (meter), 1);
    meter.guiIdle20();
    // The floor value means that no mark is left. It is not the bar's level: after 100 ticks the
    // bar has come down by 40 dB, from 10 to -30.
    EXPECT_EQ (SegmentedLevelMeterTestAccess::peak (meter), -40.0);

    // The bar needs only 25 more ticks to reach -40; the others check that it stops there.
    for (int tick = 0; tick < 200; ++tick)
        meter.guiIdle20();
    EXPECT_EQ (SegmentedLevelMeterTestAccess::level (meter), -40.0);
    meter.setValue (amplitude (-3.0));
    meter.reset();
    EXPECT_EQ (SegmentedLevelMeterTestAccess::level (meter), -40.0);
    EXPECT_EQ (SegmentedLevelMeterTestAccess::holdCounter (meter), 0);
}

// 40 dB spread over 36 segments gives 0.9 segment per dB up to 0 dB, where the bar is already
// full. -2 dB makes 34.2 and lights 34, -39 dB makes 0.9 and lights 1. At -1 dB the 35.1 becomes
// 34, because 35 would leave a single dark segment below zero.
TEST_F (Header, LitSegmentsSnapToWholeSegmentsAndNeverAllButOneBelowZero)
{
    struct Case
    {
        double db;
        int segments;
    };
    for (const auto& c : { Case { -2.0, 34 }, Case { -1.0, 34 }, Case { -0.5, 36 }, Case { 0.0, 36 }, Case { 10.0, 36 },
                           Case { -39.0, 1 }, Case { -40.0, 0 } })
        EXPECT_EQ (SegmentedLevelMeter::LitWidth (144, 36, c.db) / 4, c.segments) << c.db;
    // Without the rule, 35 segments would cover about 1.1 dB, so steps of 0.01 dB cannot miss
    // them. ASSERT stops at the first failure instead of reporting every step.
    for (double db = -40.0; db < 0.0; db += 0.01)
        ASSERT_NE (SegmentedLevelMeter::LitWidth (144, 36, db), 35 * 4) << db;
}

TEST_F (Header, MeterRepaintsOnlyTheSegmentsThatTurnOnOrOff)
{
    auto meter = meter144();
    // JUCE drops repaint calls on an invisible component, so without this nothing would be
    // recorded.
    meter.setVisible (true);
    riffolo::test::RepaintRecorder dirty (meter);
    // Segments of e points across the meter's height h.
    const int e = meter.getWidth() / 36, h = meter.getHeight();
    const auto segments = [&] (int first, int count) { return juce::Rectangle<int> (first * e, 0, count * e, h); };
    // Forgets the earlier areas, runs one step and returns the box around all that the step
    // repainted; a step that repaints nothing gives the empty rectangle.
    const auto after = [&] (auto&& step) {
        dirty.clear();
        step();
        return dirty.areas().getBounds();
    };
    const juce::Rectangle<int> none;

    EXPECT_EQ (after ([&] { meter.guiIdle20(); }), none) << "silent and at the floor";
    // The bar takes segments 0 to 33 and the peak mark segment 34, the next one, which makes 35 in
    // one area.
    EXPECT_EQ (after ([&] { meter.setValue (amplitude (-2.0)); }), segments (0, 35)) << "34 segments and the peak mark";
    EXPECT_EQ (after ([&] { meter.guiIdle20(); }), none) << "-2.4 dB still lights 34";
    EXPECT_EQ (after ([&] { meter.setValue (amplitude (-20.0)); }), none) << "a lower reading";

    // Falling: each segment that goes out repaints alone.
    int ticks = 1;
    while (SegmentedLevelMeterTestAccess::litSegments (meter) == 34)
    {
        const auto area = after ([&] { meter.guiIdle20(); });
        ++ticks;
        EXPECT_EQ (area, SegmentedLevelMeterTestAccess::litSegments (meter) == 34 ? none : segments (33, 1)) << ticks;
    }
    // The peak mark goes on the hold's last tick, and only its segment with the bar's moved end.
    while (SegmentedLevelMeterTestAccess::holdCounter (meter) > 1)
        meter.guiIdle20();
    const int before = SegmentedLevelMeterTestAccess::litSegments (meter);
    // This tick takes the hold from 1 to 0, so segment 34, where the mark stood, must be among the
    // repainted ones.
    const auto last = after ([&] { meter.guiIdle20(); });
    EXPECT_TRUE (last.contains (segments (34, 1))) << last.toString();
    EXPECT_GE (last.getX(), juce::jmin (before, SegmentedLevelMeterTestAccess::litSegments (meter)) * e) << last.toString();
}

// The notice may come from the player's thread, so it must leave the meters alone; the holders
// clear them in their next guiIdle100, on the message thread.
TEST_F (Header, ANewSongClearsBothMeterGroupsOnTheNextTick)
{
    auto header = makeHeader();
    auto* guitar = header->getGuitarHolder();
    auto* master = header->getMasterHolder();
    for (auto* holder : { guitar, master })
        for (int i = 0; i < 2; ++i)
            holder->getMeter (i)->setValue (0.5);

    std::thread player ([&] {
        guitar->OnRFAudioPlayerManagerSongChanged (nullptr);
        master->OnRFAudioPlayerManagerSongChanged (nullptr);
    });
    player.join();
    // Still above the floor after both notices have returned: 0.5 is about -6 dB. The drop to -40
    // after one guiIdle100 is a reset, as the normal fall is just 0.4 dB per tick.
    EXPECT_GT (SegmentedLevelMeterTestAccess::level (*guitar->getMeter (0)), -40.0);
    guitar->guiIdle100();
    master->guiIdle100();
    for (auto* holder : { guitar, master })
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (SegmentedLevelMeterTestAccess::level (*holder->getMeter (i)), -40.0);
}

// Positions are checked against neighbours or the 970-point width. The two editor buttons leave 8
// points around the middle, 485: one ends at 481, the other starts at 489.
TEST_F (Header, LayoutKnobsAndEditorButtons)
{
    auto header = makeHeader();
    auto* guitar = header->getGuitarHolder();
    auto* master = header->getMasterHolder();
    EXPECT_EQ (guitar->getX(), 11);
    EXPECT_EQ (HeaderViewTestAccess::panKnob (*header)->getX(), guitar->getRight() - 5);
    EXPECT_EQ (HeaderViewTestAccess::linkButton (*header)->getX(), HeaderViewTestAccess::panKnob (*header)->getRight() + 5);
    EXPECT_EQ (master->getRight(), 960);
    EXPECT_EQ (HeaderViewTestAccess::panicButton (*header)->getX(), master->getX() + 154);
    EXPECT_LE (HeaderViewTestAccess::panicButton (*header)->getRight(), 970);
    EXPECT_EQ (HeaderViewTestAccess::musicKnob (*header)->getRight(), master->getX() - 13);
    EXPECT_EQ (HeaderViewTestAccess::effectButton (*header)->getRight(), 485 - 4);
    EXPECT_EQ (header->getExtractionButton()->getX(), 485 + 4);
    EXPECT_LT (HeaderViewTestAccess::linkButton (*header)->getRight(), HeaderViewTestAccess::effectButton (*header)->getX());
    EXPECT_EQ (HeaderViewTestAccess::effectButton (*header)->GetState(), 1);
    EXPECT_EQ (header->getExtractionButton()->GetState(), 0);
    // Catches a child that sticks out of the header and would be cut off when drawn.
    for (auto* c : header->getChildren())
        EXPECT_TRUE (header->getLocalBounds().contains (c->getBounds())) << c->getX();

    // Knobs write the mixer.
    HeaderViewTestAccess::musicKnob (*header)->setValue (0.25, true, true);
    EXPECT_NEAR (get (8, 8), 0.25, 1e-6);
    LevelMeterHolderBaseTestAccess::knob (*guitar)->setValue (0.5, true, true);
    EXPECT_NEAR (get (8, 0), 0.5, 1e-6);
    LevelMeterHolderBaseTestAccess::knob (*master)->setValue (0.4, true, true);
    EXPECT_NEAR (get (8, 20), 0.4, 1e-6);
    EXPECT_EQ (HeaderViewTestAccess::linkButton (*header)->getTooltip(), CHVLResource::GetInstance()->GetLocalizedString ("PSRLink"));
    EXPECT_EQ (HeaderViewTestAccess::panicButton (*header)->getTooltip(), CHVLResource::GetInstance()->GetLocalizedString ("Panic"));
    // Two empty strings would also pass the comparison above, so this makes sure that the text
    // exists.
    EXPECT_TRUE (HeaderViewTestAccess::panicButton (*header)->getTooltip().isNotEmpty());
}
