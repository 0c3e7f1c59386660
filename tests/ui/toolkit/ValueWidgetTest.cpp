/*
 * Drives knobs, sliders, labels and a text editor with values, keys and mouse gestures, then
 * checks the value, text, colours or painted pixels that result. Knob pictures are filmstrips
 * whose grey level is the frame number, so one pixel of a painted knob tells which frame was
 * drawn. The fixture adds a toolkit host to the look-and-feel setup, and the test access classes
 * read state that the widgets do not offer publicly.
 */
#include "ui/toolkit/CRFKnob.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextEditor.h"
#include "ui/toolkit/Tooltip.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"
#include "support/PictureFixture.h"
#include "testing/ui/toolkit/CRFKnobTestAccess.h"
#include "testing/ui/toolkit/CRFSliderTestAccess.h"
#include "testing/ui/toolkit/CRFTextEditorTestAccess.h"
#include "testing/ui/toolkit/TooltipTestAccess.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

using riffolo::test::Canvas;
using riffolo::test::MouseGesture;

namespace
{
// A filmstrip whose frame n is filled with the grey level n.
juce::Image numberedFilmstrip (int size, int frames)
{
    // The frames are stacked downwards, frame n starting at row n * size. The grey level is one
    // byte, so numbers stay distinct for up to 256 frames.
    juce::Image strip (juce::Image::ARGB, size, size * frames, true);
    juce::Graphics g (strip);
    for (int n = 0; n < frames; ++n)
    {
        g.setColour (juce::Colour ((juce::uint8) n, (juce::uint8) n, (juce::uint8) n, (juce::uint8) 255));
        g.fillRect (0, n * size, size, size);
    }
    return riffolo::test::AtPictureScale (strip);
}

// Paints the knob off-screen and reads its centre pixel. The frames are grey, so red alone gives
// the number; this holds for an enabled knob, as a disabled one is painted translucent.
int shownFrame (CRFKnob& knob)
{
    Canvas c (knob.getWidth(), knob.getHeight());
    knob.paint (c.g);
    return c.at (knob.getWidth() / 2, knob.getHeight() / 2).getRed();
}

class ValueWidgetTest : public riffolo::test::LookAndFeelFixture
{
protected:
    // Outlives the widgets a test declares in its body. A test that points it at a local object
    // has to clear that pointer before the object goes.
    riffolo::test::ToolkitTestHost host;
};
} // namespace

// A view that shows its parameter again whenever the knob changes: a NaN from a damaged store
// would read as a change every time and never settle.
TEST_F (ValueWidgetTest, AKnobIgnoresValuesThatAreNotFinite)
{
    CRFKnob knob ("k", numberedFilmstrip (20, 101), 101);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.25, false, false);
    struct Refresher : juce::Slider::Listener
    {
        CRFKnob& knob;
        double parameter;
        int changes = 0;
        Refresher (CRFKnob& k, double p) : knob (k), parameter (p) {}
        void sliderValueChanged (juce::Slider*) override
        {
            // The cap ends the feedback loop if a bad value does get through, so the test fails on
            // its count instead of recursing without end.
            if (++changes < 100)
                knob.setValue (parameter, true, true);
        }
    };
    // The infinities need their own cases: unlike a NaN they equal themselves, and a plain clamp
    // to the range would turn them into 0 or 1 instead of leaving 0.25.
    for (const double bad : { std::nan (""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() })
    {
        Refresher refresher (knob, bad);
        knob.addListener (&refresher);
        knob.setValue (bad, true, true);
        knob.setValue (bad, false, false);
        // The refresher dies at the end of this pass, so the knob must not keep a pointer to it.
        knob.removeListener (&refresher);
        EXPECT_EQ (refresher.changes, 0) << bad;
        EXPECT_EQ (knob.getValue(), 0.25) << bad;
    }
}

TEST_F (ValueWidgetTest, KnobFramesFollowTheValue)
{
    // The knob takes its size from one frame, not from the whole strip, which is 20 by 2020.
    CRFKnob knob ("k", numberedFilmstrip (20, 101), 101);
    EXPECT_EQ (knob.getWidth(), 20);
    EXPECT_EQ (knob.getHeight(), 20);
    knob.setRange (0.0, 1.0);

    // With 101 frames over 0 to 1 the frame is value * 100, so 0.25 shows frame 25 and 1.0 the
    // last one, 100.
    for (const auto& [value, frame] : { std::pair { 0.0, 0 }, { 0.5, 50 }, { 1.0, 100 }, { 0.25, 25 } })
    {
        knob.setValue (value, false, false);
        EXPECT_EQ (knob.GetFrameIndex(), frame) << value;
        EXPECT_EQ (shownFrame (knob), frame) << value;
    }

    // A one-frame strip shows frame 0 (the formula would divide by zero).
    CRFKnob single ("s", numberedFilmstrip (20, 1), 1);
    single.setRange (0.0, 1.0);
    single.setValue (1.0, false, false);
    EXPECT_EQ (single.GetFrameIndex(), 0);
    EXPECT_EQ (shownFrame (single), 0);

    knob.setValue (0.5, false, false);
    knob.setEnabled (false);
    Canvas c (20, 20);
    knob.paint (c.g);
    // A disabled knob is drawn at half opacity: 255 becomes about 128, give or take one for
    // rounding.
    EXPECT_NEAR (c.at (10, 10).getAlpha(), 128, 1);
    EXPECT_FALSE (knob.IsTooltipVisible());
}

TEST_F (ValueWidgetTest, KnobKeys)
{
    CRFKnob knob ("k", numberedFilmstrip (20, 101), 101);
    knob.setRange (0.0, 100.0, 1.0);
    knob.setValue (50.0, false, false);

    // Up and down move by 10, right and left by 1: 50, 60, 61, 51, 50.
    EXPECT_TRUE (riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (knob.getValue(), 60.0);
    riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (knob.getValue(), 61.0);
    riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (knob.getValue(), 51.0);
    riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::leftKey));
    EXPECT_EQ (knob.getValue(), 50.0);
    // A key the knob has no use for is reported as unhandled.
    EXPECT_FALSE (riffolo::test::PressKey (knob, juce::KeyPress ('a')));

    knob.setValue (100.0, false, false);
    riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (knob.getValue(), 100.0);
    knob.setValue (5.0, false, false);
    riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (knob.getValue(), 0.0); // the slider limits it to the range
}

TEST_F (ValueWidgetTest, KeyingAKnobWithTheMouseElsewhereForcesItsTip)
{
    Tooltip tooltip;
    host.m_pTooltip = &tooltip;
    CRFKnob knob ("k", numberedFilmstrip (20, 101), 101);
    knob.setRange (0.0, 10.0, 1.0);
    // The key press both registers the knob with the tooltip and sets its counter. The test makes
    // no tick of its own, so the counter is still at its full 100.
    riffolo::test::PressKey (knob, juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (knob.GetForcedDisplayCounter(), 100);
    EXPECT_EQ (TooltipTestAccess::forcedComponent (tooltip), &knob);
    // The tooltip is a local and is destroyed before the host.
    host.m_pTooltip = nullptr;
}

TEST_F (ValueWidgetTest, ShiftDragIsTenTimesFiner)
{
    // Drags a fresh knob upwards and returns how far its value moved. A new knob for each run
    // means that both start from 500 with no drag state left over.
    const auto dragBy = [] (bool shift) {
        CRFKnob knob ("k", numberedFilmstrip (40, 101), 101);
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setRange (0.0, 1000.0);
        knob.SetMouseDragSensitivity (250);
        knob.setValue (500.0, false, false);

        MouseGesture mouse (knob);
        mouse.Down ({ 20, 20 });
        // Shift goes down only after the button, so the knob has to notice it in the middle of a
        // gesture.
        if (shift)
            mouse.SetModifiers (juce::ModifierKeys::shiftModifier);
        mouse.Drag ({ 20, 19 }); // a fine drag starts from here
        const double start = knob.getValue();
        // Only these ten pixels, from 19 to 9, are measured; the first one, which starts the fine
        // drag, is left out.
        mouse.Drag ({ 20, 9 });
        EXPECT_EQ (CRFKnobTestAccess::isFineDragging (knob), shift);
        EXPECT_TRUE (knob.IsTooltipShownForciblyIfInterval());
        const double moved = knob.getValue() - start;
        mouse.Up ({ 20, 9 });
        // Releasing the button ends the fine drag even though shift is still held.
        EXPECT_FALSE (CRFKnobTestAccess::isFineDragging (knob));
        return moved;
    };

    const double normal = dragBy (false);
    const double fine = dragBy (true);
    // Without this check a knob that never moved would pass the comparison below, as 0 is near 0.
    EXPECT_GT (normal, 0.0);
    // The ratio may be off by 5 percent: if the normal drag moved 40, the fine one would have to
    // move between 3.8 and 4.2.
    EXPECT_NEAR (fine * 10.0, normal, normal * 0.05);
}

TEST_F (ValueWidgetTest, SliderSteps)
{
    CRFSlider slider ("s");
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setRange (0.0, 10.0, 0.1);
    // The text shows whole numbers while the value moves in tenths, so most single steps leave the
    // text as it was.
    slider.setNumDecimalPlacesToDisplay (0);
    slider.setValue (2.0, juce::dontSendNotification);

    riffolo::test::PressKey (slider, juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_NEAR (slider.getValue(), 2.1, 1e-9);

    // Stepping until the shown text changes reaches the next whole number in one press.
    slider.m_bStepUntilTextChanges = true;
    slider.setValue (2.0, juce::dontSendNotification);
    riffolo::test::PressKey (slider, juce::KeyPress (juce::KeyPress::rightKey));
    // The press stops at the first value whose text reads 3, near 2.5 and not at 3.0. One interval
    // less must still read 2, which proves that it did not overshoot.
    EXPECT_EQ (slider.getTextFromValue (slider.getValue()), "3");
    EXPECT_EQ (slider.getTextFromValue (slider.getValue() - 0.1), "2");
    // At the maximum the text can no longer change, so the stepping has to give up there instead
    // of looping.
    slider.setValue (10.0, juce::dontSendNotification);
    riffolo::test::PressKey (slider, juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (slider.getValue(), 10.0);

    slider.setValue (5.0, juce::dontSendNotification);
    riffolo::test::PressKey (slider, juce::KeyPress (juce::KeyPress::upKey));
    // Up goes a full 1.0, ten intervals, although the flag is still set; stopping at the first new
    // text would have ended near 5.5.
    EXPECT_NEAR (slider.getValue(), 6.0, 1e-9);
    EXPECT_FALSE (riffolo::test::PressKey (slider, juce::KeyPress ('x')));
}

TEST_F (ValueWidgetTest, SliderImagesAndShiftVelocity)
{
    juce::Image track (juce::Image::ARGB, 100, 10, true);
    juce::Image thumb (juce::Image::ARGB, 10, 10, true);
    track.clear (track.getBounds(), juce::Colours::blue);
    thumb.clear (thumb.getBounds(), juce::Colours::red);

    CRFSlider slider ("s", riffolo::test::AtPictureScale (thumb), riffolo::test::AtPictureScale (track), {});
    // The slider takes its width from the track picture.
    EXPECT_EQ (slider.getWidth(), 100);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);

    Canvas c (100, 10);
    slider.paint (c.g);
    // The thumb covers 45 to 54, so x = 49 hits it and x = 20 shows bare track.
    EXPECT_EQ (c.at (49, 5), juce::Colours::red); // thumb at (100 − 10) × 0.5 = 45
    EXPECT_EQ (c.at (20, 5), juce::Colours::blue);

    slider.setEnabled (false);
    Canvas dim (100, 10);
    slider.paint (dim.g);
    EXPECT_NEAR (dim.at (20, 5).getAlpha(), 128, 1);

    slider.setEnabled (true);
    MouseGesture mouse (slider, juce::ModifierKeys::shiftModifier);
    mouse.Down ({ 50, 5 });
    mouse.Drag ({ 55, 5 });
    // Shift turns velocity mode on for this drag only. If it stayed on after the release, the next
    // plain drag would use it too.
    EXPECT_TRUE (CRFSliderTestAccess::isVelocityMode (slider));
    mouse.Up ({ 55, 5 });
    EXPECT_FALSE (CRFSliderTestAccess::isVelocityMode (slider));
}

TEST_F (ValueWidgetTest, LabelTextHintAndTooltip)
{
    CRFLabel label ("Volume", "Master##Level");
    // A double # becomes a line break, while a single one, as in the next text, stays as it is.
    EXPECT_EQ (label.getText(), "Master\nLevel");
    label.setText ("one # two", false);
    EXPECT_EQ (label.getText(), "one # two");

    // Without a hint the tip is the text alone, not the component's name.
    label.setTooltip ("-6 dB");
    EXPECT_EQ (label.getTooltip(), "-6 dB");
    label.SetHint ("Master##volume");
    label.setTooltip ("-6 dB");
    // The hint comes first, with its own ## turned into a line break, then the tip on a new line.
    EXPECT_EQ (label.getTooltip(), "Master\nvolume\n-6 dB");

    CRFLabel hinted ("h", "");
    hinted.SetHint ("Only a hint");
    // The line break after the hint stays even when no tip follows.
    EXPECT_EQ (hinted.getTooltip(), "Only a hint\n");
}

TEST_F (ValueWidgetTest, LabelHover)
{
    CRFLabel label ("l", "Drag me");
    label.setSize (80, 20);
    label.ChangeColourWhileMouseOver (true, juce::Colours::yellow);
    MouseGesture mouse (label);
    mouse.Move ({ 10, 10 });
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colours::black.withAlpha (0.6f));
    // The exit point lies beyond the label's width of 80. Leaving sets the text to white and
    // clears both background and outline, so nothing of the hover look remains.
    mouse.Exit ({ 90, 10 });
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_TRUE (label.findColour (juce::Label::backgroundColourId).isTransparent());
    EXPECT_TRUE (label.findColour (juce::Label::outlineColourId).isTransparent());
}

TEST_F (ValueWidgetTest, NumericLabelEditor)
{
    CRFLabel label ("time", "00:00.000");
    label.m_bNumericEditor = true;
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    // The caller owns the editor it gets here. The numeric flag and the colour are set before this
    // call, as the editor is set up from them.
    std::unique_ptr<juce::TextEditor> editor (label.createEditorComponent());
    EXPECT_EQ (editor->getName(), "time");
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (editor->getBorder().getTop(), 1);
    EXPECT_EQ (editor->getBorder().getBottom(), 4);

    editor->insertTextAtCaret ("ab12:3x4.5678901");
    // Letters are dropped first and the rest is then cut to nine characters, the length of
    // 00:00.000. Cutting first would have left only 12:34. from the input.
    EXPECT_EQ (editor->getText(), "12:34.567");
}

TEST_F (ValueWidgetTest, TextEditorShowsItsSelectionOnlyWithTheFocus)
{
    CRFTextEditor editor ("e");
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colours::orange);
    EXPECT_EQ (CRFTextEditorTestAccess::rememberedHighlightColour (editor), juce::Colours::orange);

    // Losing the focus hides the selection by making its colour transparent. The remembered colour
    // must not take over that transparent value, or regaining the focus would have nothing to
    // restore.
    editor.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_TRUE (editor.findColour (juce::TextEditor::highlightColourId).isTransparent());
    EXPECT_EQ (CRFTextEditorTestAccess::rememberedHighlightColour (editor), juce::Colours::orange);
    editor.focusGained (juce::Component::focusChangedDirectly);
    EXPECT_EQ (editor.findColour (juce::TextEditor::highlightColourId), juce::Colours::orange);
}
