/*
 * Drives the CD import pane by hand from an empty drive to a finished import, and then through a
 * disc that the table of known discs recognises. The fixture sets up the global instances and a
 * library in a temporary folder; each test then creates the pane, ticks it and clicks in it or
 * reads it. A disc image or a substitute platform supplies the tracks. Results are read back from
 * the pane's rows, texts and state, from the ripped file and from the library. The global
 * instances must exist before the pane and outlive it.
 */
#include "testing/DiscImage.h"
#include "testing/library/LengthsCDPlatform.h"
#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include "app/CRFUtilities.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/TimeConverter.h"
#include "library/cd/CRFCDPlatform.h"
#include "library/cd/CRFKnownDiscs.h"
#include "ui/import/CRFCDImporterPane.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "testing/ui/import/CRFCDImporterPaneTestAccess.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

namespace
{
// The pane with its alerts answered in place and its last state captured.
class TestPane : public CRFCDImporterPane
{
public:
    // Records the alert and returns at once, so the import can run to its end with nobody there to
    // answer. The " | " separator is part of what the test matches later, as in "disc.cue | "
    // followed by the localized title.
    void ShowAlert (const juce::String& title, const juce::String& message) override
    {
        alerts.add (title + " | " + message);
        SaveScreenshot (*this, "CDImporterPane_Finished");
    }

    juce::StringArray alerts;
};

// Looks the instance up on each call, so it works only between SetUp and TearDown.
juce::String text (const char* key)
{
    return CHVLResource::GetInstance()->GetLocalizedString (key);
}

// As the status label shows it, "##" as line breaks.
juce::String shown (const juce::String& text)
{
    return CRFUtilities::TranslateLinefeed (text);
}
} // namespace

class CDImporterPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CHVLResource::CreateInstance();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        store = CRFLibraryManager::CreateInstance();
        // Set before Load, so that the library is read from the temporary folder.
        store->SetDataFolder (folder / "data");
        store->Load();
        // Selects the downloads list, where the import test later looks for its new song.
        store->SetSelectedLibrary (store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true), true);
    }

    void TearDown() override
    {
        // The image list is static and outlives the fixture, so the disc is taken out here, where
        // googletest still comes after a failed ASSERT. It also runs for the test that never added
        // the image.
        CRFCDPlatform::RemoveImage (disc.cue);
        // The pane goes before the look and feel, the library and the texts it was built on.
        pane.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        CRFLibraryManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // Stands in for the timers: one idle call, one update check, then delivery of whatever those
    // two posted, so a test can check the result straight after it returns. The pane must already
    // exist.
    void Tick()
    {
        pane->guiIdle200();
        pane->CheckUpdates();
        RunPendingMessages();
    }

    // Presses and releases at the same point, given in the target's own coordinates, then delivers
    // pending messages so that the reaction to the click is complete on return.
    void Click (juce::Component& target, juce::Point<int> at)
    {
        MouseGesture mouse (target);
        mouse.Down (at);
        mouse.Up (at);
        RunPendingMessages();
    }

    // Finds the box through the table's cell component for column 1, so the row must have one at
    // that moment. ASSERT_NE needs a void function and leaves only this helper, not the calling
    // test.
    void ClickCheckBox (int row)
    {
        auto* cell = pane->GetTable().getCellComponent (1, row);
        ASSERT_NE (cell, nullptr);
        auto* button = cell->findChildWithID ("") != nullptr ? cell->getChildComponent (0) : nullptr;
        ASSERT_NE (button, nullptr);
        Click (*button, button->getLocalBounds().getCentre());
    }

    TempFolder folder;
    CRFLookAndFeel lookAndFeel;
    CRFLibraryManager* store = nullptr;
    // Declared after folder because its initializer uses folder's path; reverse destruction then
    // keeps folder alive until disc is gone. Three tracks here mean three rows in the pane.
    DiscImage disc { folder.get(), { { 150, 440.0 }, { 120, 660.0 }, { 90, 550.0 } } };
    std::unique_ptr<TestPane> pane;
};

TEST_F (CDImporterPane, FromNoDiscToAnImportedTrack)
{
    pane = std::make_unique<TestPane>();
    int closed = 0;
    pane->onClose = [&closed] { ++closed; };
    pane->setVisible (true);
    EXPECT_EQ (pane->getWidth(), 661);
    EXPECT_EQ (pane->getHeight(), 481);

    // No disc: asked for one, nothing to import.
    Tick();
    EXPECT_EQ (pane->GetState(), CRFCDImporterPane::kNoDisc);
    EXPECT_EQ (CRFCDImporterPaneTestAccess::statusText (*pane), shown (text ("ImportCD_Message_Row1Row2_NotFoundCD_and_InsertCD")));
    EXPECT_EQ (CRFCDImporterPaneTestAccess::titleText (*pane), text ("ImportCD_CDTitle") + "-");
    EXPECT_FALSE (CRFCDImporterPaneTestAccess::importButton (*pane).isEnabled());
    EXPECT_FALSE (CRFCDImporterPaneTestAccess::ejectButton (*pane).isEnabled());
    EXPECT_TRUE (pane->GetCancelButton().isEnabled());
    // No rows, and no numbered check boxes standing in for tracks.
    EXPECT_EQ (pane->GetTable().getNumRows(), 0);
    // A JUCE list can ask for components for row numbers beyond its row count, so a count of 0
    // alone would not prove that no check box was made.
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ (pane->GetTable().getCellComponent (1, row), nullptr) << row;
    SaveScreenshot (*pane, "CDImporterPane_NoDisc");

    // A disc arrives: one row per audio track, with default names and lengths.
    CRFCDPlatform::AddImage (disc.cue);
    Tick();
    ASSERT_EQ (pane->GetState(), CRFCDImporterPane::kDiscReady);
    ASSERT_EQ (CRFCDImporterPaneTestAccess::checkedRows (*pane).size(), 3u);
    const auto* rows = CRFCDImporterPaneTestAccess::rows (*pane);
    // Rows count from 0 and default titles from 1, so row 0 ends in " 1".
    EXPECT_EQ (rows->getChildElement (0)->getStringAttribute ("Name"), text ("ImportCD_DefaultSongTitle") + " 1");
    EXPECT_EQ (rows->getChildElement (1)->getStringAttribute ("Artist"), "-");
    EXPECT_EQ (rows->getChildElement (2)->getStringAttribute ("Time"), "0:01");
    EXPECT_EQ (CRFCDImporterPaneTestAccess::titleText (*pane), text ("ImportCD_CDTitle") + "disc.cue");
    // A disc that is not recognised gets two messages, joined before the line breaks are
    // translated; a known disc gets only the first.
    EXPECT_EQ (CRFCDImporterPaneTestAccess::statusText (*pane), shown (text ("ImportCD_Message_Row1Row2_ClearCheckBoxes_and_ClickImport")
                                             + text ("ImportCD_Message_Row1Row2_NamesWillNotBeShownAutomatically")));
    EXPECT_FALSE (CRFCDImporterPaneTestAccess::importButton (*pane).isEnabled()) << "nothing checked yet";
    EXPECT_TRUE (CRFCDImporterPaneTestAccess::ejectButton (*pane).isEnabled());

    // One row at a time: its check box, then another cell of another row, then the box again.
    ClickCheckBox (0);
    EXPECT_EQ (CRFCDImporterPaneTestAccess::checkedRows (*pane), (std::vector<bool> { true, false, false }));
    EXPECT_TRUE (CRFCDImporterPaneTestAccess::importButton (*pane).isEnabled());
    // Checking is exclusive: box 2 clears box 0, giving false, false, true. Clicking box 2 again
    // leaves nothing checked, which disables the import button.
    ClickCheckBox (2);
    EXPECT_EQ (CRFCDImporterPaneTestAccess::checkedRows (*pane), (std::vector<bool> { false, false, true }));
    ClickCheckBox (2);
    EXPECT_EQ (CRFCDImporterPaneTestAccess::checkedRows (*pane), (std::vector<bool> { false, false, false }));
    EXPECT_FALSE (CRFCDImporterPaneTestAccess::importButton (*pane).isEnabled());

    auto* rowComponent = pane->GetTable().getComponentForRowNumber (1);
    ASSERT_NE (rowComponent, nullptr);
    // A click on the row itself, away from its check box, checks that row too.
    Click (*rowComponent, { 150, rowComponent->getHeight() / 2 });
    EXPECT_EQ (CRFCDImporterPaneTestAccess::checkedRows (*pane), (std::vector<bool> { false, true, false }));
    SaveScreenshot (*pane, "CDImporterPane_DiscReady");

    // Import rips the checked track behind the progress window, then imports it after ten ticks.
    Click (CRFCDImporterPaneTestAccess::importButton (*pane), { 10, 10 });
    // The click returns with the track already written to disk while the state is still kRipping;
    // the import into the library waits for the countdown.
    ASSERT_EQ (pane->GetState(), CRFCDImporterPane::kRipping);
    const auto rippings = juce::File (CRFUtilities::GetMyRippingsFolderPath (false));
    const auto ripped = rippings.getChildFile ("My Ripping CD 1/Track 2.wav");
    EXPECT_TRUE (ripped.existsAsFile());

    // Stops early once the pane has closed, so it is not ticked after that.
    for (int i = 0; i < CRFCDImporterPane::kImportCountdownTicks && closed == 0; ++i)
        Tick();
    // The import may finish after the countdown, so the condition keeps calling CheckUpdates
    // itself until onClose has fired exactly once.
    ASSERT_TRUE (WaitUntil ([&] { pane->CheckUpdates(); return closed == 1; }));
    EXPECT_EQ (pane->GetState(), CRFCDImporterPane::kFinished);

    ASSERT_EQ (pane->alerts.size(), 1);
    EXPECT_TRUE (pane->alerts[0].startsWith ("disc.cue | " + text ("AlertDialogWindow_ImportingCDCompleted_Title")));
    EXPECT_TRUE (pane->alerts[0].contains ("1")) << pane->alerts[0];

    auto* downloads = store->GetSourceListByID (CRFLibraryManager::kListMyDownloads, nullptr, true);
    // Only the checked track arrives. It was row 1, hence "Track 2.wav" and a title ending in "
    // 2".
    ASSERT_EQ (downloads->GetNumChildren(), 1);
    auto* song = downloads->GetChild (0)->GetXml();
    EXPECT_EQ (song->getStringAttribute ("Name"), text ("ImportCD_DefaultSongTitle") + " 2");
    EXPECT_EQ (song->getStringAttribute ("Path"), ripped.getFullPathName());
    EXPECT_DOUBLE_EQ (song->getDoubleAttribute ("Time"), 1.0);
}

TEST_F (CDImporterPane, AKnownDiscIsNamedFromItsTable)
{
    std::vector<long long> lengths;
    // Builds one sample count per table entry at 44100 samples per second, plus three seconds. An
    // entry of 200 seconds gives 8820000 + 132300 = 8952300. The disc must still be recognised
    // with that surplus.
    for (int i = 0; i < CRFKnownDiscs::GetNumTracks (1); ++i)
        lengths.push_back ((long long) (Riffolo::TimeConverter::ConvertTimeStringToSecond (
                                            CRFKnownDiscs::GetRecord (1, i)->length) * 44100.0) + 44100 * 3);
    LengthsCDPlatform platform (lengths);

    pane = std::make_unique<TestPane>();
    pane->setVisible (true);
    Tick();
    ASSERT_EQ (pane->GetState(), CRFCDImporterPane::kDiscReady);
    ASSERT_EQ (CRFCDImporterPaneTestAccess::checkedRows (*pane).size(), 14u);
    EXPECT_EQ (CRFCDImporterPaneTestAccess::titleText (*pane), CRFKnownDiscs::sm_asKaraokeDiscTitles[1]);
    EXPECT_EQ (CRFCDImporterPaneTestAccess::statusText (*pane), shown (text ("ImportCD_Message_Row1Row2_ClearCheckBoxes_and_ClickImport")));

    const auto* first = CRFCDImporterPaneTestAccess::rows (*pane)->getChildElement (0);
    EXPECT_EQ (first->getStringAttribute ("Name"), CRFKnownDiscs::GetRecord (1, 0)->title);
    EXPECT_EQ (first->getStringAttribute ("Guitarist"), CRFKnownDiscs::GetRecord (1, 0)->guitarist);
    // Shows the table's length, not the measured one, which is three seconds longer.
    EXPECT_EQ (first->getStringAttribute ("Time"), CRFKnownDiscs::GetRecord (1, 0)->length);
    // The heading of column 6 and the attribute name behind it have to change together.
    EXPECT_EQ (pane->GetTable().getHeader().getColumnName (6), text ("ImportCD_Column_Guitarist"));
    EXPECT_EQ (pane->GetListItemNameForTrack (6), "Guitarist");
    SaveScreenshot (*pane, "CDImporterPane_KnownDisc");
}
