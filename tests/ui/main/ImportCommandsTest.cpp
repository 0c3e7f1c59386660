// The import commands in the running application: the import host and the library autosaver at
// their steps, "Import iTunes" from a generated property list and "Import Audio CD" from a
// generated disc image, through the command manager as the menu and the welcome view use it.
#include "testing/DiscImage.h"

#include "app/CRFApp.h"
#include "app/CommandManager.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/cd/CRFCDPlatform.h"
#include "ui/import/CRFCDImporterPane.h"
#include "ui/core/GuiManager.h"
#include "ui/main/WelcomeView.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "testing/ui/import/CRFCDImporterPaneTestAccess.h"
#include "testing/ui/import/UpdateCheckerTestAccess.h"
#include "testing/ui/main/CRFAppViewsTestAccess.h"
#include "testing/ui/main/CRFAppImportWiringTestAccess.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using riffolo::test::DiscImage;
using riffolo::test::RunPendingMessages;
using riffolo::test::SaveScreenshot;
using riffolo::test::TempFolder;
using riffolo::test::WaitUntil;

namespace
{
// Looks the wording up by key, so the tests compare titles and names with the loaded resource and
// hold no copy of the text themselves.
juce::String text (const char* key) { return CHVLResource::GetInstance()->GetLocalizedString (key); }

// Writes a tenth of a second of sound: 4410 frames at 44100 Hz. The sine advances 0.06 radians per
// frame, about 421 Hz, and the right channel repeats the left.
juce::File writeTone (const juce::File& file)
{
    // A file output stream does not create missing folders, so "Songs" has to exist before the
    // stream is opened.
    file.getParentDirectory().createDirectory();
    juce::WavAudioFormat wav;
    // The writer owns the stream. Its destruction on return completes the header and closes the
    // file, so a caller gets a finished WAV.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 16, {}, 0));
    juce::AudioBuffer<float> buffer (2, 4410);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.5f * std::sin (0.06f * (float) i)), buffer.setSample (1, i, buffer.getSample (0, i));
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    return file;
}

// Builds the smallest library the import tests need: one dictionary per file and an empty playlist
// array. Ids count up from 100 in list order and appear both as the entry's key and as its Track
// ID. Two songs get 100 and 101; appending a third adds 102 and leaves the first two entries as
// they were.
juce::String propertyList (const std::vector<juce::File>& files)
{
    juce::String tracks;
    int id = 100;
    for (const auto& file : files)
    {
        tracks << "<key>" << id << "</key><dict><key>Track ID</key><integer>" << id << "</integer><key>Location</key><string>"
               << juce::URL (file).toString (false) << "</string></dict>";
        ++id;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Tracks</key><dict>" + tracks
           + "</dict><key>Playlists</key><array/></dict></plist>\n";
}

// Searches direct children only and returns the first match, or null when no ripping pane is among
// them.
CRFCDImporterPane* findRippingPane (juce::Component& pane)
{
    for (auto* child : pane.getChildren())
        if (auto* ripping = dynamic_cast<CRFCDImporterPane*> (child))
            return ripping;
    return nullptr;
}

// Whether the autosaver existed when each step began.
struct AutosaverAtSteps
{
    // Each default is the opposite of what the lifetime test expects, so a step that is never
    // reported fails the test instead of passing unnoticed.
    bool beforeCreate = true, afterCreate = false, beforeDelete = false, atFinalSave = true;
};

class ImportCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be set before running.start(), or the start-up steps would pass unrecorded.
        CRFApp::SetStepObserver ([this] (const char* name) {
            const juce::String step (name);
            const bool exists = CRFAppImportWiringTestAccess::autosaver (CRFAppViewsTestAccess::imports (views)) != nullptr;
            if (step == "CreateLibraryAutosaver") steps.beforeCreate = exists;
            // The observer runs as a step begins, so the creating step itself can only show the
            // state before it. The result of the creation is read at this later step.
            if (step == "LinkSandboxContainer") steps.afterCreate = exists;
            if (step == "DeleteLibraryAutosaver") steps.beforeDelete = exists;
            if (step == "SaveLibrary") steps.atFinalSave = exists;
        });
        running.start();
    }
    void TearDown() override
    {
        // Images are registered through a static call and could outlast the fixture. The removal
        // runs for each test, including those that never added the disc.
        CRFCDPlatform::RemoveImage (disc.cue);
        // The lifetime test shuts the application down and resets this pointer itself; stopping is
        // then skipped.
        if (app != nullptr)
            running.stop();
        // The observer captures this fixture, so it must be cleared before the fixture goes. It is
        // cleared after the stop, so the shut-down steps can still reach it.
        CRFApp::SetStepObserver (nullptr);
    }

    bool perform (const char* name)
    {
        auto* commands = CommandManager::GetInstance();
        return commands->performAction (commands->getCommandID (name));
    }
    CRFMainPane& pane() { return running.pane(); }
    // Looked up afresh on each call, because the list does not exist until an import has run;
    // before that the result is null.
    CRFListData* itunesList() { return CRFLibraryManager::GetInstance()->GetLibraryByID (CRFLibraryManager::kListITunes, nullptr, true); }

    // Declaration order matters here: the disc is generated inside this folder, so the folder must
    // be constructed first and destroyed last.
    TempFolder folder;
    // Two entries make two tracks, the number of checked rows the audio CD test waits for.
    DiscImage disc { folder.get(), { { 150, 440.0 }, { 120, 660.0 } } };
    // Every alert is answered by its first button (Yes, OK) once answerYes is set, else its last (No).
    riffolo::test::RunningApp running;
    // These references bind to members of the running application and so are declared after it.
    CRFAppViews& views = running.views;
    riffolo::test::AnsweringPresenter& presenter = running.presenter;
    // A reference to the owning pointer itself: resetting it in a test empties running.app, which
    // is what TearDown checks.
    std::unique_ptr<CRFApp>& app = running.app;
    AutosaverAtSteps steps;
};
} // namespace

TEST_F (ImportCommands, HostAndAutosaverLiveFromTheWindowsToTheFirstShutdownStep)
{
    EXPECT_EQ (CRFImportHost::GetInstance(), &CRFAppViewsTestAccess::imports (views).GetHost());
    EXPECT_FALSE (steps.beforeCreate);
    EXPECT_TRUE (steps.afterCreate);

    // The autosaver hears the library: a change marks it dirty for the next slow tick.
    auto* autosaver = CRFAppImportWiringTestAccess::autosaver (CRFAppViewsTestAccess::imports (views));
    ASSERT_NE (autosaver, nullptr);
    auto* store = CRFLibraryManager::GetInstance();
    // The cache file is deleted first, so that its existence after a tick proves that this tick
    // wrote it.
    const juce::File cache (store->getIIILibraryCacheFilePath());
    cache.deleteFile();
    // The slow tick is called directly instead of waiting for a timer. Without a change it must
    // write nothing.
    autosaver->guiIdle100000();
    EXPECT_FALSE (cache.existsAsFile()) << "nothing changed";
    autosaver->OnRFLibraryChanged (store);
    EXPECT_TRUE (UpdateCheckerTestAccess::isUpdated (*autosaver));
    autosaver->guiIdle100000();
    EXPECT_TRUE (cache.existsAsFile());

    // The welcome view's import buttons are live.
    EXPECT_TRUE ((bool) Riffolo::WelcomeView::GetActions().importiTunes);
    EXPECT_TRUE ((bool) Riffolo::WelcomeView::GetActions().importAudioCD);

    app->shutdown();
    // Leaves the pointer null, so TearDown does not stop the application a second time.
    app.reset();
    EXPECT_TRUE (steps.beforeDelete);
    // The autosaver has to be gone before the final save begins, not merely by the end of the
    // shut-down.
    EXPECT_FALSE (steps.atFinalSave);
    EXPECT_EQ (CRFImportHost::GetInstance(), nullptr);
    EXPECT_FALSE ((bool) Riffolo::WelcomeView::GetActions().importiTunes);
}

TEST_F (ImportCommands, ImportiTunesImportsOnceAndAgainOnlyWhenTheFileChangedAndTheUserAgrees)
{
    auto* store = CRFLibraryManager::GetInstance();
    const auto plist = folder / "Music Library.xml";
    store->GetSettings()->SetAttribute ("ITunes", "Settings", "LibraryPath", plist.getFullPathName());
    std::vector<juce::File> songs { writeTone (folder / "Songs/One.wav"), writeTone (folder / "Songs/Two.wav") };
    plist.replaceWithText (propertyList (songs));
    const auto syncTitle = text ("AlertiTunesSyncTitle");

    // No list yet: imported at once, without a question, and the list is shown.
    ASSERT_EQ (itunesList(), nullptr);
    EXPECT_TRUE (perform ("Import iTunes"));
    ASSERT_NE (itunesList(), nullptr);
    EXPECT_EQ (itunesList()->GetNumChildren(), 2);
    EXPECT_FALSE (presenter.titles.contains (syncTitle));
    EXPECT_TRUE (GuiManager::GetInstance()->isiTunesListShown());

    // Unchanged file: no question, nothing imported twice.
    GuiManager::GetInstance()->hideAllTemporaryViews (false);
    // The views were hidden just before, so the list being shown below is the work of this second
    // command and not left over from the first.
    EXPECT_TRUE (perform ("Import iTunes"));
    EXPECT_EQ (itunesList()->GetNumChildren(), 2);
    EXPECT_FALSE (presenter.titles.contains (syncTitle));
    EXPECT_TRUE (GuiManager::GetInstance()->isiTunesListShown());

    // Changed file: asked; No keeps the list, Yes brings the new track.
    songs.push_back (writeTone (folder / "Songs/Three.wav"));
    plist.replaceWithText (propertyList (songs));
    EXPECT_TRUE (perform ("Import iTunes"));
    // Titles accumulate over the test, so the newest one is compared; with no alert at all the
    // comparison is against an empty string and fails.
    EXPECT_EQ (presenter.titles.size() > 0 ? presenter.titles.strings.getLast() : juce::String(), syncTitle);
    EXPECT_EQ (itunesList()->GetNumChildren(), 2);

    presenter.answerYes = true;
    // The file has not been rewritten since the No. The import can therefore only happen if the
    // refusal left the change pending and the question is asked again.
    EXPECT_TRUE (perform ("Import iTunes"));
    EXPECT_EQ (itunesList()->GetNumChildren(), 3);
    EXPECT_TRUE (GuiManager::GetInstance()->isiTunesListShown());
}

TEST_F (ImportCommands, ImportAudioCDShowsThePaneWithTheInsertedDisc)
{
    // The disc is registered before the pane opens, so the pane has it to find.
    CRFCDPlatform::AddImage (disc.cue);

    // The welcome view's button runs the same command.
    Riffolo::WelcomeView::GetActions().importAudioCD();
    ASSERT_TRUE (GuiManager::GetInstance()->isRippingShown());
    auto* ripping = findRippingPane (pane());
    ASSERT_NE (ripping, nullptr);

    // The pane's periodic work is driven by hand on each poll. Waiting for the state and the rows
    // together keeps the checks below from running on a half-filled list.
    ASSERT_TRUE (WaitUntil ([ripping] {
        ripping->guiIdle200();
        ripping->CheckUpdates();
        return ripping->GetState() == CRFCDImporterPane::kDiscReady && CRFCDImporterPaneTestAccess::checkedRows (*ripping).size() == 2;
    }));
    ripping->SetCheckedRow (0);
    EXPECT_TRUE (CRFCDImporterPaneTestAccess::importButton (*ripping).isEnabled());
    // Photographed once the welcome view it was opened from has faded out and gone.
    WaitUntil ([] { return GuiManagerTestAccess::numRetiredViews (*GuiManager::GetInstance()) == 0; });
    SaveScreenshot (*app->GetMainWindow(), "import-audio-cd");

    // The pane reads the generated disc: one row per track, named by default.
    EXPECT_EQ (CRFCDImporterPaneTestAccess::rows (*ripping)->getChildElement (1)->getStringAttribute ("Name"), text ("ImportCD_DefaultSongTitle") + " 2");
    EXPECT_EQ (CRFCDImporterPaneTestAccess::titleText (*ripping), text ("ImportCD_CDTitle") + "disc.cue");

    // Import rips behind the progress window over the modal pane, then the track joins the library.
    CRFCDImporterPaneTestAccess::importButton (*ripping).triggerClick();
    // Rows count from 0 and default names from 1: child 1 was named with " 2" above, so row 0 is
    // the song with " 1".
    const auto songName = text ("ImportCD_DefaultSongTitle") + " 1";
    auto* allMusic = CRFLibraryManager::GetInstance()->GetSourceListByID (CRFLibraryManager::kListAllMusic, nullptr, true);
    ASSERT_NE (allMusic, nullptr);
    auto inAllMusic = [allMusic, songName] {
        for (int i = 0; i < allMusic->GetNumChildren(); ++i)
            if (allMusic->GetChild (i)->GetXml()->getStringAttribute ("Name") == songName)
                return true;
        return false;
    };
    const auto completed = text ("AlertDialogWindow_ImportingCDCompleted_Title");
    ASSERT_TRUE (WaitUntil ([&] {
        // The pane is touched only while it is shown. It closes during this wait, and the pointer
        // found earlier must not be relied on after that.
        if (GuiManager::GetInstance()->isRippingShown())
        {
            ripping->guiIdle200();
            ripping->CheckUpdates();
        }
        return inAllMusic() && presenter.titles.contains ("disc.cue");
    })) << presenter.titles.joinIntoString (" / ");
    // Titles and messages are parallel lists, so the title's index picks its message. The
    // completion alert carries the disc's name as its title and the completion text at the start
    // of its message.
    EXPECT_TRUE (presenter.messages[presenter.titles.indexOf ("disc.cue")].startsWith (completed));
    EXPECT_FALSE (GuiManager::GetInstance()->isRippingShown());
}

TEST_F (ImportCommands, HardwareProgramsJoinTheEffectProgramsAndAFileWithNoneIsSaidSo)
{
    // A bank of 120 programs, one single program, and an empty file.
    const auto writeRecords = [] (const juce::File& file, int count, int bytes) {
        // The block starts zeroed, and names go in at 32 + i * 92 with at most 8 bytes including
        // the terminator. The longest, "Hw 120", needs 7. For i = 119 the offset is 10980, inside
        // the bank's 11072 bytes.
        juce::MemoryBlock data ((size_t) bytes, true);
        auto* out = static_cast<char*> (data.getData());
        for (int i = 0; i < count; ++i)
            juce::String ("Hw " + juce::String (i + 1)).copyToUTF8 (out + 32 + i * 92, 8);
        // Data is appended, so an existing file has to go first.
        file.deleteFile();
        // Appending zero bytes writes nothing, so the empty case depends on this call for its file
        // to exist.
        file.create();
        file.appendData (data.getData(), data.getSize());
        return file;
    };
    const auto bank = writeRecords (folder / "Bank.dwlp", 120, 32 + 120 * 92);
    const auto single = writeRecords (folder / "Lead.dwlp", 1, 32 + 92);
    const auto empty = writeRecords (folder / "Empty.dwlp", 0, 0);

    riffolo::test::ChoosingHost host;
    Riffolo::ActionHost::SetDialogs (&host);
    auto* commands = CommandManager::GetInstance();
    auto* effects = CRFLibraryManager::GetInstance()->GetMasterSourceList ("Effect", nullptr);
    ASSERT_NE (effects, nullptr);
    const int before = effects->GetNumChildren();
    const auto failed = text ("AlertDialogWindowTitle_CannotImportProgram");

    struct Case
    {
        juce::File file;
        int added;
        bool alerted;
    };
    for (const auto& c : { Case { bank, 120, false }, Case { single, 1, false }, Case { empty, 0, true } })
    {
        SCOPED_TRACE (c.file.getFileName());
        const int count = effects->GetNumChildren();
        // Cleared for each case, so an alert from an earlier file cannot count for this one.
        presenter.titles.clear();
        // The choice must be in place before the command runs, since the host answers the file
        // dialog with it.
        host.chosen = c.file;
        commands->menuItemSelected (CommandManager::kImportDravoLEProgram, 0);
        EXPECT_TRUE (host.lastPatterns.contains ("*.dwlp"));
        EXPECT_EQ (effects->GetNumChildren(), count + c.added);
        EXPECT_EQ (presenter.titles.contains (failed), c.alerted) << presenter.titles.joinIntoString (" / ");
    }
    // 120 + 1 + 0: the programs of the earlier files are still there after the later imports.
    EXPECT_EQ (effects->GetNumChildren(), before + 121);
    // The host is a local of this test, so the pointer to it is withdrawn before it goes out of
    // scope.
    Riffolo::ActionHost::SetDialogs (nullptr);
}

TEST_F (ImportCommands, AFirstImportOnACleanMachineClaimsNoChange)
{
    // Nothing imported yet and no music-library file where the setting points.
    CRFLibraryManager::GetInstance()->GetSettings()->SetAttribute ("ITunes", "Settings", "LibraryPath",
                                                                   (folder / "Music Library.xml").getFullPathName());
    // The first attempt creates the list although there is no file; the second then finds a list
    // already there and must still not take the missing file for a changed one.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        GuiManager::GetInstance()->hideAllTemporaryViews (false);
        EXPECT_TRUE (perform ("Import iTunes"));
        EXPECT_NE (itunesList(), nullptr);
        EXPECT_TRUE (GuiManager::GetInstance()->isiTunesListShown()) << attempt;
    }
    EXPECT_FALSE (presenter.titles.contains (text ("AlertiTunesSyncTitle")));
}
