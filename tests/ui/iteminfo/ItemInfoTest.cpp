// The item information dialog without the network: the view manager's registry, the author line
// and button texts, applying edits, save as, the free-form page, and screenshots at both scales.
#include "support/ItemInfoFixture.h"
#include "testing/ui/iteminfo/ItemInfoContentTestAccess.h"
#include "testing/ui/iteminfo/ItemInfoTestAccess.h"

#include "support/GuiHarness.h"
#include "ui/iteminfo/ItemInfoContent.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFTextEditor.h"

using namespace riffolo::test;

namespace
{
// Counts the view manager's announcements, one per call, so a test can compare the exact number
// after each step. An extra announcement fails a test just as a missing one does.
struct InfoEvents : public GuiManagerListener
{
    void itemInfoViewChanged() override { ++count; }
    int count = 0;
};

using ItemInfoTest = ItemInfoFixture;

// Two things are put in the registry, a real dialog and a plain component, so that closing can be
// seen to remove the one and leave the other. The count runs 0, 1 for the dialog, 2 for the
// stranger, then 4, because closing the dialog is announced twice.
TEST_F (ItemInfoTest, TheViewManagerKnowsTheOpenDialogsAndClosesThem)
{
    InfoEvents events;
    views->AddListener (&events);
    juce::Component stranger;
    // The stranger was never registered at this point, so the registry does not change and the
    // count has to stay at 0.
    views->unregisterItemInfo (&stranger);
    EXPECT_EQ (events.count, 0) << "removing what is not there announces nothing";
    EXPECT_FALSE (views->isItemInfoShown());

    open (currentProgram(), ItemInfoBase::kActionInfo);
    EXPECT_TRUE (views->isItemInfoShown());
    EXPECT_EQ (events.count, 1);
    // A bare component is accepted by the registry but has no dialog behind it to end. It must
    // therefore still be there after closeItemInfo and is taken out by hand.
    views->registerItemInfo (&stranger);
    EXPECT_EQ (events.count, 2);

    // Only the dialog is told to end; its owner deletes it, which unregisters it.
    views->closeItemInfo();
    EXPECT_EQ (owner.exits, 1);
    EXPECT_EQ (owner.dialog, nullptr);
    EXPECT_EQ (events.count, 4);
    EXPECT_TRUE (views->isItemInfoShown()) << "the stranger stays";
    views->unregisterItemInfo (&stranger);
    EXPECT_FALSE (views->isItemInfoShown());

    // Closing the temporary views closes the dialog too.
    open (currentProgram(), ItemInfoBase::kActionInfo);
    // The registry is empty again before this step, so the exit count going from 1 to 2 can only
    // come from the dialog just opened.
    views->hideAllTemporaryViews (false);
    EXPECT_EQ (owner.exits, 2);
    EXPECT_FALSE (views->isItemInfoShown());
    // The listener lives on this function's stack while the manager was given its address, so it
    // has to be removed before the function returns.
    views->RemoveListener (&events);
}

// Action 0 shows the stored author and falls back to the user when there is none. Actions 1 and 2
// show the user even when another author is stored. So bob with action 1 and user alice reads
// "alice" with a Save button, while bob with action 0 and no user still reads "bob".
TEST_F (ItemInfoTest, AuthorLineAndButtonTexts)
{
    struct Row
    {
        const char* author;
        int action;
        const char* user;
        const char* shown;
        const char* ok;
    };
    const Row rows[] {
        { "bob", 0, "alice", "bob", "OK" },     { "bob", 1, "alice", "alice", "Save" }, { "bob", 2, "alice", "alice", "Upload" },
        { "", 0, "alice", "alice", "OK" },      { "", 1, "alice", "alice", "Save" },    { "", 0, "", "", "OK" },
        { "bob", 0, "", "bob", "OK" },
    };
    for (const auto& row : rows)
    {
        userName = row.user;
        auto* item = currentProgram();
        // Author and name are written before the dialog opens, since the labels are checked right
        // after opening with no edit in between.
        item->GetXml()->setAttribute ("Author", row.author);
        item->GetXml()->setAttribute ("Name", "Crunch");
        auto& dialog = open (item, row.action);
        // Names the row in each failure message, for example "bob / 1 / alice", because the loop
        // runs the same checks for every row.
        const auto where = juce::String (row.author) + " / " + juce::String (row.action) + " / " + row.user;
        EXPECT_EQ (ItemInfoTestAccess::getAuthorLabel (dialog).getText(), row.shown) << where;
        EXPECT_EQ (ItemInfoTestAccess::getByLabel (dialog).getText(), "by");
        // The word "by" keeps its text in every case and is hidden only when no author follows it.
        // The row with an empty author and no user is the one that hides it.
        EXPECT_EQ (ItemInfoTestAccess::getByLabel (dialog).isVisible(), juce::String (row.shown).isNotEmpty()) << where;
        EXPECT_EQ (ItemInfoTestAccess::getOKButton (dialog).getButtonText(), row.ok) << where;
        EXPECT_EQ (ItemInfoTestAccess::getCancelButton (dialog).getButtonText(), "Cancel");
        EXPECT_EQ (ItemInfoTestAccess::getNameLabel (dialog).getText(), "Crunch");
        EXPECT_EQ (dialog.getName(), "ItemInfo");
        // The line never runs out of the dialog.
        EXPECT_LE (ItemInfoTestAccess::getAuthorLabel (dialog).getRight(), dialog.getWidth());
        // The button keeps its distance from the bottom right corner whatever the dialog's size.
        // It starts 228 from the right edge and is 100 wide, which leaves 128 beside it, and it
        // starts 37 from the bottom and is 25 high, which leaves 12 under it.
        EXPECT_EQ (ItemInfoTestAccess::getOKButton (dialog).getBounds(), juce::Rectangle<int> (dialog.getWidth() - 228, dialog.getHeight() - 37, 100, 25));
    }
}

// The same name is drawn once with line breaks and once flat, and the two pictures must match in
// every pixel. Each run of breaks or tabs counts as one space, so both "\r\n" and "\n\n" become a
// single space in the flat text. The second half checks that this flattening is for display only
// and never reaches the stored name.
TEST_F (ItemInfoTest, AMultiLineNameStaysOnItsOwnRow)
{
    CRFLookAndFeel laf;
    // The default look is a bare pointer to a local object. It is set before any dialog is built
    // and set back to null at the end of the test, before the object goes away.
    juce::LookAndFeel::setDefaultLookAndFeel (&laf);
    // The whole dialog, drawn with a name of several lines and with the same name on one line.
    auto render = [this] (const juce::String& name) {
        auto* item = currentProgram();
        item->GetXml()->setAttribute ("Name", name);
        auto& dialog = open (item, ItemInfoBase::kActionInfo);
        EXPECT_FALSE (ItemInfoTestAccess::getNameLabel (dialog).getText().containsAnyOf ("\r\n\t")) << name;
        EXPECT_LE (ItemInfoTestAccess::getAuthorLabel (dialog).getRight(), dialog.getWidth()) << name;
        return dialog.createComponentSnapshot (dialog.getLocalBounds(), true, 1.0f);
    };
    const auto plain = render ("Verse Chorus Bridge Outro with a tail much longer than the row has room for Coda");
    const auto tall = render ("Verse\nChorus\r\nBridge\n\nOutro with a tail much longer than the row has room for\tCoda");
    // Comparing pixels makes sense only for pictures of one size, so a difference here stops the
    // test.
    ASSERT_EQ (plain.getBounds(), tall.getBounds());

    int differing = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            differing += plain.getPixelAt (x, y) != tall.getPixelAt (x, y) ? 1 : 0;
    // Not one pixel may differ. A second text line spilling over the author row would show up here
    // even if the label's text were right.
    EXPECT_EQ (differing, 0) << "the name's other lines are drawn over the rows under it";

    const juce::String flat = "Verse Chorus Bridge Outro with a tail much longer than the row has room for Coda";
    EXPECT_EQ (ItemInfoTestAccess::getNameLabel (*owner.dialog).getText(), flat);
    EXPECT_EQ (infoView().getEditor (ItemInfoView::kName).getText(), flat);
    // Deletes the dialog directly, without going through OK or Cancel, before the library item
    // gets its own.
    owner.dialog.reset();

    // Left alone, the one-line field keeps the stored name as it is.
    auto* stored = libraryProgram (1);
    ASSERT_NE (stored, nullptr);
    stored->GetXml()->setAttribute ("Name", "Two\nlines");
    // With the attribute gone beforehand, finding it after OK would prove that the dialog had
    // treated the item as edited.
    stored->GetXml()->removeAttribute ("DateModified");
    open (stored, ItemInfoBase::kActionInfo, 0);
    // The field and the stored name already differ although nobody has typed: a space in one, a
    // line break in the other. A plain comparison of the two would take this for an edit.
    EXPECT_EQ (infoView().getEditor (ItemInfoView::kName).getText(), "Two lines");
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    // triggerClick only posts a message, so the button's handler has not run until the pending
    // messages are delivered.
    riffolo::test::RunPendingMessages();
    // Writing the field back on OK would replace the line break with a space, so an untouched
    // field must not be written at all.
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Name"), "Two\nlines");
    EXPECT_FALSE (stored->GetXml()->hasAttribute ("DateModified"));
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// Four dialogs are opened one after another: OK with edits, Cancel, OK without edits, and OK with
// one edit. The owner's exit count grows by one for each of the first three, which shows that
// every button press ended its dialog once.
TEST_F (ItemInfoTest, ApplyingTheInformation)
{
    // The current program's information: copied into the current program on OK.
    auto* item = currentProgram();
    const auto oldName = item->GetXml()->getStringAttribute ("Name");
    auto& dialog = open (item, ItemInfoBase::kActionInfo);
    type (ItemInfoView::kName, "Glassy");
    EXPECT_EQ (ItemInfoTestAccess::getNameLabel (dialog).getText(), "Glassy") << "the title follows the typing";
    // The name is emptied while the artist gets a value, so one OK has to skip the first field and
    // still write the second.
    type (ItemInfoView::kName, "");
    type (ItemInfoView::kArtist, "The Examples");
    ItemInfoTestAccess::getOKButton (dialog).triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (owner.exits, 1);
    EXPECT_EQ (item->GetXml()->getStringAttribute ("Name"), oldName) << "an empty name is never written";
    EXPECT_EQ (currentXml().getStringAttribute ("Artist"), "The Examples");

    // Cancel leaves the item as it was.
    open (item, ItemInfoBase::kActionInfo);
    type (ItemInfoView::kArtist, "Someone Else");
    ItemInfoTestAccess::getCancelButton (*owner.dialog).triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (owner.exits, 2);
    // The artist is the value from the first OK, not the original one. This shows both that the
    // earlier edit reached the item and that the cancelled text did not.
    EXPECT_EQ (item->GetXml()->getStringAttribute ("Artist"), "The Examples");

    // A library item: confirming without a change edits nothing; a change signs it.
    auto* stored = libraryProgram (1);
    ASSERT_NE (stored, nullptr);
    // The author is set to someone other than the user so that the later checks can tell a kept
    // name from a replaced one.
    stored->GetXml()->setAttribute ("Author", "bob");
    stored->GetXml()->removeAttribute ("DateModified");
    open (stored, ItemInfoBase::kActionInfo, 0);
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (owner.exits, 3);
    EXPECT_FALSE (stored->GetXml()->hasAttribute ("DateModified"));
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Author"), "bob");
    open (stored, ItemInfoBase::kActionInfo, 0);
    // Unlike the name, the comment may have several lines, and its line break has to arrive in the
    // item unchanged.
    type (ItemInfoView::kComment, "line one\nline two");
    ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Comment"), "line one\nline two");
    EXPECT_EQ (stored->GetXml()->getStringAttribute ("Author"), "bob") << "another author's name is kept";
    // Only the presence of the date is checked, because its value depends on when the test runs.
    EXPECT_TRUE (stored->GetXml()->hasAttribute ("DateModified"));
}

// Each round saves the current program under a new name and then looks at it from two sides: the
// current program's ID has changed, and the library finds a new item under that same ID. The
// rounds build on each other, so the item count and the old ID are read afresh each time.
TEST_F (ItemInfoTest, SaveAsAddsANewProgramAndMakesItCurrent)
{
    struct Case
    {
        const char* user;
        const char* expectedAuthor;
    };
    struct Row
    {
        Case c;
        const char* author;
    };
    // An empty author takes the logged-in user; a set one is kept.
    for (const auto& [c, author] : { Row { { "alice", "alice" }, "" }, Row { { "", "bob" }, "bob" }, Row { { "alice", "bob" }, "bob" } })
    {
        userName = c.user;
        currentXml().setAttribute ("Author", author);
        // Starts at 1 so that the 0 found on the saved item must have been written by the save.
        // The default of -1 in that check keeps a missing attribute from passing as 0.
        currentXml().setAttribute ("AutoChange", 1);
        const auto before = effectList()->GetNumChildren();
        const auto oldId = currentXml().getStringAttribute ("ID");

        open (currentProgram(), ItemInfoBase::kActionSaveAs);
        type (ItemInfoView::kName, "My Tone");
        ItemInfoTestAccess::getOKButton (*owner.dialog).triggerClick();
        riffolo::test::RunPendingMessages();

        // Exactly one item is added. The test stops here otherwise, since the lookup that follows
        // relies on the new item.
        ASSERT_EQ (effectList()->GetNumChildren(), before + 1);
        const auto newId = currentXml().getStringAttribute ("ID");
        EXPECT_NE (newId, oldId);
        auto* added = library->GetItem (juce::Uuid (newId), "Effect", nullptr, true);
        ASSERT_NE (added, nullptr);
        EXPECT_EQ (added->GetXml()->getStringAttribute ("Name"), "My Tone");
        EXPECT_EQ (added->GetXml()->getStringAttribute ("Author"), c.expectedAuthor) << "nobody logged in keeps the author";
        EXPECT_EQ (added->GetXml()->getIntAttribute ("AutoChange", -1), 0);
    }

    // Without a program there is nothing to save: no dialog opens.
    auto opened = ItemInfo::open (nullptr, 1, ItemInfoBase::kActionSaveAs, &owner, nullptr);
    // Both halves of the result are null, so no pane is left behind without its dialog.
    EXPECT_EQ (opened.dialog, nullptr);
    EXPECT_EQ (opened.pane, nullptr);
}

// The chosen page outlives the dialog: it is switched in the first one, which is then cancelled,
// and the second one opens on it. Cancel drops edits to the item but not this choice.
TEST_F (ItemInfoTest, TheFreeFormPageIsRememberedAndEscapeLeavesWithoutApplying)
{
    auto* item = currentProgram();
    auto& dialog = open (item, ItemInfoBase::kActionInfo);
    auto& content = ItemInfoTestAccess::getContent (dialog);
    EXPECT_TRUE (ItemInfoContentTestAccess::getInfoView (content)->isVisible());
    EXPECT_FALSE (ItemInfoContentTestAccess::getFreeformView (content)->isVisible());
    ItemInfoContentTestAccess::getToggleButton (content)->triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_TRUE (ItemInfoContentTestAccess::getFreeformView (content)->isVisible());
    // The button's state has to follow the page, with 1 standing for the free-form view. The
    // second dialog must restore both together.
    EXPECT_EQ (ItemInfoContentTestAccess::getToggleButton (content)->GetState(), 1);
    ItemInfoTestAccess::getCancelButton (dialog).triggerClick();
    riffolo::test::RunPendingMessages();

    auto& again = open (item, ItemInfoBase::kActionInfo);
    EXPECT_TRUE (ItemInfoContentTestAccess::getFreeformView (ItemInfoTestAccess::getContent (again))->isVisible());
    EXPECT_FALSE (ItemInfoContentTestAccess::getInfoView (ItemInfoTestAccess::getContent (again))->isVisible());
    EXPECT_EQ (ItemInfoContentTestAccess::getToggleButton (ItemInfoTestAccess::getContent (again))->GetState(), 1);

    auto& description = ItemInfoContentTestAccess::getFreeformView (ItemInfoTestAccess::getContent (again))->getEditor();
    // Gives Escape an edit to throw away. Without it the missing Description below would prove
    // nothing.
    description.setText ("not kept", true);
    // The editor's handler is called directly, so the test needs neither a window nor keyboard
    // focus. The dialog is deleted during this call, which leaves the references to it and its
    // editor dangling; they must not be used afterwards.
    ItemInfoContentTestAccess::getFreeformView (ItemInfoTestAccess::getContent (again))->textEditorEscapeKeyPressed (description);
    EXPECT_EQ (owner.dialog, nullptr);
    EXPECT_FALSE (item->GetXml()->hasAttribute ("Description"));
    // The manager remembers the page, so it is put back by hand to the one the test started on.
    views->SetItemInfoPage (0);
}

// Nothing is compared with a stored picture. The test fails only if a PNG cannot be written, and
// the files are there to be looked at.
TEST_F (ItemInfoTest, Screenshots)
{
    CRFLookAndFeel laf;
    juce::LookAndFeel::setDefaultLookAndFeel (&laf);
    auto* item = currentProgram();
    item->GetXml()->setAttribute ("Name", "Glassy Clean");
    item->GetXml()->setAttribute ("Artist", "The Examples");
    item->GetXml()->setAttribute ("Comment", "Neck pickup, light touch.");
    // The dialog over the dark pane it opens in, at both scales.
    auto shoot = [this, item] (int action, const juce::String& name) {
        auto& dialog = open (item, action);
        juce::Component pane;
        // Adds 40 in each direction, and with the dialog placed at 20, 20 this leaves a margin of
        // 20 on all sides.
        pane.setSize (dialog.getWidth() + 40, dialog.getHeight() + 40);
        pane.addAndMakeVisible (dialog);
        dialog.setTopLeftPosition (20, 20);
        for (const float scale : { 1.0f, 1.405f })
        {
            // The image is sized in scaled pixels to match the snapshot drawn into it. A pane 600
            // wide gives an image 843 wide at 1.405.
            juce::Image shot (juce::Image::ARGB, juce::roundToInt ((float) pane.getWidth() * scale), juce::roundToInt ((float) pane.getHeight() * scale), true);
            {
                // The inner block ends the drawing context before the image is encoded, so all
                // drawing is finished by then.
                juce::Graphics g (shot);
                g.fillAll (juce::Colour (0xff303030));
                // Black at 160 of 255 over the grey of 48 leaves a grey of about 18.
                g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0xa0));
                g.drawImageAt (pane.createComponentSnapshot (pane.getLocalBounds(), true, scale), 0, 0);
            }
            const auto file = ScreenshotFolder().getChildFile ("iteminfo-" + name + (scale == 1.0f ? "-1.png" : "-1.405.png"));
            // A file stream opened on an existing file starts at its end, so an old picture has to
            // go first or the new one would be appended to it.
            file.deleteFile();
            juce::FileOutputStream out (file);
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (shot, out));
        }
        // The pane is local and the dialog belongs to the owner, so the two are parted before the
        // pane is destroyed.
        pane.removeChildComponent (&dialog);
    };
    shoot (0, "info");
    shoot (1, "saveas");
    // A name of several lines and more than the row holds: one line, cut with an ellipsis.
    item->GetXml()->setAttribute ("Name", "Glassy Clean\nfor the verses\nand the long quiet bridge before the last chorus");
    shoot (0, "longname");
    // The dialog goes before the look it was drawn with is withdrawn and destroyed.
    owner.dialog.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace
