/*
 * Drives a draggable number label with simulated mouse, wheel and keyboard input and checks its
 * value, its text and the order of its notifications. The fixture puts the label in a real,
 * focused window and attaches a recorder that logs what the label reports. Most tests first call
 * tempo(), which sets the range 50 to 150 and a start value and then empties the log, so that only
 * the gesture under test is recorded.
 */
#include "ui/core/DragValueEditLabel.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "testing/ui/core/DragValueEditLabelTestAccess.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

using riffolo::test::MouseGesture;

namespace
{
// Listens on both of the label's channels: its own listener fills events in the order of the
// calls, and the juce::Label listener fills texts with the text at each change.
struct Recorder : DragValueEditLabelListener, juce::Label::Listener
{
    void labelValueChanged() override { events.add ("value"); }
    void labelDragStarted() override { events.add ("dragStarted"); }
    void labelDragEnded() override { events.add ("dragEnded"); }
    void textEditEntered() override { events.add ("entered"); }
    void textEditExit() override { events.add ("exit"); }
    void labelTextChanged (juce::Label* label) override { texts.add (label->getText()); }
    juce::StringArray events, texts;
};

class DragValueEditLabelTest : public riffolo::test::LookAndFeelFixture
{
protected:
    void SetUp() override
    {
        LookAndFeelFixture::SetUp();
        // A single click opens the editor, a double click does not, and losing the focus keeps
        // what was typed.
        label.setEditable (true, false, false);
        label.setBounds (10, 10, 60, 24);
        label.m_pListener = &recorder;
        label.addListener (&recorder);
        // The editor takes the keyboard focus, which needs a window on the screen.
        window.setBounds (100, 100, 200, 60);
        window.addAndMakeVisible (label);
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
        // The window system grants the focus some time after toFront, so this waits for it, for up
        // to 3 seconds.
        riffolo::test::WaitUntil ([this] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 3000);
    }
    void TearDown() override
    {
        window.removeFromDesktop();
        LookAndFeelFixture::TearDown();
    }
    // A tempo label: 50 to 150 in whole percent.
    void tempo (double value)
    {
        label.setRange (50.0, 150.0, 1.0, 1.0);
        label.setValue (value, false);
        // Cleared last, so that nothing reported while setting up counts in a test that looks at
        // the first entry.
        recorder.events.clear();
        recorder.texts.clear();
    }

    // Members are destroyed in reverse order, so the label leaves the window before the window
    // goes, and the host outlives both.
    riffolo::test::ToolkitTestHost host;
    juce::Component window;
    DragValueEditLabel label;
    Recorder recorder;
};
} // namespace

TEST_F (DragValueEditLabelTest, DecimalsFollowTheInterval)
{
    // The decimals are those needed to write the interval: 0.001 needs three, and 1 and 10 need
    // none. An interval of 0 sets no step and gets seven.
    for (const auto& [interval, decimals] : { std::pair { 1.0, 0 }, { 0.1, 1 }, { 0.001, 3 }, { 0.0001, 4 }, { 0.0, 7 }, { 10.0, 0 } })
    {
        DragValueEditLabel l;
        l.setRange (0.0, 100.0, interval, interval);
        EXPECT_EQ (DragValueEditLabelTestAccess::decimals (l), decimals) << interval;
    }
    label.setRange (0.0, 10.0, 0.001, 0.001);
    label.setValue (3.25, false);
    // The text is padded to the interval's three decimals.
    EXPECT_EQ (label.getText(), "3.250");
}

TEST_F (DragValueEditLabelTest, SetValueClampsAndSkipsTheCurrentValue)
{
    tempo (100.0);
    for (const auto& [in, out] : { std::pair { 200.0, 150.0 }, { 10.0, 50.0 }, { 80.0, 80.0 } })
    {
        label.setValue (in, true);
        EXPECT_EQ (label.getValue(), out) << in;
    }
    // The same value again touches nothing, not even a text that differs.
    label.setText ("other", false);
    // The value is still 80 from the last case above while the text now says otherwise, so any
    // refresh would show in the text or the log.
    recorder.events.clear();
    label.setValue (80.0, true);
    EXPECT_EQ (label.getText(), "other");
    EXPECT_TRUE (recorder.events.isEmpty());

    // An unchanged range leaves the value alone; an empty range pins it to the minimum.
    label.setRange (50.0, 150.0, 1.0, 1.0);
    EXPECT_EQ (label.getValue(), 80.0);
    label.setRange (20.0, 20.0, 1.0, 1.0);
    EXPECT_EQ (label.getValue(), 20.0);
}

TEST_F (DragValueEditLabelTest, DragStepsByTheAccelerationLaw)
{
    // One pixel per event moves one percent; twenty pixels at once move three (1 + the rounded 1.99).
    struct Case
    {
        std::vector<int> ys;
        double expected;
    };
    // The press is at y = 10 and moving up raises the value. The step depends on the distance
    // since the previous event, not on the whole way: 9, 8, 7, 6 are four steps of one and give
    // 104, while a single jump to -10 is 20 pixels and gives 103. The jump of 100 pixels runs into
    // the maximum, 150.
    for (const auto& c : { Case { { 9, 8, 7, 6 }, 104.0 }, Case { { 11, 12 }, 98.0 }, Case { { -10 }, 103.0 },
                           Case { { 30 }, 97.0 }, Case { { 10 - 100 }, 150.0 } })
    {
        // The label is shared by all cases, so value and log are reset for each.
        tempo (100.0);
        MouseGesture mouse (label);
        mouse.Down ({ 10, 10 });
        for (int y : c.ys)
            mouse.Drag ({ 10, y });
        EXPECT_TRUE (label.isDragging());
        // Releases where the last drag event was, so the release adds no movement of its own.
        mouse.Up ({ 10, c.ys.back() });
        EXPECT_FALSE (label.isDragging());
        EXPECT_EQ (label.getValue(), c.expected) << c.ys.front();
        // The exit from editing is reported before the drag starts, and the end of the drag comes
        // after everything else.
        EXPECT_EQ (recorder.events[0], "exit");
        EXPECT_EQ (recorder.events[1], "dragStarted");
        EXPECT_EQ (recorder.events[recorder.events.size() - 1], "dragEnded");
        EXPECT_EQ (label.getCurrentTextEditor(), nullptr);
    }
}

TEST_F (DragValueEditLabelTest, WheelStepsByTheIntervalAndAClickOpensTheEditor)
{
    tempo (100.0);
    MouseGesture mouse (label);
    // Half a notch still moves one whole interval: only the sign of the wheel movement counts
    // here, taking 100 to 101 and then back through 100 to 99.
    mouse.Wheel ({ 5, 5 }, 0.5f);
    EXPECT_EQ (label.getValue(), 101.0);
    mouse.Wheel ({ 5, 5 }, -0.5f);
    mouse.Wheel ({ 5, 5 }, -0.5f);
    EXPECT_EQ (label.getValue(), 99.0);
    EXPECT_EQ (recorder.texts.joinIntoString (","), "101,100,99");

    // A press and release without a drag between them is a click, which opens the editor.
    mouse.Down ({ 5, 5 });
    mouse.Up ({ 5, 5 });
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    EXPECT_TRUE (recorder.events.contains ("entered"));
}

TEST_F (DragValueEditLabelTest, AnEmptyRangeIgnoresDragsAndTheWheelButStillEdits)
{
    // With minimum and maximum equal there is nothing to drag through.
    label.setRange (0.0, 0.0, 0.0, 0.0);
    MouseGesture mouse (label);
    mouse.Wheel ({ 5, 5 }, 1.0f);
    mouse.Down ({ 5, 5 });
    mouse.Drag ({ 5, -20 });
    EXPECT_FALSE (label.isDragging());
    EXPECT_EQ (label.getValue(), 0.0);
    // As no drag began, the release counts as a click and opens the editor, although the mouse has
    // moved 25 pixels.
    mouse.Up ({ 5, -20 });
    EXPECT_NE (label.getCurrentTextEditor(), nullptr);
}

TEST_F (DragValueEditLabelTest, TypedTextBecomesTheClampedValue)
{
    struct Case
    {
        const char* typed;
        double value;
    };
    // 200 is clamped to the maximum, text without a number ends at the minimum, and leading spaces
    // and a trailing percent sign do no harm.
    for (const auto& c : { Case { "80", 80.0 }, Case { "200", 150.0 }, Case { "abc", 50.0 }, Case { "  120%", 120.0 } })
    {
        tempo (100.0);
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (c.typed, false);
        riffolo::test::PressKey (*editor, juce::KeyPress (juce::KeyPress::returnKey));
        // Lets the messages queued by the key press run before the results are checked.
        riffolo::test::RunPendingMessages();
        EXPECT_EQ (label.getCurrentTextEditor(), nullptr) << c.typed;
        EXPECT_EQ (label.getValue(), c.value) << c.typed;
        // The listener first gets the raw text, "200" for example, although the value ends at 150.
        EXPECT_EQ (recorder.texts[0], juce::String (c.typed)) << "the typed text is told first";
    }

    // Escape discards the typing.
    tempo (100.0);
    label.showEditor();
    label.getCurrentTextEditor()->setText ("70", false);
    riffolo::test::PressKey (*label.getCurrentTextEditor(), juce::KeyPress (juce::KeyPress::escapeKey));
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (label.getValue(), 100.0);
    EXPECT_TRUE (recorder.events.contains ("exit"));
}

TEST_F (DragValueEditLabelTest, TimeModeReadsTimes)
{
    label.timeMode (true);
    // Each colon multiplies what stands before it by 60: 1:02:03.5 is 3600 + 120 + 3.5 = 3723.5.
    // Without a colon the text is plain seconds.
    for (const auto& [text, seconds] : { std::pair { "1:23", 83.0 }, { "83.5", 83.5 }, { "1:02:03.5", 3723.5 }, { " 0:05", 5.0 } })
        EXPECT_DOUBLE_EQ (label.getValueFromText (text), seconds) << text;
    label.timeMode (false);
    // Outside time mode the text is read as a plain number, with the plus sign accepted and the
    // unit after it ignored.
    EXPECT_DOUBLE_EQ (label.getValueFromText ("+100 cents"), 100.0);
}
