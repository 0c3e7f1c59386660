/*
 * Tests the composite widgets one by one: effect modules, the model label, image components, the
 * pedal meter, tab buttons and markers. Sizes and pixels are checked on pictures of flat colour,
 * so each expected value can be worked out by hand, and test access classes read the inner state
 * that the widgets do not publish. Drags run through a container placed on the desktop with mouse
 * events sent to its window, because JUCE starts a drag only from a real mouse source. After each
 * of these drags the tests wait until the container reports it finished, since the end of a drag
 * is handled asynchronously.
 */
#include "ui/toolkit/CRFFXModelLabel.h"
#include "ui/toolkit/CRFFXModule.h"
#include "ui/toolkit/CRFImageComponents.h"
#include "ui/toolkit/CRFTabButtonComponent.h"
#include "ui/toolkit/Marker.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"

#include "ui/toolkit/RFColours.h"
#include "support/PictureFixture.h"
#include "testing/ui/toolkit/CRFFXModelLabelTestAccess.h"
#include "testing/ui/toolkit/CRFFXModuleTestAccess.h"
#include "testing/ui/toolkit/CRFTabButtonComponentTestAccess.h"
#include "testing/ui/toolkit/MarkerTestAccess.h"
#include "testing/ui/toolkit/CRFCombiImageComponentTestAccess.h"
#include "testing/ui/toolkit/CRFExpPedalMeterTestAccess.h"

#include <gtest/gtest.h>

using riffolo::test::Canvas;
using riffolo::test::MouseGesture;

namespace
{
using CompositeWidgetTest = riffolo::test::LookAndFeelFixture;

// A picture of w × h points in one colour.
juce::Image solid (int w, int h, juce::Colour colour)
{
    // The pixel size is multiplied by the picture scale, so a widget that takes its size from the
    // picture measures w by h points.
    juce::Image image (juce::Image::ARGB, w * Riffolo::Picture::kScale, h * Riffolo::Picture::kScale, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// A drag-and-drop container that counts the drags started in it.
struct CountingContainer : juce::Component, juce::DragAndDropContainer
{
    // JUCE calls this once when a drag begins, so the counter tells one long drag from several
    // short ones. The description is that of the latest drag.
    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details) override
    {
        ++drags;
        description = details.description.toString();
    }
    int drags = 0;
    juce::String description;
};
} // namespace

TEST_F (CompositeWidgetTest, ModuleOverlaysTintOnlyOpaquePixels)
{
    // Three points cover the cases: one at the threshold, one just above it, and one left fully
    // transparent.
    juce::Image points (juce::Image::ARGB, 3, 1, true);
    points.setPixelAt (0, 0, juce::Colour (0x99ff0000)); // alpha 153: 0.6 exactly, not tinted
    points.setPixelAt (1, 0, juce::Colour (0x9aff0000)); // alpha 154: tinted
    const auto picture = riffolo::test::AtPictureScale (points);
    // One point covers k pixels, so point n is read at pixel n × k.
    constexpr int k = Riffolo::Picture::kScale;
    CRFFXModule module (false);
    module.SetImage (picture, "ModuleTest", true);

    EXPECT_EQ (module.m_sImageName, "ModuleTest");
    // The module adds 40 to the picture's width, a margin of 20 on each side.
    EXPECT_EQ (module.getWidth(), 3 + 40);
    // At 0.6 × 255 = 153 the pixel is copied unchanged into the overlay; one step higher it is
    // replaced by the tint.
    EXPECT_EQ (CRFFXModuleTestAccess::hoverOverlay (module).getPixelAt (0, 0), picture.getPixelAt (0, 0));
    EXPECT_EQ (CRFFXModuleTestAccess::hoverOverlay (module).getPixelAt (1 * k, 0), juce::Colour (0x2cffffff));
    EXPECT_EQ (CRFFXModuleTestAccess::pressOverlay (module).getPixelAt (1 * k, 0), juce::Colour (0x35000000));
    EXPECT_EQ (CRFFXModuleTestAccess::hoverOverlay (module).getPixelAt (2 * k, 0).getAlpha(), 0);

    // A null image changes nothing.
    module.SetImage ({}, "Other", true);
    // The name stays too, so a null image is turned away before anything is stored.
    EXPECT_EQ (module.m_sImageName, "ModuleTest");
    EXPECT_EQ (module.getWidth(), 43);
}

TEST_F (CompositeWidgetTest, DisconnectingTwiceIsDisconnectingOnce)
{
    CRFFXModule module (false);
    module.SetImage (solid (50, 40, juce::Colours::red), "m", true);
    module.Connect();
    // The picture's 50 plus the margins of 40.
    EXPECT_EQ (module.getBounds().getWidth(), 90);

    module.Disconnect();
    // The second call must not enlarge the already enlarged size again.
    module.Disconnect();
    EXPECT_EQ (module.GetDrawWidth(), 80);
    EXPECT_EQ (CRFFXModuleTestAccess::drawHeight (module), 48);
    // The drawn size of 80 by 48 plus 40 each way gives 120 by 88. Connecting returns to the
    // picture's own 50 by 40, hence 90 by 80.
    EXPECT_EQ (module.getWidth(), 120);
    EXPECT_EQ (module.getHeight(), 88);
    module.Connect();
    EXPECT_EQ (module.getWidth(), 90);
    EXPECT_EQ (module.getHeight(), 80);
}

TEST_F (CompositeWidgetTest, ModulePainters)
{
    CRFFXModule module (false);
    // A picture of 20 with margins of 20 makes a module of 60 by 60, with the picture from 20 to
    // 39 and the point (30, 30) inside it.
    module.SetImage (solid (20, 20, juce::Colours::red), "m", true);
    // Each call paints on a new canvas, so no look shines through from an earlier case.
    const auto paint = [&module] (bool over, bool down) {
        Canvas c (module.getWidth(), module.getHeight());
        module.paintButton (c.g, over, down);
        return c.image;
    };
    struct Case
    {
        const char* name;
        bool toggled;
        bool over;
        bool down;
        juce::Colour atCentre;
        juce::Colour atCorner; // (1, 1): only the stretched look reaches it
    };
    const auto red = juce::Colours::red;
    const auto none = juce::Colour();
    // An untoggled module leaves the margin empty. A toggled one stretches its picture into the
    // corner and shows no hover tint, and while pressed it paints nothing at either point.
    const Case cases[] {
        { "normal", false, false, false, red, none },
        { "over", false, true, false, red.overlaidWith (juce::Colour (0x2cffffff)), none },
        { "down", false, true, true, red.overlaidWith (juce::Colour (0x35000000)), none },
        { "toggled", true, false, false, red, red },
        { "toggled over", true, true, false, red, red },
        { "toggled pressed", true, true, true, none, none },
    };
    for (const auto& k : cases)
    {
        module.setToggleState (k.toggled, juce::dontSendNotification);
        const auto image = paint (k.over, k.down);
        EXPECT_TRUE (riffolo::test::SameColour (k.atCentre, image.getPixelAt (30, 30))) << k.name;
        EXPECT_TRUE (riffolo::test::SameColour (k.atCorner, image.getPixelAt (1, 1))) << k.name;
    }

    // Bypassed: half opacity. Disconnected and draggable under the pointer: the hover silhouette alone, turned.
    module.setToggleState (false, juce::dontSendNotification);
    module.EnableBypass (true);
    // Half of 255 is 127.5; the tolerance covers rounding in the blend.
    EXPECT_NEAR (paint (false, false).getPixelAt (30, 30).getAlpha(), 128, 2);
    module.EnableBypass (false);
    module.Disconnect();
    const auto turned = paint (true, false);
    // The centre is worked out again because disconnecting has changed the size. The expected
    // colour is the bare hover tint, with no red of the picture beneath it.
    EXPECT_TRUE (riffolo::test::SameColour (juce::Colour (0x2cffffff), turned.getPixelAt (module.getWidth() / 2, module.getHeight() / 2)));
}

TEST_F (CompositeWidgetTest, OneDragPerGestureInTheContainerAboveTheParent)
{
    CountingContainer container;
    container.setBounds (100, 100, 400, 200);
    // The mouse helper works through a native window, so the container needs one of its own.
    container.addToDesktop (0);
    container.setVisible (true);
    // A plain component between the two: the module's direct parent is no drag container, so the
    // search has to go further up.
    juce::Component strip;
    container.addAndMakeVisible (strip);
    strip.setBounds (0, 0, 400, 200);
    CRFFXModule module (false);
    module.setName ("Delay");
    module.SetImage (solid (30, 30, juce::Colours::green), "m", true);
    strip.addAndMakeVisible (module);
    module.setTopLeftPosition (10, 10);

    riffolo::test::PeerMouse mouse (container);
    mouse.Down (module, { 25, 26 });
    mouse.Drag (module, { 30, 30 });
    // The second movement belongs to the same gesture and must not start another drag.
    mouse.Drag (module, { 40, 32 });
    EXPECT_EQ (container.drags, 1);
    EXPECT_EQ (container.description, "Delay");
    // The grab point is where the button went down, (25, 26), not where the drag was noticed.
    EXPECT_EQ (module.m_iGrabX, 25);
    EXPECT_EQ (module.m_iGrabY, 26);
    mouse.Up (module, { 40, 32 });
    EXPECT_TRUE (riffolo::test::WaitUntil ([&container] { return ! container.isDragAndDropActive(); }));
    EXPECT_TRUE (module.IsDragging()); // only leaving the module clears it

    // The pointer has not left the module, so the flag of the first drag is still set and this
    // gesture starts nothing.
    mouse.Down (module, { 25, 26 });
    mouse.Drag (module, { 30, 30 });
    EXPECT_EQ (container.drags, 1);
    mouse.Up (module, { 30, 30 });
    // Moving onto the strip takes the pointer off the module, which clears the flag and allows the
    // next drag.
    mouse.Move (strip, { 300, 150 });
    EXPECT_FALSE (module.IsDragging());
    mouse.Down (module, { 25, 26 });
    mouse.Drag (module, { 30, 30 });
    EXPECT_EQ (container.drags, 2);
    mouse.Up (module, { 30, 30 });
    // Waits so that no drag is still active when the container is destroyed.
    EXPECT_TRUE (riffolo::test::WaitUntil ([&container] { return ! container.isDragAndDropActive(); }));
}

// The triangle follows the text, and the two sit centred together whatever the label's width.
TEST_F (CompositeWidgetTest, ModelLabelArrow)
{
    struct Case
    {
        const char* text;
        int width;
        float lead; // from the text's end to the triangle
    };
    // Each text appears at two widths, which separates the gap belonging to the text from the
    // centring in the label.
    const Case cases[] { { "Alder", 200, 2.0f }, { "B/O Phase", 200, 5.0f }, { "Alder", 60, 2.0f }, { "B/O Phase", 96, 5.0f } };
    for (const auto& c : cases)
    {
        CRFFXModelLabel label ("m", c.text);
        label.setSize (c.width, 24);
        const auto font = label.getFont();
        const float textWidth = font.getStringWidthFloat (c.text);
        const auto arrow = CRFFXModelLabelTestAccess::arrow (label).getBounds();
        // The content is the text, its gap and a triangle 9 wide.
        const float content = textWidth + c.lead + 9.0f;
        EXPECT_FLOAT_EQ (label.GetContentWidth (font, c.text), content) << c.text;
        // With a text width of 69 and a gap of 2 the content is 80. In a label of 200 the text
        // then starts at 60 and the triangle runs from 131 to 140.
        const float textLeft = ((float) c.width - content) * 0.5f;
        EXPECT_FLOAT_EQ (arrow.getX(), textLeft + textWidth + c.lead) << c.text << " " << c.width;
        EXPECT_FLOAT_EQ (arrow.getRight(), textLeft + content) << c.text << " " << c.width;
        EXPECT_FLOAT_EQ (arrow.getWidth(), 9.0f);
        // Two below the top of the vertically centred text line: a font height of 14 in a label of
        // 24 gives 5 + 2 = 7.
        EXPECT_FLOAT_EQ (arrow.getY(), (24.0f - font.getHeight()) * 0.5f + 2.0f);
    }
    CRFFXModelLabel single ("m", "Gain");
    // Without the arrow both the gap and the triangle's 9 drop out of the content width.
    single.m_bShowArrow = false;
    EXPECT_FLOAT_EQ (single.GetContentWidth (single.getFont(), "Gain"), single.getFont().getStringWidthFloat ("Gain"));
}

TEST_F (CompositeWidgetTest, CombinationSideBySide)
{
    // The widths add up to 40 + 30 = 70 and the height is the larger one, 56. The lower picture is
    // centred, (56 - 50) / 2 = 3, so the pixel at (50, 1) lies above it and stays transparent.
    CRFCombiImageComponent combination (solid (40, 56, juce::Colours::red), solid (30, 50, juce::Colours::blue));
    EXPECT_EQ (combination.getWidth(), 70);
    EXPECT_EQ (combination.getHeight(), 56);
    EXPECT_EQ (CRFCombiImageComponentTestAccess::firstPosition (combination), juce::Point<int> (0, 0));
    EXPECT_EQ (CRFCombiImageComponentTestAccess::secondPosition (combination), juce::Point<int> (40, 3));
    const auto snapshot = riffolo::test::Render (combination);
    EXPECT_EQ (snapshot.getPixelAt (10, 10), juce::Colours::red);
    EXPECT_EQ (snapshot.getPixelAt (50, 10), juce::Colours::blue);
    EXPECT_EQ (snapshot.getPixelAt (50, 1).getAlpha(), 0);

    // One missing picture is enough to reduce the whole component to 1 by 1 with nothing painted.
    CRFCombiImageComponent half (solid (40, 56, juce::Colours::red), {});
    EXPECT_EQ (half.getBounds(), juce::Rectangle<int> (1, 1));
    Canvas c (1, 1);
    half.paint (c.g);
    EXPECT_EQ (c.at (0, 0).getAlpha(), 0);

    CRFGeneralImageComponent image (solid (12, 7, juce::Colours::red));
    EXPECT_EQ (image.getWidth(), 12);
    CRFGeneralImageComponent empty ({});
    EXPECT_EQ (empty.getWidth(), 1);
}

TEST_F (CompositeWidgetTest, PedalMeterRows)
{
    CRFExpPedalMeter meter;
    EXPECT_EQ (meter.getBounds(), juce::Rectangle<int> (7, 94));
    // The scale runs from 127 for all 45 LEDs down to 0: 63 × 45 / 127 is 22.3 and lights 22.
    // Values outside the range are held at its ends.
    for (const auto& [value, leds] : { std::pair { 127, 45 }, { 200, 45 }, { 63, 22 }, { 0, 0 }, { -5, 0 } })
    {
        meter.SetValue (value);
        EXPECT_EQ (CRFExpPedalMeterTestAccess::ledCount (meter), leds) << value;
    }

    meter.SetValue (127);
    const auto image = riffolo::test::Render (meter);
    const auto back = CHVLResource::GetInstance()->LoadImage ("ExpPedalMeterBack", "png");
    // Without a valid background the pixel comparisons below would say nothing.
    ASSERT_TRUE (back.isValid());
    // The samples at 90 and 2 are 88 apart, which is 44 steps of 2 between the lowest and the
    // highest LED.
    EXPECT_NE (image.getPixelAt (2, 90), back.getPixelAt (2, 90)); // the lowest LED row, i = 0
    EXPECT_NE (image.getPixelAt (2, 2), back.getPixelAt (2, 2));   // the highest, i = 44
    meter.SetValue (0);
    // At zero no LED covers the background, so the same pixel matches it again.
    EXPECT_EQ (riffolo::test::Render (meter).getPixelAt (2, 90), back.getPixelAt (2, 90));
}

TEST_F (CompositeWidgetTest, TabButtonClicks)
{
    struct Clicks : CRFTabButtonComponentListener
    {
        void OnRFTabButtonComponentClicked (CRFTabButtonComponent*) override { ++count; }
        int count = 0;
    } clicks;

    CRFTabButtonComponent tab;
    EXPECT_EQ (tab.getBounds(), juce::Rectangle<int> (60, 70));
    EXPECT_EQ (tab.m_pCaption->getBounds(), juce::Rectangle<int> (0, 40, 60, 30));
    // Only a pointer is stored; clicks is declared before the tab and so outlives it.
    tab.m_pListener = &clicks;

    MouseGesture mouse (tab);
    mouse.Enter ({ 30, 20 });
    // The mouse state is 0 for normal, 1 for over and 2 for pressed, and it also picks the icon
    // column painted below.
    EXPECT_EQ (CRFTabButtonComponentTestAccess::mouseState (tab), 1);
    mouse.Down ({ 30, 20 });
    EXPECT_EQ (CRFTabButtonComponentTestAccess::mouseState (tab), 2);
    mouse.Up ({ 300, 300 }); // released outside: still a click
    EXPECT_EQ (clicks.count, 1);
    EXPECT_EQ (CRFTabButtonComponentTestAccess::mouseState (tab), 0);

    // Focus gained with the Tab key counts as a click. Focus gained by the mouse does not, because
    // the release already reports that click and it would be counted twice.
    tab.focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_EQ (clicks.count, 2);
    tab.focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (clicks.count, 2);

    // A 90-point strip on the 60-point tab: 30 wide at x 15, the column of the mouse state.
    juce::Image strip (juce::Image::ARGB, 90, 20, true);
    strip.clear ({ 0, 0, 30, 20 }, juce::Colours::red);
    strip.clear ({ 30, 0, 30, 20 }, juce::Colours::green);
    strip.clear ({ 60, 0, 30, 20 }, juce::Colours::blue);
    tab.m_imgIcon = riffolo::test::AtPictureScale (strip);
    Canvas c (60, 70);
    tab.paint (c.g);
    // The icon covers 15 to 44, from (60 - 30) / 2 = 15, so these samples are its first and last
    // columns and the next two lie just outside. The state is 0, hence red.
    EXPECT_EQ (c.at (15, 15), juce::Colours::red);
    EXPECT_EQ (c.at (44, 15), juce::Colours::red);
    EXPECT_EQ (c.at (14, 15).getAlpha(), 0);
    EXPECT_EQ (c.at (45, 15).getAlpha(), 0);

    // Pressed: the darker tint whether selected or not; the edges 0xaf000000.
    tab.m_imgIcon = {};
    mouse.Down ({ 30, 20 });
    for (bool selected : { false, true })
    {
        tab.m_bSelected = selected;
        Canvas pressed (60, 70);
        tab.paint (pressed.g);
        // The tolerance of 4 allows for rounding when a colour of low opacity is blended.
        EXPECT_TRUE (riffolo::test::SameColour (juce::Colour (Riffolo::SelectedColour).withAlpha (0.25f).darker (0.4f), pressed.at (30, 5), 4));
        EXPECT_TRUE (riffolo::test::SameColour (juce::Colour (0xaf000000), pressed.at (0, 0))); // above the tint
    }
}

TEST_F (CompositeWidgetTest, MarkerDragsLockAndDragEnter)
{
    struct Flags : riffolo::test::ToolkitTestHost
    {
        // Stands in for the marker records. The value 2 has bit 1 set and reads as locked; 4 has
        // neither of the two lower bits and reads as open. An unknown ID returns false and leaves
        // flags untouched.
        bool FindMarkerFlags (const juce::Uuid& id, int& flags) override
        {
            if (id == locked || id == open)
            {
                flags = id == locked ? 2 : 4;
                return true;
            }
            return false;
        }
        // A default juce::Uuid is random, so the two IDs differ from each other and from the new
        // one used further down for an unknown marker.
        juce::Uuid locked, open;
    } host;

    CountingContainer container;
    container.setBounds (100, 100, 300, 100);
    container.addToDesktop (0);
    container.setVisible (true);
    Riffolo::Marker marker;
    marker.setBounds (10, 10, 20, 20);
    container.addAndMakeVisible (marker);
    juce::Component& outside = container;

    // Right-button drags start nothing; Alt at the first drag event copies until the pointer leaves.
    riffolo::test::PeerMouse mouse (container);
    mouse.Down (marker, { 5, 5 }, juce::ModifierKeys::rightButtonModifier);
    mouse.Drag (marker, { 10, 5 });
    mouse.Up (marker, { 10, 5 });
    EXPECT_EQ (container.drags, 0);

    mouse.Down (marker, { 5, 5 }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    mouse.Drag (marker, { 10, 5 });
    EXPECT_EQ (container.drags, 1);
    EXPECT_TRUE (marker.IsCopying());
    mouse.Up (marker, { 10, 5 });
    EXPECT_TRUE (riffolo::test::WaitUntil ([&container] { return ! container.isDragAndDropActive(); }));
    // The end of the drag does not clear the copy mode; only the move off the marker below does.
    EXPECT_TRUE (marker.IsCopying());
    mouse.Move (outside, { 200, 50 });
    EXPECT_FALSE (marker.IsCopying());

    // The same gesture without Alt starts a new drag, since the pointer has left the marker in
    // between, and it moves instead of copying.
    mouse.Down (marker, { 5, 5 });
    mouse.Drag (marker, { 10, 5 });
    EXPECT_EQ (container.drags, 2);
    EXPECT_FALSE (marker.IsCopying());
    mouse.Up (marker, { 10, 5 });
    EXPECT_TRUE (riffolo::test::WaitUntil ([&container] { return ! container.isDragAndDropActive(); }));
    mouse.Move (outside, { 200, 50 });

    // Locks come from the marker record's Flags bits 0 and 1.
    marker.SetID (host.locked);
    EXPECT_TRUE (Riffolo::MarkerTestAccess::isLocked (marker));
    marker.SetID (host.open);
    EXPECT_FALSE (Riffolo::MarkerTestAccess::isLocked (marker));
    marker.SetID (juce::Uuid());
    EXPECT_FALSE (Riffolo::MarkerTestAccess::isLocked (marker));

    const auto enter = [&marker] (const juce::String& description) {
        // Leaving first clears the hover of the previous call, so each result depends on its own
        // description alone.
        marker.itemDragExit (juce::DragAndDropTarget::SourceDetails (description, nullptr, {}));
        marker.itemDragEnter (juce::DragAndDropTarget::SourceDetails (description, nullptr, {}));
        return Riffolo::MarkerTestAccess::isDragHovered (marker);
    };
    // Accepted are items of type Effect or PSR under the LibraryItems root, with or without an ID.
    // Another type, an empty list, another root or text that is not XML leaves the hover off.
    EXPECT_TRUE (enter ("<LibraryItems><Item Type=\"Effect\" ID=\"1\"/></LibraryItems>"));
    EXPECT_TRUE (enter ("<LibraryItems><Item Type=\"PSR\"/></LibraryItems>"));
    EXPECT_FALSE (enter ("<LibraryItems><Item Type=\"Music\"/></LibraryItems>"));
    EXPECT_FALSE (enter ("<LibraryItems/>"));
    EXPECT_FALSE (enter ("<Other><Item Type=\"Effect\"/></Other>"));
    EXPECT_FALSE (enter ("not xml"));
    marker.SetID (host.locked);
    // The same kind of description is accepted on an open marker, so here the lock alone refuses
    // it.
    EXPECT_FALSE (enter ("<LibraryItems><Item Type=\"Effect\"/></LibraryItems>"));

    // Without a listener drags are refused and a drop only clears the hover.
    marker.SetID (host.open);
    // Sets the hover again, so that the drop below has something to clear.
    enter ("<LibraryItems><Item Type=\"Effect\"/></LibraryItems>");
    EXPECT_FALSE (marker.isInterestedInDragSource (juce::DragAndDropTarget::SourceDetails ("x", nullptr, {})));
    marker.itemDropped (juce::DragAndDropTarget::SourceDetails ("x", nullptr, {}));
    EXPECT_FALSE (Riffolo::MarkerTestAccess::isDragHovered (marker));
}

TEST_F (CompositeWidgetTest, MarkerBlinkRowOutsideTheStripIsIgnored)
{
    riffolo::test::ToolkitTestHost host;
    Riffolo::Marker marker;
    juce::Image strip (juce::Image::ARGB, 30, 30, true);
    marker.SetImage (strip, 3);
    marker.SetState (1);
    // The strip has rows 0 to 2, so row 3 is one past the end and the state row stays on show.
    marker.SetBlink (3, 500);
    host.Tick200();
    EXPECT_EQ (marker.GetShownRow(), 1);
    marker.SetBlink (2, 1);
    EXPECT_EQ (marker.GetShownRow(), 1); // a period below 2 shows the state row
}
