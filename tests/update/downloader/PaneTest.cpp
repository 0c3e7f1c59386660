/*
 * Exercises the downloader's update list, main window, progress window and look-and-feel as real
 * JUCE components, checking cell texts, colours, drawn pixels, layout and button state. The
 * fixture first prepares the shared singletons and a feed that yields three rows, and the panes
 * then take their rows from CRssDataSource. Ticks travel the other way: a box writes a "ticked"
 * attribute back into that list, and the download window takes the items still ticked. Tests that
 * touch cell components run the message loop until those components exist, and the progress test
 * also holds a worker thread half-way through a file.
 */
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "base/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CVersion.h"
#include "update/checker/UpdateTestSupport.h"
#include "update/downloader/CDownloaderWindow.h"
#include "update/downloader/CFontManager.h"
#include "update/downloader/CLookAndFeel.h"
#include "update/downloader/CMainWindow.h"
#include "update/downloader/DownloaderTestSupport.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

namespace
{
// The update list of three newer releases, drawn by the downloader's look-and-feel.
class PaneTest : public ::testing::Test
{
protected:
    // The order matters: the resource folder variable and the version file are in place before the
    // objects that depend on them are created, and the installed version is loaded before the feed
    // arrives, because the list holds releases newer than the installed 1.0.
    void SetUp() override
    {
        m_environment.set ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUILD_BUNDLE_DIR);
        writeVersionFile ("Riffolo=\"1.0\"");
        CHVLResource::CreateInstance();
        m_lookAndFeel = std::make_unique<CLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (m_lookAndFeel.get());
        auto* version = CVersion::CreateInstance();
        version->SetKeepExistingFile (true);
        version->createFile ("Pexa", "Version");
        version->Load();
        CFontManager::CreateInstance();
        // Four items go in and three rows come out, since the Mac release is left out of the list
        // on Linux. Row 0 is 3.10.0 with a usable length, row 1 is 3.10.1 with an empty one, and
        // row 2 is 4.0. The last item is spelled out by hand because it needs its own date and
        // description, so that tests can tell its notes from those of the other rows.
        auto root = CHVLXml::Parse (feed (
            item ("Riffolo", "Linux", "3.10.0", "https://example.org/Riffolo-3.10.0.tar.gz", "1024000")
            + item ("Riffolo", "Mac", "9.0")
            + item ("Riffolo", "Linux", "3.10.1", "https://example.org/notes.pdf", "")
            + "<item><title>Riffolo</title><category>Linux</category><pubDate>2026-12-24</pubDate>"
              "<description lang=\"en\">Third</description>"
              "<enclosure url=\"https://example.org/x\" length=\"52428800\" sparkle:version=\"4.0\"/></item>"));
        CRssDataSource::CreateInstance()->setDataSource (root.get());
    }
    // Undoes SetUp from the newest object back. The default look-and-feel is cleared before the
    // object is destroyed, because JUCE would otherwise keep a default that no longer exists.
    void TearDown() override
    {
        CRssDataSource::DestroyInstance();
        CFontManager::DestroyInstance();
        CVersion::DestroyInstance();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        m_lookAndFeel.reset();
        CHVLResource::DestroyInstance();
        versionFile().deleteFile();
    }

    // Being a fixture member, this outlives TearDown, so the resource folder variable is still
    // under its control while the singletons are destroyed.
    ScopedEnvironment m_environment;
    std::unique_ptr<CLookAndFeel> m_lookAndFeel;
};

// Gives null while the table has no component for that row, or when the component is not a toggle
// button. Callers therefore wait for row 2, the last one, before they use any box without a null
// check.
juce::ToggleButton* tickBox (CBasePane& pane, int row)
{
    return dynamic_cast<juce::ToggleButton*> (pane.getTable().getCellComponent (CBasePane::kInstall, row));
}
} // namespace

TEST_F (PaneTest, ListsTheVisibleReleasesWithTheirCells)
{
    // Built with bounds but without a window: cell texts, selection and description can be checked
    // without putting anything on screen.
    CBasePane pane ({ 0, 0, 540, 560 });
    ASSERT_EQ (pane.getNumRows(), 3);

    struct Case { int row; int column; const char* text; };
    // Sizes follow from a divisor of 1024000 bytes: row 0 has 1024000, giving 1.0MB, and row 2 has
    // 52428800, giving 51.2MB. The install column has an empty text because its cell holds a tick
    // box instead.
    const Case cases[] = {
        { 0, CBasePane::kName, "Riffolo" },     { 0, CBasePane::kVersion, "3.10.0" },
        { 0, CBasePane::kSize, "1.0MB" },       { 0, CBasePane::kRelease, "2026-12-01" },
        { 1, CBasePane::kSize, "unknown" },     { 2, CBasePane::kSize, "51.2MB" },
        { 2, CBasePane::kRelease, "2026-12-24" }, { 0, CBasePane::kInstall, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pane.getCellText (c.row, c.column), juce::String (c.text)) << c.row << "/" << c.column;

    // The first row starts selected; another row replaces the description, which cannot be edited.
    EXPECT_EQ (pane.getDescription().getText(), "About Riffolo");
    pane.getTable().selectRow (2);
    EXPECT_EQ (pane.getDescription().getText(), "Third");
    EXPECT_TRUE (pane.getDescription().isReadOnly());
    // With no row selected the notes must be emptied, or they would still describe the row chosen
    // before.
    pane.getTable().deselectAllRows();
    EXPECT_EQ (pane.getDescription().getText(), "");

    // Sorting marks the column only; the rows keep the feed's order.
    pane.getTable().getHeader().setSortColumnId (CBasePane::kName, false);
    EXPECT_EQ (pane.getTable().getHeader().getSortColumnId(), CBasePane::kName);
    EXPECT_EQ (pane.getCellText (0, CBasePane::kVersion), "3.10.0");
}

// A release whose feed gives no usable length shows that its size is unknown, never a size of 0.
TEST_F (PaneTest, SizesAreInMegabytesOrUnknown)
{
    // One megabyte counts as 1024000 bytes here, so 512000 gives 0.5MB, and a single byte rounds
    // down to 0.0MB but is still a known size. Blanks around a number are accepted, while a unit
    // after it makes the whole length unusable.
    const std::pair<const char*, const char*> cases[] {
        { "1024000", "1.0MB" }, { "52428800", "51.2MB" }, { " 512000 ", "0.5MB" }, { "1", "0.0MB" },
        { "", "unknown" },      { "0", "unknown" },       { "-5", "unknown" },       { "12 MB", "unknown" },
        { "n/a", "unknown" },
    };
    for (const auto& [length, shown] : cases)
        EXPECT_EQ (CBasePane::SizeText (length), juce::String (shown)) << "[" << length << "]";
}

namespace
{
// The bounds of the pixels where the tick's accent colour is drawn strongly.
juce::Rectangle<int> tickPixels (const juce::Image& image)
{
    // Grows from the first matching pixel, a 1 by 1 rectangle, to the smallest rectangle around
    // the matches. If nothing matches it stays empty, which the caller checks separately, because
    // an empty result would say nothing about where the tick is.
    juce::Rectangle<int> found;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Strong red, fairly strong green and weak blue select the accent colour. Faint,
            // blended edge pixels fall below these limits, so smoothing at the tick's edge does
            // not widen the result.
            if (c.getRed() > 0xb0 && c.getGreen() > 0x70 && c.getBlue() < 0x60)
                found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });
        }
    return found;
}
} // namespace

// The tick of a ticked box stays inside the box the frame image shows, at every row height.
TEST_F (PaneTest, TicksSitInsideTheirBoxes)
{
    const auto& frames = m_lookAndFeel->GetImage (CLookAndFeel::kToggleButton);
    ASSERT_TRUE (frames.isValid());
    // The image is a sheet of three frames across and two down, so one box measures a third of its
    // width by half of its height.
    const int frameWidth = frames.getWidth() / 3, frameHeight = frames.getHeight() / 2;

    for (const int height : { 16, 22, 24, 30 })
    {
        juce::ToggleButton toggle;
        toggle.setBounds (0, 0, 60, height);
        toggle.setToggleState (true, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 60, height, true);
        {
            // The inner block ends the Graphics object before the image is read back, so that the
            // drawing is finished by then.
            juce::Graphics g (image);
            g.fillAll (juce::Colour (CLookAndFeel::kFieldColour));
            m_lookAndFeel->drawToggleButton (g, toggle, false, false);
        }
        // Repeats the placement the drawing code is expected to use. The tick is 4 pixels smaller
        // than the row, with the row counted as 24 at most, and is centred: height 16 gives tick
        // 12 and top 3, while height 30 gives tick 20 and top 6. Reducing by 2 takes the frame's
        // border off, so a tick that touches the border fails.
        const int tick = juce::jmin (height, 24) - 4;
        const auto inside = juce::Rectangle<int> (2, (height - tick) / 2 + 1, frameWidth, frameHeight).reduced (2);
        const auto drawn = tickPixels (image);
        EXPECT_FALSE (drawn.isEmpty()) << height;
        EXPECT_TRUE (inside.contains (drawn)) << height << ": tick " << drawn.toString() << " in " << inside.toString();
    }
}

// The list, the notes and the window share the main program's dark look: no white field, light text.
TEST_F (PaneTest, ListAndNotesAreDarkWithLightText)
{
    CMainWindow window ("Nimbra Update");
    auto& pane = window.getPane();
    window.setVisible (true);
    pane.getTable().updateContent();
    // The cell components are made while messages are handled, so the test waits for the last
    // row's box. The ASSERT stops the test here rather than let the next line follow a null
    // pointer.
    ASSERT_TRUE (pumpUntil ([&] { return tickBox (pane, 2) != nullptr; }));
    tickBox (pane, 2)->setToggleState (false, juce::sendNotificationSync);
    pane.getTable().selectRow (1);
    // The snapshot covers the pane's local bounds, so the bounds of the table and the notes can
    // serve directly as pixel positions in the image.
    const auto image = pane.createComponentSnapshot (pane.getLocalBounds());

    const auto table = pane.getTable().getBounds();
    const auto notes = pane.getDescription().getBounds();
    struct Spot { const char* where; juce::Point<int> at; };
    // The spots avoid text: the table's lower edge lies below its three rows, the notes are
    // shorter than their field, and the lower left corner has no button.
    for (const auto& s : { Spot { "empty list", { table.getCentreX(), table.getBottom() - 12 } },
                           Spot { "notes", { notes.getCentreX(), notes.getBottom() - 20 } },
                           Spot { "window", { 8, pane.getHeight() - 8 } } })
        EXPECT_LT (image.getPixelAt (s.at.x, s.at.y).getPerceivedBrightness(), 0.3f) << s.where;

    EXPECT_EQ (window.getBackgroundColour(), juce::Colour (0xff3c3c3c));
    EXPECT_GT (pane.getDescription().findColour (juce::TextEditor::textColourId).getPerceivedBrightness(), 0.7f);

    // The cell text is light on the dark rows: the name cell holds light pixels.
    const int rowTop = table.getY() + pane.getTable().getHeaderHeight();
    const auto nameCell = juce::Rectangle<int> (table.getX() + 64, rowTop + 2, 120, 18);
    // Takes the brightest pixel rather than an average, because letters cover a small part of the
    // cell and the dark row would outweigh them.
    float brightest = 0.0f;
    for (int y = nameCell.getY(); y < nameCell.getBottom(); ++y)
        for (int x = nameCell.getX(); x < nameCell.getRight(); ++x)
            brightest = juce::jmax (brightest, image.getPixelAt (x, y).getPerceivedBrightness());
    EXPECT_GT (brightest, 0.7f);
    EXPECT_NE (saveScreenshot (pane, "downloader"), "");
}

TEST_F (PaneTest, TickBoxesDriveTheDownloadButton)
{
    CBasePane pane ({ 0, 0, 540, 560 });
    pane.getTable().updateContent();
    ASSERT_TRUE (pumpUntil ([&] { return tickBox (pane, 2) != nullptr; }));
    EXPECT_TRUE (pane.getDownloadButton().isEnabled());

    // Synchronous notification runs the box's handler before the call returns, so the button and
    // the stored attribute can be checked without handling messages. The button must go off once
    // the last of the three boxes is cleared.
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_TRUE (tickBox (pane, row)->getToggleState()) << row;
        tickBox (pane, row)->setToggleState (false, juce::sendNotificationSync);
    }
    EXPECT_FALSE (pane.getDownloadButton().isEnabled());
    EXPECT_EQ (CRssDataSource::GetInstance()->getItemAttributeAt ("ticked", 1), "0");

    tickBox (pane, 1)->setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (pane.getDownloadButton().isEnabled());
    EXPECT_EQ (CRssDataSource::GetInstance()->getItemAttributeAt ("ticked", 1), "1");

    // A box handed to another row acts on, and shows, that row's item.
    auto* reused = pane.refreshComponentForCell (0, CBasePane::kInstall, false, tickBox (pane, 1));
    // Row 0 is unticked at this point and row 1 is ticked, so the box that came from row 1 must
    // change both its name and its state. A box that kept its old state would show a tick here.
    EXPECT_EQ (reused->getName(), "0");
    EXPECT_FALSE (static_cast<juce::ToggleButton*> (reused)->getToggleState());
}

TEST_F (PaneTest, WindowLayoutGrowsBetweenItsLimits)
{
    // The margins explain the numbers: 21 pixels on both sides leave 498 of 540, and the download
    // button ends at 519 across and 539 down, again 21 from the edges. The quit button ends at
    // 404, 10 pixels before it.
    CMainWindow window ("Nimbra Update");
    auto& pane = window.getPane();
    EXPECT_EQ (pane.getBounds().getWidth(), 540);
    EXPECT_EQ (pane.getTable().getBounds(), juce::Rectangle<int> (21, 100, 498, 160));
    EXPECT_EQ (pane.getDescription().getBounds(), juce::Rectangle<int> (21, 265, 498, 228));
    EXPECT_EQ (pane.getDownloadButton().getBounds(), juce::Rectangle<int> (414, 514, 105, 25));
    EXPECT_EQ (pane.getQuitButton().getBounds(), juce::Rectangle<int> (299, 514, 105, 25));

    auto* limits = window.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMaximumWidth(), 1080);
    EXPECT_EQ (limits->getMaximumHeight(), 1120);
    // At twice the starting size the notes take up the extra height, from 228 to 788, which is 560
    // more, and keep their top at 265. The button moves with the lower right corner and keeps its
    // size.
    pane.setSize (1080, 1120);
    EXPECT_EQ (pane.getDescription().getBounds(), juce::Rectangle<int> (21, 265, 1038, 788));
    EXPECT_EQ (pane.getDownloadButton().getBounds(), juce::Rectangle<int> (954, 1074, 105, 25));
    pane.setSize (540, 560);

    window.setVisible (true);
    pane.getTable().updateContent();
    ASSERT_TRUE (pumpUntil ([&] { return tickBox (pane, 2) != nullptr; }));
    tickBox (pane, 1)->setToggleState (false, juce::sendNotificationSync);
    pane.getTable().repaint();
    EXPECT_NE (saveScreenshot (pane, "update-list-window"), "");
}

TEST_F (PaneTest, ButtonImagesFollowTheButtonHeight)
{
    // The switch lies just above the midpoint of 20 and 28: a height of 24 still takes the small
    // set and 25 takes the large one. ChooseButtonSet must agree with that rule for the images
    // that are loaded.
    struct Case { int height; bool large; };
    for (const auto& c : { Case { 20, false }, Case { 24, false }, Case { 25, true }, Case { 40, true } })
    {
        EXPECT_EQ (CLookAndFeel::UseLargeButtonSet (c.height, 20, 28), c.large) << c.height;
        EXPECT_EQ (m_lookAndFeel->ChooseButtonSet (c.height), c.large ? CLookAndFeel::kLargeSet : CLookAndFeel::kSmallSet)
            << c.height;
    }
    for (int i = 0; i < CLookAndFeel::kNumImages; ++i)
        EXPECT_TRUE (m_lookAndFeel->GetImage (i).isValid()) << CLookAndFeel::kImageNames[size_t (i)];

    juce::TextButton button ("Download");
    // The font height is 0.6 of the button height, so 25 gives 15 and 20 gives 12.
    EXPECT_FLOAT_EQ (m_lookAndFeel->getTextButtonFont (button, 25).getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (m_lookAndFeel->getTextButtonFont (button, 20).getHeight(), 12.0f);
}

// Stands outside the fixture because it needs its own resource bundle in place before CHVLResource
// is created. The folder is named "en", yet the result is Japanese: the Common_Language text
// decides, not the folder. The same button height of 25 then gives a font of 14 instead of 15.
TEST (FontManager, JapaneseTextsUseASmallerFont)
{
    TempFolder bundle;
    bundle.get().getChildFile ("en").createDirectory();
    bundle.get().getChildFile ("en/LocalizableStrings.xml")
        .replaceWithText ("<LocalizableStrings><Common_Language Text=\"ja\"/></LocalizableStrings>");
    ScopedEnvironment environment;
    environment.set ("RIFFOLO_RESOURCE_DIR", bundle.get().getFullPathName().toStdString());

    CHVLResource::CreateInstance();
    CLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    auto* fonts = CFontManager::CreateInstance();
    EXPECT_TRUE (fonts->isJapanese());
    juce::TextButton button;
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 25).getHeight(), 14.0f);
    CFontManager::DestroyInstance();
    // The look-and-feel is a local object, so it must stop being the default before the function
    // ends and destroys it.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    CHVLResource::DestroyInstance();
}

namespace
{
// Serves half of its bytes, then waits for the test before the rest.
class HeldStream : public juce::InputStream
{
public:
    HeldStream (juce::WaitableEvent& release, int size) : m_release (release), m_size (size) {}
    juce::int64 getTotalLength() override { return m_size; }
    bool isExhausted() override { return m_position >= m_size; }
    juce::int64 getPosition() override { return m_position; }
    bool setPosition (juce::int64) override { return false; }
    // The check comes before the bytes are handed out, so the read that crosses the half-way mark
    // still completes and the following one blocks. The wait ends after 20 seconds at the latest,
    // which keeps a failed test from holding the worker thread for ever. At the end the count is
    // 0.
    int read (void* buffer, int bytes) override
    {
        if (m_position >= m_size / 2)
            m_release.wait (20000);
        const int count = (int) juce::jmin<juce::int64> (bytes, m_size - m_position);
        std::memset (buffer, 'x', (size_t) juce::jmax (0, count));
        m_position += juce::jmax (0, count);
        return juce::jmax (0, count);
    }

private:
    juce::WaitableEvent& m_release;
    juce::int64 m_size;
    juce::int64 m_position = 0;
};
} // namespace

TEST_F (PaneTest, ProgressWindowShowsTheFileBeingFetched)
{
    TempFolder folder;
    // Manual reset keeps the event signalled, so one signal lets the remaining reads through. With
    // automatic reset each later read would wait again. The event and the folder are declared
    // before the window and therefore outlive it, along with the streams that refer to the event.
    juce::WaitableEvent release { true };
    // Clears rows 1 and 2, leaving the 3.10.0 archive as the single file to fetch.
    for (int row = 1; row < 3; ++row)
        CRssDataSource::GetInstance()->setAdditionalItemAttribute (row, "ticked", "0");

    // The stream's size equals the length the feed announces for this item; a different size would
    // make the transfer count as failed.
    CDownloaderWindow window (folder.get().getFullPathName(), [&] (const juce::URL&) {
        return std::make_unique<HeldStream> (release, 1024000);
    });
    window.launchThread();
    auto* alert = window.getAlertWindow();
    ASSERT_NE (alert, nullptr);
    const auto file = folder.get().getChildFile ("Riffolo-3.10.0.tar.gz");
    // The stream is held at this point, so the file must already exist under its final name while
    // it is still incomplete.
    EXPECT_TRUE (pumpUntil ([&] { return alert->isShowing() && file.existsAsFile(); }));
    pumpUntil ([] { return false; }, 300); // lets the window's timer show the status and the half-way mark
    EXPECT_NE (saveScreenshot (*alert, "update-progress-window"), "");

    release.signal();
    // The size is read after the thread has ended and the alert has closed, when the last bytes
    // have been written.
    EXPECT_TRUE (pumpUntil ([&] { return ! window.isThreadRunning() && ! alert->isCurrentlyModal(); }));
    EXPECT_EQ (file.getSize(), 1024000);
}
