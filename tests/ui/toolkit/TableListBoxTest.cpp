/*
 * Tests the table list box and its editable labels: drags of items and files over the table,
 * automatic scrolling near its edges, hit testing, row shading and click-to-edit. Rows supplies
 * the cells, Events records what the table reports, and Window puts a drag source beside the table
 * on the desktop so that simulated mouse input takes JUCE's own drag-and-drop route. The table's
 * timed work is driven by hand through the host's Tick20 and Tick200, so the results do not depend
 * on real time. File drags skip the mouse and call the table's drag methods directly.
 */
#include "ui/toolkit/CRFListItemLabel.h"
#include "ui/toolkit/CRFTableListBox.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"
#include "testing/ui/toolkit/CRFTableListBoxTestAccess.h"
#include "testing/ui/toolkit/CRFListItemLabelTestAccess.h"

#include <gtest/gtest.h>

using riffolo::test::PeerMouse;

namespace
{
// Rows of plain text, the first column as list item labels.
class Rows : public CRFTableListBoxModel
{
public:
    int getNumRows() override { return rows; }
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    // JUCE passes in the component that the cell had before and leaves it to this method to reuse
    // or delete it; the table owns whatever is returned. Other columns return null each time, so
    // they have no component to delete.
    juce::Component* refreshComponentForCell (int row, int column, bool, juce::Component* existing) override
    {
        if (column != 1)
            return nullptr;
        auto* label = dynamic_cast<CRFListItemLabel*> (existing);
        if (label == nullptr)
        {
            delete existing;
            label = new CRFListItemLabel ("Song");
            // Set only when a label is created: changing clickEdit later does not reach labels
            // that are being reused.
            label->EnableClickEdit (clickEdit);
        }
        // A reused label may have served another row, so its text and position are set on each
        // call.
        label->setText ("Song " + juce::String (row), juce::dontSendNotification);
        label->SetRowAndColumnId (row, column);
        return label;
    }

    int rows = 40;
    bool clickEdit = true;
};

// Everything the table tells its listener, in order.
struct Events : CRFTableListBoxListener
{
    // Records the question and answers no, which lets a test show that the table accepts files
    // regardless of its listener.
    bool OnRFTableListBoxIsInterestedInFileDrag (CRFTableListBox*, const juce::StringArray&) override
    {
        log.add ("asked");
        return false;
    }
    void OnRFTableListBoxFilesDropped (CRFTableListBox*, const juce::StringArray& files, int x, int y) override
    {
        log.add ("files " + files.joinIntoString (",") + " at " + juce::String (x) + "," + juce::String (y));
    }
    // Moves are counted and not logged, because their number depends on the mouse path; the log
    // can then be compared exactly.
    void OnRFTableListBoxItemDragMove (CRFTableListBox*, const juce::String& d, juce::Component*, int, int) override { moves++, last = d; }
    void OnRFTableListBoxItemDragExit (CRFTableListBox*, const juce::String&, juce::Component*) override { log.add ("exit"); }
    void OnRFTableListBoxItemDropped (CRFTableListBox*, const juce::String& d, juce::Component*, int x, int y) override
    {
        log.add ("dropped " + d + " at " + juce::String (x) + "," + juce::String (y));
    }
    juce::StringArray log;
    int moves = 0;
    juce::String last;
};

// A window holding a drag source and the table, as the library views hold them.
struct Window : juce::Component, juce::DragAndDropContainer
{
    // The source takes x 0 to 100 and the table the 400 pixels to its right. At 20 pixels a row,
    // the 40 rows need 800 pixels in a table 400 high, so there is something to scroll. The window
    // needs a desktop peer for PeerMouse to send it input.
    Window (juce::TableListBoxModel& model) : table ("list", &model)
    {
        setBounds (50, 50, 500, 400);
        addAndMakeVisible (source);
        source.setBounds (0, 0, 100, 400);
        addAndMakeVisible (table);
        table.setBounds (100, 0, 400, 400);
        table.getHeader().addColumn ("Name", 1, 200);
        table.getHeader().addColumn ("Time", 2, 100);
        table.setRowHeight (20);
        table.updateContent();
        addToDesktop (0);
        setVisible (true);
    }

    struct Source : juce::Component
    {
        // This runs for each mouse move of a drag, but JUCE ignores startDragging while a drag
        // from the same source is under way.
        void mouseDrag (const juce::MouseEvent&) override
        {
            if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
                container->startDragging ("<LibraryItems><Item Type=\"Effect\"/></LibraryItems>", this);
        }
    } source;
    CRFTableListBox table;
};

class TableListBoxTest : public riffolo::test::LookAndFeelFixture
{
protected:
    void SetUp() override
    {
        LookAndFeelFixture::SetUp();
        window = std::make_unique<Window> (rows);
        window->table.AddListener (&events);
    }
    // The table points to rows and events, and its components use the fixture's look and feel, so
    // the window goes before the base class tears down.
    void TearDown() override
    {
        window.reset();
        LookAndFeelFixture::TearDown();
    }
    juce::Point<int> inTable (int x, int y) { return { x, y }; }

    riffolo::test::ToolkitTestHost host;
    Rows rows;
    Events events;
    std::unique_ptr<Window> window;
};
} // namespace

TEST_F (TableListBoxTest, ADragOverTheTableFramesItAndADropEndsItWithTheDroppedEventOnly)
{
    auto& table = window->table;
    PeerMouse mouse (*window);
    // The drag begins with a move inside the source; the later moves carry it into the table.
    // Positions are relative to the component named in each call.
    mouse.Down (window->source, { 50, 100 });
    mouse.Drag (window->source, { 60, 100 });
    mouse.Drag (table, { 100, 150 });
    mouse.Drag (table, { 110, 150 });
    ASSERT_TRUE (CRFTableListBoxTestAccess::isDragOver (table));
    EXPECT_GT (events.moves, 0);
    EXPECT_EQ (events.last, "<LibraryItems><Item Type=\"Effect\"/></LibraryItems>");

    // The frame and the copying cursor come with the next 20-ms tick.
    EXPECT_NE (table.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CopyingCursor));
    // Dragging only sets the state; the tick turns it into the cursor and the frame. The same
    // holds after the drop, where a second tick takes them away again.
    host.Tick20();
    EXPECT_EQ (table.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CopyingCursor));
    const auto framed = riffolo::test::Render (table);
    // The table is 400 wide, so x = 1 and x = 398 each lie one pixel in from a side edge, at half
    // height.
    EXPECT_EQ (framed.getPixelAt (1, 200), juce::Colours::white);
    EXPECT_EQ (framed.getPixelAt (398, 200), juce::Colours::white);

    mouse.Up (table, { 110, 150 });
    // The container may finish its drag some time after the button is released, so its end is
    // waited for.
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return ! window->isDragAndDropActive(); }));
    // The log holds this one entry, so a drop is not reported as an exit as well.
    EXPECT_EQ (events.log, juce::StringArray ("dropped <LibraryItems><Item Type=\"Effect\"/></LibraryItems> at 110,150"));
    EXPECT_FALSE (CRFTableListBoxTestAccess::isDragOver (table));
    host.Tick20();
    EXPECT_EQ (table.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_NE (riffolo::test::Render (table).getPixelAt (1, 200), juce::Colours::white);
}

TEST_F (TableListBoxTest, LeavingTheTableResetsIt)
{
    auto& table = window->table;
    PeerMouse mouse (*window);
    mouse.Down (window->source, { 50, 100 });
    mouse.Drag (window->source, { 60, 100 });
    mouse.Drag (table, { 100, 150 });
    ASSERT_TRUE (CRFTableListBoxTestAccess::isDragOver (table));
    mouse.Drag (window->source, { 50, 150 });
    EXPECT_FALSE (CRFTableListBoxTestAccess::isDragOver (table));
    EXPECT_EQ (events.log, juce::StringArray ("exit"));
    // Releasing outside the table must add nothing: the exit was already reported when the mouse
    // left.
    mouse.Up (window->source, { 50, 150 });
    EXPECT_TRUE (riffolo::test::WaitUntil ([this] { return ! window->isDragAndDropActive(); }));
    EXPECT_EQ (events.log, juce::StringArray ("exit"));
}

TEST_F (TableListBoxTest, FilesAreAlwaysAcceptedAndReportedWithTheirPosition)
{
    auto& table = window->table;
    const juce::StringArray files ("/tmp/a.wav", "/tmp/b.rfg");
    EXPECT_TRUE (table.isInterestedInFileDrag (files));
    EXPECT_EQ (events.log, juce::StringArray ("asked"));
    table.fileDragEnter (files, 10, 50);
    EXPECT_TRUE (CRFTableListBoxTestAccess::isDragOver (table));
    table.filesDropped (files, 12, 60);
    // Entry 0 is the question asked above, and entering adds no entry, so the drop is entry 1.
    EXPECT_EQ (events.log[1], "files /tmp/a.wav,/tmp/b.rfg at 12,60");
    EXPECT_FALSE (CRFTableListBoxTestAccess::isDragOver (table));
}

TEST_F (TableListBoxTest, AutoScrollAfterTheDelayAndZoneReversal)
{
    auto& table = window->table;
    const int bottom = table.getHeight() - 5;
    const int top = table.getHeaderHeight() + 5;
    // Enters in the middle, where nothing scrolls, so that the move to 5 pixels above the bottom
    // edge is what starts the scrolling. One step is a single row of the 40.
    table.fileDragEnter ({}, 10, 200);
    table.fileDragMove ({}, 10, bottom);
    EXPECT_DOUBLE_EQ (CRFTableListBoxTestAccess::scrollStep (table), 1.0 / 40.0);

    // The list box places its rows on whole pixels: a proportion is exact to about one pixel of the range.
    const double kPixel = 2.0 / (40 * 20 - table.getHeight());

    // 500 counted down by 20 per 200-ms tick: 25 ticks, then one step per tick.
    host.m_iIdleInterval = 20;
    // These ticks bring the delay from 500 down to 0 without scrolling; the 26th tick makes the
    // first step.
    for (int tick = 0; tick < 25; ++tick)
    {
        host.Tick200();
        EXPECT_EQ (table.getVerticalPosition(), 0.0) << tick;
    }
    host.Tick200();
    EXPECT_NEAR (table.getVerticalPosition(), 1.0 / 40.0, kPixel);
    host.Tick200();
    EXPECT_NEAR (table.getVerticalPosition(), 2.0 / 40.0, kPixel);

    // Staying in the zone keeps going; the middle stops; the top reverses and restarts the delay.
    table.fileDragMove ({}, 10, bottom - 2);
    host.Tick200();
    EXPECT_NEAR (table.getVerticalPosition(), 3.0 / 40.0, kPixel);
    table.fileDragMove ({}, 10, 200);
    host.Tick200();
    EXPECT_NEAR (table.getVerticalPosition(), 3.0 / 40.0, kPixel);
    // Goes from one zone straight to the other with no tick between. The step changes sign and the
    // delay is back at its full 500.
    table.fileDragMove ({}, 10, bottom);
    table.fileDragMove ({}, 10, top);
    EXPECT_DOUBLE_EQ (CRFTableListBoxTestAccess::scrollStep (table), -1.0 / 40.0);
    EXPECT_DOUBLE_EQ (CRFTableListBoxTestAccess::scrollDelay (table), 500.0);
    for (int tick = 0; tick < 25; ++tick)
        host.Tick200();
    host.Tick200();
    // After another 25 silent ticks, one step upwards gives 3/40 - 1/40 = 2/40.
    EXPECT_NEAR (table.getVerticalPosition(), 2.0 / 40.0, kPixel);

    table.fileDragExit ({});
    host.Tick200();
    EXPECT_NEAR (table.getVerticalPosition(), 2.0 / 40.0, kPixel);
}

TEST_F (TableListBoxTest, InsideOfTheListAndRowBackground)
{
    auto& table = window->table;
    const int header = table.getHeaderHeight();
    ASSERT_TRUE (table.getVerticalScrollBar().isVisible());
    const int bar = table.getVerticalScrollBar().getWidth();
    // The third argument, when true, counts the scroll bar as outside, and the fourth does the
    // same for the header. Each pair of calls changes one of them at a point that only it affects.
    EXPECT_FALSE (table.IsInsideOfList (50, header - 1, true, true));
    EXPECT_TRUE (table.IsInsideOfList (50, header - 1, true, false));
    EXPECT_FALSE (table.IsInsideOfList (400 - bar, 200, true, true));
    EXPECT_TRUE (table.IsInsideOfList (400 - bar, 200, false, true));
    EXPECT_TRUE (table.IsInsideOfList (50, 200, true, true));

    table.setVerticalPosition (0.5);
    // The rows are 800 high and the visible part is 400 less the header, so the scroll range is
    // 800 - 400 + header. The position is read back because whole-pixel placement may move it
    // slightly off 0.5.
    EXPECT_EQ (table.GetVerticalPositionInPixels(), (int) ((40 * 20 - 400 + header) * table.getVerticalPosition()));

    riffolo::test::Canvas c (100, 20);
    rows.paintRowBackground (c.g, 0, 100, 20, true);
    EXPECT_EQ (c.at (50, 10), juce::Colour (0xff323232));
    // Each side is shaded with black over the grey: 0x50 at the right takes a level of 50 to about
    // 34, and 0xaf at the left to about 16. By x = 6 the left shade has ended.
    EXPECT_TRUE (riffolo::test::SameColour (juce::Colour (0xff323232).overlaidWith (juce::Colour (0x50000000)), c.at (99, 10)));
    EXPECT_TRUE (riffolo::test::SameColour (juce::Colour (0xff323232).overlaidWith (juce::Colour (0xaf000000)), c.at (0, 10), 30));
    EXPECT_EQ (c.at (6, 10), juce::Colour (0xff323232));
}

TEST_F (TableListBoxTest, ClickToEditTheOnlySelectedRow)
{
    auto& table = window->table;
    // Looks the label up afresh on each call, since the table may replace or reassign its cell
    // components when it refreshes.
    const auto cell = [&table] (int row) { return dynamic_cast<CRFListItemLabel*> (table.getCellComponent (1, row)); };
    ASSERT_NE (cell (2), nullptr);

    // The first click only selects (it reaches the row); a second one on the text opens the editor.
    riffolo::test::MouseGesture first (*cell (2));
    first.Down ({ 5, 5 });
    first.Up ({ 5, 5 });
    EXPECT_TRUE (table.isRowSelected (2));
    EXPECT_FALSE (CRFListItemLabelTestAccess::isEditTimerRunning (*cell (2)));

    riffolo::test::MouseGesture second (*cell (2));
    // Pressing on the text of the only selected row marks an edit as pending; releasing starts the
    // timer, and the timer opens the editor. The stages are checked separately because the
    // gestures below break in at different points.
    second.Down ({ 5, 5 });
    EXPECT_TRUE (CRFListItemLabelTestAccess::isEditPending (*cell (2)));
    second.Up ({ 5, 5 });
    ASSERT_TRUE (CRFListItemLabelTestAccess::isEditTimerRunning (*cell (2)));
    cell (2)->timerCallback(); // what the timer does 500 ms later
    EXPECT_TRUE (CRFListItemLabelTestAccess::isEditing (*cell (2)));
    EXPECT_TRUE (cell (2)->isBeingEdited());
    EXPECT_EQ (cell (2)->findColour (juce::Label::backgroundColourId), juce::Colours::white);
    // True discards what the editor holds, so the label keeps its text.
    cell (2)->hideEditor (true);

    struct Case
    {
        const char* name;
        std::function<void (CRFListItemLabel&)> gesture;
    };
    // Each gesture must leave the timer stopped. The column is 200 wide, so x = 190 is beyond the
    // short text and x = 300 is outside the label. The double click, right click and exit first
    // complete a click, so they have a pending edit to call off.
    const Case cancels[] {
        { "right of the text", [] (CRFListItemLabel& l) { riffolo::test::MouseGesture m (l); m.Down ({ 190, 5 }); m.Up ({ 190, 5 }); } },
        { "drag", [] (CRFListItemLabel& l) { riffolo::test::MouseGesture m (l); m.Down ({ 5, 5 }); m.Drag ({ 9, 5 }); m.Up ({ 9, 5 }); } },
        { "double click", [] (CRFListItemLabel& l) {
             riffolo::test::MouseGesture m (l);
             m.Down ({ 5, 5 });
             m.Up ({ 5, 5 });
             m.DoubleClick ({ 5, 5 });
         } },
        { "right click", [] (CRFListItemLabel& l) {
             riffolo::test::MouseGesture m (l);
             m.Down ({ 5, 5 });
             m.Up ({ 5, 5 });
             m.Down ({ 5, 5 }, juce::ModifierKeys::rightButtonModifier);
             m.Up ({ 5, 5 });
         } },
        { "leaving", [] (CRFListItemLabel& l) { riffolo::test::MouseGesture m (l); m.Down ({ 5, 5 }); m.Up ({ 5, 5 }); m.Exit ({ 300, 5 }); } },
    };
    for (const auto& k : cancels)
    {
        // Makes row 2 the only selected row again, so that the gesture and not the selection is
        // what prevents the edit.
        table.selectRow (2);
        k.gesture (*cell (2));
        EXPECT_FALSE (CRFListItemLabelTestAccess::isEditTimerRunning (*cell (2))) << k.name;
    }

    // Two rows selected, or click editing off: never.
    table.selectRow (2);
    // The last argument keeps row 2 selected beside row 3, so a press on row 2 no longer meets a
    // single selection.
    table.selectRow (3, false, false);
    riffolo::test::MouseGesture many (*cell (2));
    many.Down ({ 5, 5 });
    EXPECT_FALSE (CRFListItemLabelTestAccess::isEditPending (*cell (2)));
    many.Up ({ 5, 5 });

    cell (4)->EnableClickEdit (false);
    // Selecting row 4 alone drops the other two, which leaves the disabled setting as the only
    // reason not to edit.
    table.selectRow (4);
    riffolo::test::MouseGesture off (*cell (4));
    off.Down ({ 5, 5 });
    EXPECT_FALSE (CRFListItemLabelTestAccess::isEditPending (*cell (4)));
    off.Up ({ 5, 5 });
}
