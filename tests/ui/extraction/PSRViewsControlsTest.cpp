// The part-extraction editor's controls on their own, with the bundle's pictures and no mediator:
// hit-testing, thumb positions and keys, the movable field's limits, the speaker masks'
// geometry, the selectors, the overlays and the panel's look.
#include "ui/extraction/AreaSelector.h"
#include "ui/extraction/DummySlider.h"
#include "ui/extraction/InsttypeSelector.h"
#include "ui/extraction/LandRBar.h"
#include "ui/extraction/LandRSelector.h"
#include "ui/extraction/LookAndFeelPSR.h"
#include "ui/extraction/MaskedSpeaker.h"
#include "ui/extraction/MovableField.h"
#include "ui/extraction/PSRInstrumentSelector.h"
#include "ui/extraction/PositionArea.h"
#include "ui/extraction/ReduceExtractSelector.h"
#include "ui/extraction/SpeakerView.h"
#include "ui/extraction/ToggledContainer.h"
#include "ui/toolkit/CRFPictureCache.h"
#include "ui/toolkit/RFPicture.h"

#include "support/GuiHarness.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "testing/ui/extraction/MaskedSpeakerTestAccess.h"
#include "testing/ui/extraction/MovableFieldTestAccess.h"
#include "testing/ui/extraction/PSRInstrumentSelectorTestAccess.h"
#include "testing/ui/extraction/PSRParameterPageTestAccess.h"
#include "testing/ui/extraction/SpeakerViewTestAccess.h"
#include "testing/ui/extraction/ToggledContainerTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Riffolo;

namespace
{
void push (IParameter& control, int index, double value)
{
    control.setParameter (index, value);
}

class PSRViewsControls : public ::testing::Test
{
protected:
    riffolo::test::BundleResources resources;
};

// A mouse event as the toolkit delivers it to a listener of `source`.
juce::MouseEvent eventOn (juce::Component& source, juce::Point<int> p, bool dragged = false)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &source, &source, juce::Time::getCurrentTime(), p.toFloat(),
                             juce::Time::getCurrentTime(), 1, dragged);
}
} // namespace

TEST_F (PSRViewsControls, InstrumentPicturesTakeClicksOnTheirGlowOnly)
{
    PSRInstrumentSelector picture;
    picture.setSize (200, 362);
    for (int type = 0; type < 9; ++type)
    {
        SCOPED_TRACE (type);
        push (picture, 0, type);
        push (picture, 4, 0.0);
        // The instrument's middle and a point a few points outside its outline (in the halo) count;
        // the picture's transparent corners and the floor far beside it do not.
        EXPECT_TRUE (picture.hitTest (100, 230));
        EXPECT_FALSE (picture.hitTest (2, 2));
        EXPECT_FALSE (picture.hitTest (197, 100));
        EXPECT_FALSE (picture.hitTest (5, 340));
        EXPECT_FALSE (picture.hitTest (100, 355)); // below the picture, inside the component
    }

    // The halo reaches past the drawn pixels: the first transparent pixel left of the neck is
    // still inside the glow, and the glow ends within 24 points.
    push (picture, 0, 0.0);
    auto* images = PSRInstrumentSelectorImageManager::acquire();
    const auto normal = images->getImage (0);
    images->release();
    int x = 100;
    while (x > 0 && normal.getPixelAt (x * Picture::kScale, 100 * Picture::kScale).getAlpha() != 0)
        --x;
    EXPECT_TRUE (picture.hitTest (x, 100));
    EXPECT_FALSE (picture.hitTest (x - 24, 100));

    // Hidden, it draws nothing and lets every click through.
    push (picture, 3, 0.0);
    EXPECT_FALSE (picture.hitTest (100, 230));
    const auto shot = riffolo::test::Render (picture);
    EXPECT_FALSE (riffolo::test::anyPixel (shot, shot.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }));
}

TEST_F (PSRViewsControls, AnInstrumentPictureDecodesOnlyWhenDrawnOrClicked)
{
    const auto decoded = [] (const char* name) { return CRFPictureCache::Get().IsDecoded (juce::String ("bundle:") + name + ".png"); };
    PSRInstrumentSelector picture;
    picture.setSize (200, 362);
    for (const char* name : { "psrguitarSoloClassic", "psrguitarSoloModern", "psrbass", "psrvocal" })
        EXPECT_FALSE (decoded (name)) << name;

    // A click asks for the glow of the shown type alone.
    push (picture, 0, 7.0);
    EXPECT_TRUE (picture.hitTest (100, 230));
    EXPECT_TRUE (decoded ("psrbass"));
    EXPECT_FALSE (decoded ("psrguitarSoloClassic"));
    EXPECT_FALSE (decoded ("psrvocal"));
}

TEST_F (PSRViewsControls, InstrumentPictureIgnoresOutOfRangePushesAndShowsItsList)
{
    PSRInstrumentSelector picture;
    push (picture, 0, 7.0);
    EXPECT_EQ (PSRInstrumentSelectorTestAccess::getTypeList (picture).getSelectedId(), 8);
    EXPECT_EQ (PSRInstrumentSelectorTestAccess::getSelectedLabel (picture).getText(), "Bass");
    for (auto [index, value] : { std::pair { 0, 9.0 }, std::pair { 0, -1.0 }, std::pair { 1, 2.0 }, std::pair { 2, 1.0 } })
    {
        push (picture, index, value);
        EXPECT_EQ (picture.getParameter (0), 7.0);
        EXPECT_EQ (picture.getParameter (1), 0.0);
        EXPECT_EQ (picture.getParameter (2), 0.0);
    }
    EXPECT_TRUE (PSRInstrumentSelectorTestAccess::getTypeList (picture).isVisible());
    push (picture, 4, 0.0);
    EXPECT_FALSE (PSRInstrumentSelectorTestAccess::getTypeList (picture).isVisible());

    // The lit picture differs from the normal one.
    push (picture, 1, 0.0);
    const auto normal = riffolo::test::Render (picture);
    push (picture, 1, 1.0);
    const auto lit = riffolo::test::Render (picture);
    int differing = 0;
    for (int y = 0; y < 344; y += 4)
        for (int x = 0; x < 200; x += 4)
            differing += normal.getPixelAt (x, y) != lit.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 100);
}

TEST_F (PSRViewsControls, TypeStripCellsCoverTheStripAndTheLastIsCut)
{
    InsttypeSelector strip;
    const auto& cells = strip.getCells();
    ASSERT_EQ (cells.size(), 9);
    EXPECT_EQ (cells[8], juce::Rectangle<int> (480, 0, 60, 37));
    EXPECT_EQ (strip.getParameterDescription (0)->maximum, 8.0);

    // Only the cell of "Value" is lit: it matches the lit picture, its neighbours the unlit one.
    // Each picture as the strip draws it, in points, so both sides went through the same resampling.
    const auto inPoints = [] (const juce::Image& picture)
    {
        juce::Image image (juce::Image::ARGB, Picture::Width (picture), Picture::Height (picture), true);
        juce::Graphics g (image);
        Picture::Draw (g, picture, 0, 0);
        return image;
    };
    const auto on = inPoints (Picture::Load ("psr_insttype_button_on")), off = inPoints (Picture::Load ("psr_insttype_button_off"));
    for (int value : { 0, 4, 8 })
    {
        push (strip, 0, value);
        const auto shot = riffolo::test::Render (strip);
        for (int cell = 0; cell < 9; ++cell)
        {
            const int x = cell * 60 + 30 < 522 ? cell * 60 + 30 : 500;
            const auto expected = (cell == value ? on : off).getPixelAt (x, 20);
            EXPECT_TRUE (riffolo::test::SameColour (expected, shot.getPixelAt (x, 20), 8)) << value << " " << cell;
        }
    }
}

TEST_F (PSRViewsControls, ReduceExtractSwitchStartsOffAndDrawsItsValue)
{
    ReduceExtractSelector selector;
    EXPECT_EQ (selector.getParameter (0), 1.0);
    EXPECT_STREQ (selector.getParameterDescription (0)->name, "---");
    const auto off = riffolo::test::Render (selector);
    push (selector, 0, 0.0);
    const auto on = riffolo::test::Render (selector);
    push (selector, 0, 2.0);
    const auto none = riffolo::test::Render (selector);
    EXPECT_NE (off.getPixelAt (30, 12), on.getPixelAt (30, 12));
    EXPECT_FALSE (riffolo::test::anyPixel (none, none.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }));
}

TEST_F (PSRViewsControls, SliderThumbSitsAtTheEndsOfItsTravel)
{
    DummySliderH h;
    h.setSize (118, 10);
    push (h, 2, 200.0);
    push (h, 1, 1.0);
    push (h, 0, 1.0);
    EXPECT_EQ (h.thumbPosition(), juce::Point<int> (0, 0));
    push (h, 0, 200.0);
    EXPECT_EQ (h.thumbPosition(), juce::Point<int> (118 - 9, 0));
    push (h, 0, 100.5);
    EXPECT_EQ (h.thumbPosition().x, (int) (0.5 * 109));

    DummySliderV v;
    v.setSize (10, 60);
    push (v, 2, 1.0);
    push (v, 0, 0.0);
    EXPECT_EQ (v.thumbPosition(), juce::Point<int> (0, 60 - 10));
    push (v, 0, 1.0);
    EXPECT_EQ (v.thumbPosition(), juce::Point<int> (0, 0));
    EXPECT_STREQ (v.getParameterDescription (0)->name, "---");

    // Disabled, the thumb is drawn at half opacity.
    push (v, 0, 0.5);
    const auto enabled = riffolo::test::Render (v);
    v.setEnabled (false);
    const auto disabled = riffolo::test::Render (v);
    const auto at = v.thumbPosition() + juce::Point<int> (4, 5);
    EXPECT_NEAR (disabled.getPixelAt (at.x, at.y).getAlpha(), enabled.getPixelAt (at.x, at.y).getAlpha() / 2, 3);
}

TEST_F (PSRViewsControls, SliderKeysStepByTheIntervalAndStopAtTheLimits)
{
    DummySliderH slider;
    push (slider, 2, 20.0);
    push (slider, 1, 0.0);
    push (slider, 3, 0.5);
    push (slider, 0, 10.0);
    const juce::KeyPress up (juce::KeyPress::upKey), down (juce::KeyPress::downKey);
    const juce::KeyPress right (juce::KeyPress::rightKey), left (juce::KeyPress::leftKey);

    EXPECT_TRUE (riffolo::test::PressKey (slider, right));
    EXPECT_DOUBLE_EQ (slider.getValue(), 10.5);
    EXPECT_TRUE (riffolo::test::PressKey (slider, up));
    EXPECT_DOUBLE_EQ (slider.getValue(), 15.5);
    EXPECT_TRUE (riffolo::test::PressKey (slider, up));
    EXPECT_DOUBLE_EQ (slider.getValue(), 20.0);
    EXPECT_TRUE (riffolo::test::PressKey (slider, right));
    EXPECT_DOUBLE_EQ (slider.getValue(), 20.0);

    push (slider, 0, 3.0);
    EXPECT_TRUE (riffolo::test::PressKey (slider, down));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);
    EXPECT_TRUE (riffolo::test::PressKey (slider, left));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);
    EXPECT_FALSE (riffolo::test::PressKey (slider, juce::KeyPress ('a')));
    // The store follows pushes only.
    EXPECT_EQ (slider.getParameter (0), 3.0);

    slider.setEnabled (false);
    EXPECT_FALSE (riffolo::test::PressKey (slider, right));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);

    // A new minimum alone keeps the stored maximum and interval.
    push (slider, 1, 4.0);
    EXPECT_DOUBLE_EQ (slider.getMinimum(), 4.0);
    EXPECT_DOUBLE_EQ (slider.getMaximum(), 20.0);
    EXPECT_DOUBLE_EQ (slider.getInterval(), 0.5);
    EXPECT_EQ (slider.getParameterDescription (0)->minimum, 4.0);
    EXPECT_EQ (slider.getParameterDescription (0)->maximum, 20.0);
}

TEST_F (PSRViewsControls, MovableFieldLimitsFollowTheAreaAndTheControlSize)
{
    juce::Component parent, picture, wide, child;
    parent.setSize (770, 330);
    MovableField field;
    parent.addAndMakeVisible (field);
    field.setBounds (0, 0, 770, 330);
    picture.setSize (200, 362);
    wide.setSize (300, 20);
    picture.addAndMakeVisible (child);
    child.setBounds (10, 10, 20, 20);
    parent.addAndMakeVisible (picture);
    parent.addAndMakeVisible (wide);

    MovableField::RegisterInfo rows[] { { &picture, 0, 770, 181, 181 }, { &wide, 100, 200, 10, 50 }, { nullptr, 0, 1, 0, 1 } };
    field.registerInfos (rows, 3);
    ASSERT_EQ (MovableFieldTestAccess::getNumEntries (field), 2);
    EXPECT_EQ (field.getColleague (2), nullptr);
    EXPECT_EQ (field.getColleague (-1), nullptr);

    struct Expect
    {
        int entry, id;
        double minimum, maximum, value;
    };
    // A 200-wide control on 0..770 moves 0..570 (default 285); top equal to bottom pins it at
    // top - h / 2; a control wider than its area is centred on it and cannot move; a shorter one
    // moves from the top until its bottom meets the area's (default min + max / 2).
    for (auto e : { Expect { 0, 0, 0, 570, 285 }, Expect { 0, 3, 0, 0, 0 }, Expect { 1, 0, 0, 0, 0 }, Expect { 1, 3, 10, 30, 25 } })
    {
        auto* object = field.getObject (e.entry);
        EXPECT_EQ (object->getParameterDescription (e.id)->minimum, e.minimum) << e.entry << " " << e.id;
        EXPECT_EQ (object->getParameterDescription (e.id)->maximum, e.maximum) << e.entry << " " << e.id;
        EXPECT_EQ (object->getParameter (e.id), e.value) << e.entry << " " << e.id;
    }

    // Registration moves nothing; updated() places every control; a PosX set re-places them all.
    picture.setTopLeftPosition (50, 41);
    field.updated();
    EXPECT_EQ (picture.getPosition(), juce::Point<int> (285, 0));
    wide.setTopLeftPosition (1, 1);
    push (*field.getObject (0), 0, 100.7);
    EXPECT_EQ (picture.getPosition(), juce::Point<int> (100, 0));
    EXPECT_EQ (wide.getPosition(), juce::Point<int> (0, 25));

    // A lowered limit bounds the next drag and moves nothing by itself.
    push (*field.getObject (0), 2, 50.0);
    EXPECT_EQ (field.getObject (0)->getParameterDescription (0)->maximum, 50.0);
    EXPECT_EQ (picture.getX(), 100);

    // A press on a child of a registered control does not start a drag; one on the control does,
    // and a drag without mediator leaves the control at its object's position.
    field.mouseDown (eventOn (child, { 2, 2 }));
    EXPECT_FALSE (field.getObject (0)->isDragging());
    field.mouseDown (eventOn (picture, { 20, 20 }));
    EXPECT_TRUE (field.getObject (0)->isDragging());
    field.mouseDrag (eventOn (picture, { 300, 20 }, true));
    EXPECT_EQ (picture.getX(), 100);
    field.mouseUp (eventOn (picture, { 300, 20 }));
    EXPECT_FALSE (field.getObject (0)->isDragging());

    // The same control twice: a second entry of its own, which places it last.
    MovableField::RegisterInfo again { &picture, 0, 770, 181, 181 };
    field.registerInfo (again);
    push (*field.getObject (2), 0, 400.0);
    EXPECT_EQ (picture.getX(), 400);
}

TEST_F (PSRViewsControls, SpeakerMaskDragsProjectThroughTheVanishingPoint)
{
    SpeakerViewL view;
    auto& lower = SpeakerViewTestAccess::getLowerMask (view);
    struct Case
    {
        float x, y;
        double r;
    };
    for (auto c : { Case { 44, 205, 0.5 }, Case { 191, 180.5f, 0.5 }, Case { 191, 123, 1.0 }, Case { 191, 238, 0.0 } })
        EXPECT_NEAR (lower.projectToEdge ({ c.x, c.y }), c.r, 1e-6) << c.x << ", " << c.y;

    // The right speaker's face is the mirror image: the same fractions at mirrored points.
    SpeakerViewR right;
    EXPECT_NEAR (SpeakerViewTestAccess::getLowerMask (right).projectToEdge ({ 149, 205 }), 0.5, 1e-6);
    EXPECT_NEAR (SpeakerViewTestAccess::getLowerMask (right).projectToEdge ({ 2, 180.5f }), 0.5, 1e-6);
}

TEST_F (PSRViewsControls, SpeakerMaskPolygonsAndLabel)
{
    SpeakerViewL view;
    view.setSize (193, 279);
    auto& lower = SpeakerViewTestAccess::getLowerMask (view);
    auto& upper = SpeakerViewTestAccess::getUpperMask (view);
    push (lower, 2, 200.0);

    // The cover lies over the passband in both modes: between the mask's edge and the middle of the
    // face, never between the edge and the rim.
    for (double mode : { 0.0, 1.0 })
    {
        push (lower, 5, mode);
        push (upper, 5, mode);
        push (upper, 2, 200.0);

        // The low edge at the bottom: the whole lower half is passband.
        push (lower, 0, 0.0);
        EXPECT_TRUE (MaskedSpeakerTestAccess::getValuePath (lower).contains (120.0f, 250.0f)) << mode;
        EXPECT_TRUE (lower.hitTest (120, 245)) << mode;

        // A value above the range is drawn at the upper bound: nothing of the lower half is passband.
        push (lower, 0, 500.0);
        EXPECT_FLOAT_EQ (lower.getValue(), 1.0f);
        EXPECT_FALSE (MaskedSpeakerTestAccess::getValuePath (lower).contains (120.0f, 200.0f)) << mode;

        // Half way the line runs from (44, 205) to (191, 180.5): the cover is above it, towards the middle.
        push (lower, 0, 100.0);
        EXPECT_TRUE (MaskedSpeakerTestAccess::getValuePath (lower).contains (60.0f, 190.0f)) << mode;
        EXPECT_FALSE (MaskedSpeakerTestAccess::getValuePath (lower).contains (60.0f, 220.0f)) << mode;
        EXPECT_TRUE (lower.hitTest (60, 190)) << mode;
        EXPECT_FALSE (lower.hitTest (60, 220)) << mode;

        // The high edge half way up the upper half: the cover is below it, towards the middle.
        push (upper, 0, 100.0);
        EXPECT_TRUE (MaskedSpeakerTestAccess::getValuePath (upper).contains (120.0f, 120.0f)) << mode;
        EXPECT_FALSE (MaskedSpeakerTestAccess::getValuePath (upper).contains (120.0f, 30.0f)) << mode;
    }
    push (lower, 0, 0.0);

    // The label shows only while the mediator says pressed.
    for (auto [state, visible] : { std::pair { 0, false }, std::pair { 1, false }, std::pair { 2, true }, std::pair { 1, false } })
    {
        push (upper, 4, state);
        riffolo::test::Render (view);
        EXPECT_EQ (SpeakerViewTestAccess::getHiLabel (view).isVisible(), visible) << state;
    }

    // Hovered, the mask shows its cover picture over its polygon; at rest nothing.
    push (lower, 4, 0.0);
    const auto rest = riffolo::test::Render (lower);
    push (lower, 4, 1.0);
    const auto hovered = riffolo::test::Render (lower);
    EXPECT_EQ (rest.getPixelAt (120, 240).getAlpha(), 0);
    EXPECT_GT (hovered.getPixelAt (120, 240).getAlpha(), 0);
}

// The band label follows the state as it is set: asked at once, or drawn at once, it already shows
// what the state says, and a second drawing changes nothing.
TEST_F (PSRViewsControls, SpeakerMaskLabelFollowsStateBeforeAnyPaint)
{
    SpeakerViewL view;
    view.setSize (193, 279);
    auto& upper = SpeakerViewTestAccess::getUpperMask (view);
    auto& label = SpeakerViewTestAccess::getHiLabel (view);
    label.setText ("8074.95 Hz", juce::dontSendNotification);
    EXPECT_FALSE (label.isVisible());

    const juce::Rectangle<int> area { 80, 24, 72, 24 };
    for (auto [state, visible] : { std::pair { 2, true }, std::pair { 1, false }, std::pair { 2, true }, std::pair { 0, false } })
    {
        push (upper, 4, state);
        EXPECT_EQ (label.isVisible(), visible) << state;
        const auto first = riffolo::test::Render (view).getClippedImage (area);
        const auto second = riffolo::test::Render (view).getClippedImage (area);
        int differing = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                differing += first.getPixelAt (x, y) != second.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << state;
    }
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xffcccccc));
}

// Tab runs through each slider and then its text field; on the detail page the beam buttons follow
// the band.
TEST_F (PSRViewsControls, ParameterPagesTabEachSliderBeforeItsTextField)
{
    auto tabOrder = [] (juce::Component& page, const std::vector<juce::Component*>& controls) {
        std::vector<juce::Component*> order;
        for (auto* c : juce::KeyboardFocusTraverser().getAllComponents (&page))
            if (std::find (controls.begin(), controls.end(), c) != controls.end())
                order.push_back (c);
        return order;
    };
    PSRDetailParameterView detail;
    std::vector<juce::Component*> expected;
    for (int i = 0; i < 6; ++i)
    {
        expected.push_back (&PSRParameterPageTestAccess::getSlider (detail, i));
        expected.push_back (&detail.getLabel (i));
        if (i == 1)
            expected.push_back (&PSRParameterPageTestAccess::getAreaSelector (detail));
    }
    EXPECT_EQ (tabOrder (detail, expected), expected);

    PSREasyParameterView easy;
    expected.clear();
    for (int i = 0; i < 3; ++i)
    {
        expected.push_back (&PSRParameterPageTestAccess::getSlider (easy, i));
        expected.push_back (&easy.getLabel (i));
    }
    EXPECT_EQ (tabOrder (easy, expected), expected);
}

TEST_F (PSRViewsControls, AreaSelectorCellsAndLitButton)
{
    AreaSelector selector;
    // Cell i stands for value order[i]; gaps between cells take nothing.
    struct Case
    {
        int x, cell;
    };
    for (auto c : { Case { 0, 0 }, Case { 35, 0 }, Case { 36, -1 }, Case { 39, -1 }, Case { 40, 1 }, Case { 235, 5 }, Case { 236, -1 } })
        EXPECT_EQ (selector.cellAt ({ c.x, 8 }), c.cell) << c.x;
    EXPECT_EQ (AreaSelector::kOrder[0], 2);

    const auto on = Picture::Load ("psr_buttonArea_on"), off = Picture::Load ("psr_buttonArea_off");
    auto litCell = [&] {
        const auto shot = riffolo::test::Render (selector);
        int lit = -1;
        for (int cell = 0; cell < 6; ++cell)
        {
            const int x = cell * 40 + 18;
            // The wedge's middle differs between the lit and the unlit picture.
            if (riffolo::test::SameColour (on.getPixelAt (x * Picture::kScale, 9 * Picture::kScale), shot.getPixelAt (x, 9), 4)
                && ! riffolo::test::SameColour (off.getPixelAt (x * Picture::kScale, 9 * Picture::kScale), shot.getPixelAt (x, 9), 4))
                lit = lit == -1 ? cell : -2;
        }
        return lit;
    };
    EXPECT_EQ (litCell(), 2);
    push (selector, 0, 3.0);
    EXPECT_EQ (litCell(), 5);
}

TEST_F (PSRViewsControls, LandRControlsKeepTheirLimits)
{
    LandRBar bar;
    double value = 900.0;
    bar.setParameter (0, value);
    EXPECT_EQ (value, 770.0);
    EXPECT_EQ (bar.getParameter (0), 770.0);
    push (bar, 2, 400.0);
    push (bar, 0, 500.0);
    EXPECT_EQ (bar.getParameter (0), 400.0);
    push (bar, 4, 100.0);
    push (bar, 3, 20.0);
    EXPECT_EQ (bar.getParameter (3), 100.0);
    EXPECT_FALSE (bar.hitTest (10, 2));

    LandRSelector selector;
    const auto off = riffolo::test::Render (selector);
    push (selector, 0, 1.0);
    const auto on = riffolo::test::Render (selector);
    push (selector, 0, 2.0);
    const auto none = riffolo::test::Render (selector);
    EXPECT_NE (off.getPixelAt (6, 8), on.getPixelAt (6, 8));
    EXPECT_FALSE (riffolo::test::anyPixel (none, none.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }));
}

TEST_F (PSRViewsControls, PositionAreaShadesItsLitZones)
{
    PositionArea area;
    EXPECT_FALSE (area.hitTest (300, 100));
    auto shaded = [&area] (int x) { return riffolo::test::Render (area).getPixelAt (x, 160).getAlpha() != 0; };
    // Defaults: left and right lit, 30 points of overlap each side.
    for (auto [x, expected] : { std::pair { 79, false }, std::pair { 80, true }, std::pair { 359, true }, std::pair { 360, false },
                                std::pair { 409, false }, std::pair { 410, true }, std::pair { 689, true }, std::pair { 690, false } })
        EXPECT_EQ (shaded (x), expected) << x;
    push (area, 1, 1.0);
    EXPECT_TRUE (shaded (380));
}

TEST_F (PSRViewsControls, PageSwitchTakesClicksInItsRegionAndStepsThePages)
{
    ToggledContainer toggle;
    juce::Component first, second;
    toggle.addComponent (&first);
    toggle.addComponent (&second);
    toggle.resized();
    EXPECT_TRUE (first.isVisible());
    EXPECT_FALSE (second.isVisible());
    EXPECT_EQ (toggle.getParameterDescription (2)->defaultValue, 1.0);
    EXPECT_TRUE (toggle.hitTest (17, 7));
    EXPECT_TRUE (toggle.hitTest (55, 20));
    EXPECT_FALSE (toggle.hitTest (56, 7));
    EXPECT_FALSE (toggle.hitTest (300, 40));

    toggle.mouseDown (eventOn (ToggledContainerTestAccess::getToggleRegion (toggle), { 5, 5 }));
    EXPECT_FALSE (first.isVisible());
    EXPECT_TRUE (second.isVisible());
    toggle.mouseDown (eventOn (ToggledContainerTestAccess::getToggleRegion (toggle), { 5, 5 }));
    EXPECT_TRUE (first.isVisible());
}

TEST_F (PSRViewsControls, LookAndFeelColoursAndBareControls)
{
    LookAndFeelPSR look;
    struct Case
    {
        int id;
        juce::uint32 argb;
    };
    for (auto c : { Case { juce::ComboBox::buttonColourId, 0x00808080 }, Case { juce::ComboBox::outlineColourId, 0x00808080 },
                    Case { juce::ComboBox::backgroundColourId, 0x00000000 },
                    Case { juce::ComboBox::textColourId, juce::Colour (0xff808080).withAlpha (0.9f).getARGB() },
                    Case { juce::TextButton::buttonColourId, 0x00000000 }, Case { juce::ListBox::outlineColourId, 0x00000000 },
                    Case { juce::Slider::thumbColourId, 0xffffac00 }, Case { juce::TextEditor::textColourId, 0xffcccccc },
                    Case { juce::TextEditor::focusedOutlineColourId, juce::Colour (0xffffac00).withAlpha (0.75f).getARGB() },
                    Case { juce::TextEditor::highlightColourId, juce::Colour (0xffffac00).withAlpha (0.5f).getARGB() },
                    Case { juce::TextEditor::highlightedTextColourId, 0xffcccccc },
                    Case { juce::TextEditor::backgroundColourId, 0xff000000 },
                    Case { juce::CaretComponent::caretColourId, 0xffffac00 }, Case { juce::TextEditor::outlineColourId, 0x00000000 } })
        EXPECT_EQ (look.findColour (c.id).getARGB(), c.argb) << std::hex << c.id;

    // A combo box draws no box, arrow or outline; the menu is a plain dark fill.
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setSize (100, 14);
    const auto shot = riffolo::test::Render (box);
    EXPECT_FALSE (riffolo::test::anyPixel (shot, shot.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }));
    box.setLookAndFeel (nullptr);
    riffolo::test::Canvas menu (20, 20);
    look.drawPopupMenuBackground (menu.g, 20, 20);
    EXPECT_EQ (menu.at (0, 0).getARGB(), 0xff323232u);
    EXPECT_EQ (menu.at (19, 19).getARGB(), 0xff323232u);

    // A focused image slider is veiled in the selection colour at a quarter alpha.
    juce::Component window;
    window.setLookAndFeel (&look);
    window.setSize (200, 20);
    DummySliderH slider;
    window.addAndMakeVisible (slider);
    slider.setBounds (0, 0, 118, 10);
    window.addToDesktop (0);
    window.setVisible (true);
    slider.grabKeyboardFocus();
    if (slider.hasKeyboardFocus (true))
    {
        riffolo::test::Canvas canvas (118, 10);
        slider.paint (canvas.g);
        EXPECT_TRUE (riffolo::test::SameColour (juce::Colour (0xffffac00).withAlpha (0.25f), canvas.at (100, 5), 3));
    }
    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
}
