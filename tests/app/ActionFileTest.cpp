/*
 * Runs the file commands against a fake host that supplies the dialog answers and logs the calls
 * it receives. A test sets answers such as saveChoice or openChoice, runs one ActionFile method,
 * then compares the log, the files on disk and the stored settings with what it expects. Files go
 * into temporary folders, and FileActions points the save preference at one of them, so proposed
 * paths can be predicted. Taking the log also empties it, so a later check sees just the calls
 * made since the last take.
 */
#include "CommandTestFixture.h"
#include "support/TempFolder.h"
#include "app/ActionFile.h"

#include <sys/stat.h>

using Riffolo::ActionFile;

namespace
{
using Calls = std::vector<std::string>;

// Matches one whole log entry, arguments included. Order and other entries are ignored, so tests
// that need the exact sequence compare the full list instead.
bool contains (const Calls& calls, const std::string& call)
{
    return std::find (calls.begin(), calls.end(), call) != calls.end();
}

// Builds a minimal song item that the caller owns. The Markers child gives the round-trip
// comparison nested content to check. The path under /music is a placeholder, so a test that opens
// the item without being asked to locate its audio has to replace Path with an existing file.
std::unique_ptr<juce::XmlElement> songItem (const juce::String& name)
{
    auto item = std::make_unique<juce::XmlElement> ("Item");
    item->setAttribute ("Type", "Music");
    item->setAttribute ("Name", name);
    item->setAttribute ("Path", "/music/" + name);
    item->createNewChildElement ("Markers")->setAttribute ("Count", 2);
    return item;
}

class FileActions : public CommandTest
{
protected:
    // The folder member is initialised before this body runs, although it is declared below, so
    // its path is ready here. Save proposals built from this preference then land in the temporary
    // folder.
    FileActions() { Preferences::GetInstance()->SetAttribute ("Path", "Settings", "RivEza", folder.get().getFullPathName()); }
    riffolo::test::TempFolder folder;
};
} // namespace

// A known audio or document extension is replaced, an unknown one is kept and extended.
// "Live.m4a.wav" loses both endings and gives "Live.riveza", while "Mix.Wav" keeps its ending and
// becomes "Mix.Wav.riveza". Trailing spaces go before the extension is looked at, as the
// "Intro.mp3  " row shows.
TEST (RivEzaNames, ProposedFromTheSongName)
{
    struct Case { const char* song; const char* proposed; };
    const Case cases[] {
        { "Blues.wav", "Blues.riveza" },
        { "Take.aiff", "Take.riveza" },      // the whole extension, not ".aif" of it
        { "Demo.WAVE", "Demo.riveza" },
        { "Mix.Wav", "Mix.Wav.riveza" },     // mixed case is no known extension
        { "Set.riveza", "Set.riveza" },
        { "Set.RivEza", "Set.riveza" },
        { "Intro.mp3  ", "Intro.riveza" },
        { "Live.m4a.wav", "Live.riveza" },
        { "No Extension", "No Extension.riveza" },
    };
    for (auto& c : cases)
        EXPECT_EQ (ActionFile::proposedRivEzaFileName (c.song), c.proposed) << c.song;
}

// The chosen name ends in .txt, so this also checks that the extension is replaced: the data must
// be in Song.riveza, and no Song.txt may be left behind.
TEST_F (FileActions, SavedRivEzaIsAnXmlDocumentWithCrLfAndNoBom)
{
    host.songLoaded = true;
    host.songItem = songItem ("Blues.wav");
    host.saveChoice = folder / "Song.txt";

    ASSERT_TRUE (ActionFile().saveAsJam());
    EXPECT_EQ (host.lastProposed, folder / "Blues.riveza");
    const auto written = folder / "Song.riveza";
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_FALSE ((folder / "Song.txt").exists());

    // The file is read as raw bytes because the checks below concern the line endings and the very
    // first byte, which a text reader might normalise or skip.
    juce::MemoryBlock bytes;
    written.loadFileAsData (bytes);
    const auto text = bytes.toString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    // 0xef is the first byte of a UTF-8 byte order mark. Without the cast, a signed char would
    // compare as a negative number, never equal 0xef, and the check would pass for any file.
    EXPECT_NE ((unsigned char) bytes[0], 0xef);
    for (int i = 0; i < text.length(); ++i)
    {
        if (text[i] == '\n')
        {
            // The index test comes first so that a line feed at position 0 doesn't read before the
            // text. An ASSERT ends the test at the first bare line feed instead of reporting one
            // failure per line.
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    auto read = ActionFile::readRivEza (written);
    ASSERT_NE (read, nullptr);
    // With false as the second argument, the order of attributes must match too, so saving and
    // reading may not rearrange them.
    EXPECT_TRUE (read->isEquivalentTo (host.songItem.get(), false));
}

// The dialog confirms the name the user chose, here Song.txt, but the file written is Song.riveza.
// That second name was never confirmed, so an existing file of that name needs its own question
// before it is replaced.
TEST_F (FileActions, AdjustedNameOfAnotherExistingFileIsAskedFor)
{
    host.songItem = songItem ("Blues.wav");
    const auto existing = folder / "Song.riveza";
    existing.replaceWithText ("keep me");
    host.saveChoice = folder / "Song.txt";

    // Refusing must make the save return false and leave the old content untouched.
    host.overwriteAnswer = false;
    EXPECT_FALSE (ActionFile().saveAsJam());
    EXPECT_TRUE (contains (host.take(), "confirmOverwrite Song.riveza"));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");

    host.overwriteAnswer = true;
    EXPECT_TRUE (ActionFile().saveAsJam());
    EXPECT_NE (existing.loadFileAsString(), "keep me");

    // The name as confirmed in the dialog is not asked again.
    host.saveChoice = existing;
    // Drops the log of the accepted save above, which holds a confirmOverwrite entry. Left in
    // place, that entry would make the last check fail.
    host.take();
    EXPECT_TRUE (ActionFile().saveAsJam());
    EXPECT_FALSE (contains (host.take(), "confirmOverwrite Song.riveza"));
}

// The target is worked out from the item's name and the preferred folder. If that file exists, it
// is overwritten without a dialog; if not, the command falls through to save-as with the same path
// proposed.
TEST_F (FileActions, SaveWritesTheRememberedFileOrAsks)
{
    host.songItem = songItem ("Set.riveza");
    const auto target = folder / "Set.riveza";
    target.replaceWithText ("old");
    // An empty file stands for a cancelled dialog, so a save that succeeds can't have taken its
    // path from there.
    host.saveChoice = juce::File();

    EXPECT_TRUE (ActionFile().saveJam()); // no dialog
    // The fake records the proposed path when a dialog opens, so a path that is still empty proves
    // that none did.
    EXPECT_EQ (host.lastProposed, juce::File());
    EXPECT_TRUE (target.loadFileAsString().contains ("Set.riveza"));

    target.deleteFile();
    EXPECT_FALSE (ActionFile().saveJam()); // asks through save-as, cancelled
    EXPECT_EQ (host.lastProposed, target);
    EXPECT_FALSE (target.exists());
}

// The parent of the chosen path is a plain file, so the write can't succeed whatever rights the
// user running the test has. The command has to return false and raise the alert.
TEST_F (FileActions, FailedWriteIsReportedNotSuccess)
{
    host.songItem = songItem ("Blues.wav");
    const auto notAFolder = folder / "plain";
    notAFolder.replaceWithText ("x");
    host.saveChoice = notAFolder.getChildFile ("Song.riveza");

    EXPECT_FALSE (ActionFile().saveAsJam());
    EXPECT_TRUE (contains (host.take(), "alert AlertDialogWindowTitle_CannotSaveFile"));
}

// The bad files cover four stages of failure: no content, XML that doesn't parse, an Item of the
// wrong Type, and a different root element. The log must hold the alert alone, so neither Stop nor
// ClearSong may run before the file has passed its checks.
TEST_F (FileActions, OpeningReadsAndChecksBeforeTheSongIsTouched)
{
    host.songLoaded = true;
    struct Case { const char* name; const char* content; };
    const Case bad[] {
        { "Empty.riveza", "" },
        { "Broken.riveza", "<Item Type='Music'" },
        { "Program.riveza", "<Item Type='Effect' Name='Lead'/>" },
        { "List.riveza", "<Library Name='Music'/>" },
    };
    for (auto& c : bad)
    {
        const auto file = folder / c.name;
        file.replaceWithText (c.content);
        host.openChoice = file;
        ActionFile().openJam();
        const auto calls = host.take();
        EXPECT_EQ (calls, Calls ({ "alert AlertDialogWindowTitle_CannotOpenRivEza" })) << c.name;
    }

    const auto good = folder / "Blues.riveza";
    const auto audio = folder / "Blues.wav";
    audio.replaceWithText ("x");
    auto item = songItem ("Blues");
    // Points the item at audio that exists, otherwise opening would turn to locating a missing
    // file and the log would differ.
    item->setAttribute ("Path", audio.getFullPathName());
    ASSERT_TRUE (ActionFile::writeXmlDocument (*item, good));
    host.openChoice = good;
    // Empties the list first, so that entry 0 after opening can come from this run alone.
    StoredSettings::getInstance()->recentRivezaFiles.clear();
    ActionFile().openJam();
    // The order matters: the old song's information is saved while it is still loaded, then
    // playback stops, then the song is cleared, and the new item opens last.
    EXPECT_EQ (host.take(), Calls ({ "saveInformation", "Stop", "ClearSong", "openSongItem Blues" }));
    EXPECT_EQ (StoredSettings::getInstance()->recentRivezaFiles.getFile (0), good);
    EXPECT_EQ (StoredSettings::getInstance()->recentFiles.getFile (0), good);
    EXPECT_EQ (Preferences::GetInstance()->GetStringAttribute ("FileInformation", "", "LastOpenedFileName", {}), "Blues");
    EXPECT_EQ (host.lastFolder, folder.get());
}

// Walks through three ways of starting anew: choosing to save, declining to save, and having no
// song at all.
TEST_F (FileActions, NewRivEzaWithASong)
{
    host.songLoaded = true;
    host.songItem = songItem ("Blues.wav");

    // The test sets no saveChoice, so choosing to save leads to a dialog that proposes
    // Blues.riveza but brings no file. Clearing the song at that point would lose work the user
    // wanted to keep.
    host.saveAnswer = FakeActionHost::Answer::save;
    ActionFile().newJam();
    auto calls = host.take();
    EXPECT_FALSE (contains (calls, "ClearSong")); // the song stays loaded
    EXPECT_EQ (host.lastProposed, folder / "Blues.riveza");

    host.saveAnswer = FakeActionHost::Answer::dontSave;
    ActionFile().newJam();
    EXPECT_EQ (host.take(), Calls ({ "alertRequireRivEzaSave", "Stop", "ClearSong" }));

    // Without a song there is nothing to save or clear, so the command asks for a song and shows
    // the welcome view.
    host.songLoaded = false;
    ActionFile().newJam();
    EXPECT_EQ (host.take(), Calls ({ "alertRequireSongSelect", "setWelcomeShown 1 1" }));
}

// Exports a program, imports the written file again, then offers it to the other importer. The
// chosen extension gives way to that of the program kind, so "Lead.xml" is written as "Lead.rfg",
// and a bare "Vocals" becomes "Vocals.psr".
TEST_F (FileActions, ProgramsExportAndImportBack)
{
    struct Case { bool effect; const char* type; const char* chosen; const char* written; };
    const Case cases[] {
        { true, "Effect", "Lead.xml", "Lead.rfg" },
        { false, "PSR", "Vocals", "Vocals.psr" },
    };
    for (auto& c : cases)
    {
        host.program = std::make_unique<juce::XmlElement> ("Item");
        host.program->setAttribute ("Type", c.type);
        // Takes the name from the expected file, "Lead.rfg" giving "Lead", so that the import log
        // below can be predicted from the same row.
        host.program->setAttribute ("Name", juce::String (c.written).upToFirstOccurrenceOf (".", false, false));
        host.saveChoice = folder / c.chosen;

        ActionFile action;
        EXPECT_TRUE (c.effect ? action.exportEffectProgram() : action.exportPSRProgram()) << c.written;
        const auto written = folder / c.written;
        ASSERT_TRUE (written.existsAsFile()) << c.written;

        host.openChoice = written;
        c.effect ? ActionFile().importEffectProgram() : ActionFile().importPSRProgram();
        EXPECT_EQ (host.lastFolder, folder.get()); // remembered by the export
        EXPECT_EQ (host.take(), Calls ({ std::string ("addProgram ") + (c.effect ? "effect " : "psr ")
                                         + host.program->getStringAttribute ("Name").toStdString() }));

        // The other kind of program is refused with the alert.
        c.effect ? ActionFile().importPSRProgram() : ActionFile().importEffectProgram();
        EXPECT_EQ (host.take(), Calls ({ "alertItemNotCompatible" }));
    }

    // A file that is no XML at all holds no program: said so, nothing added.
    const auto damaged = folder / "Damaged.rfg";
    damaged.replaceWithText ("<Item Type=\"Effect_300\"");
    host.openChoice = damaged;
    ActionFile().importEffectProgram();
    EXPECT_EQ (host.take(), Calls ({ "alertItemNotCompatible" }));

    // No current program: no dialog, no file.
    host.program.reset();
    // A usable choice is set here so that the absent file is due to the missing program and not to
    // a cancelled dialog.
    host.saveChoice = folder / "None.rfg";
    EXPECT_FALSE (ActionFile().exportEffectProgram());
    EXPECT_FALSE ((folder / "None.rfg").exists());
}

// The bank holds a single "x", which shows that its content is left to the importer. The missing
// file never gets that far: two commands run, yet the log has one entry.
TEST_F (FileActions, HardwareProgramFilesGoToTheImporter)
{
    const auto bank = folder / "Bank.dwlp";
    bank.replaceWithText ("x");
    host.openChoice = bank;
    ActionFile().importDravoLEProgram();
    host.openChoice = folder / "Missing.dwlp";
    ActionFile().importDravoLEProgram();
    EXPECT_EQ (host.take(), Calls ({ "importDravoProgram Bank.dwlp" }));

    // A file the importer takes nothing from is said so.
    host.importSucceeds = false;
    // Failure adds an alert after the import call, so the importer is still tried first.
    host.openChoice = bank;
    ActionFile().importDravoLEProgram();
    EXPECT_EQ (host.take(), Calls ({ "importDravoProgram Bank.dwlp", "alert AlertDialogWindowTitle_CannotImportProgram" }));
}

TEST_F (FileActions, RecordingExportIsAByteCopyUnderTheRecordingsType)
{
    const auto take = folder / "Take 3.wav";
    juce::MemoryBlock data;
    // Appends the first byte of i on each pass, which on a little-endian machine repeats 0 to 255.
    // The data therefore includes zero bytes and bytes that aren't text, and a copy that went
    // through a string would be damaged.
    for (int i = 0; i < 70000; ++i)
        data.append (&i, 1);
    take.replaceWithData (data.getData(), data.getSize());

    riffolo::test::TempFolder exports;
    // The recording is a .wav, so choosing .mp3 must not relabel it: the copy is named Final.wav
    // and its bytes stay as they are.
    host.saveChoice = exports / "Final.mp3";
    EXPECT_TRUE (ActionFile().exportAsFile (take));
    EXPECT_EQ (host.lastDialogTitle, "Export Your Recording");
    const auto written = exports / "Final.wav";
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_FALSE ((exports / "Final.mp3").exists());
    juce::MemoryBlock copy;
    written.loadFileAsData (copy);
    EXPECT_EQ (copy, data);

    // The next export starts in the folder of the last one.
    host.saveChoice = juce::File();
    ActionFile().exportAsFile (take);
    EXPECT_EQ (host.lastProposed, exports / "Take 3.wav");
}

// Proposed names are reduced to a single file name inside the preferred folder. For "../../Up.mp3"
// the separators become underscores and the leading dots go, giving "_.._Up.mp3". A document then
// swaps the audio extension for .riveza, while a program keeps the name as it is.
TEST_F (FileActions, NamesFromOutsideTextStayInTheirFolder)
{
    // A leading "~" would name a home folder, a separator another folder.
    struct Case { const char* name; const char* document; const char* program; };
    const Case cases[] {
        { "~x.wav", "x.riveza", "x.wav" },
        { "~nobody", "nobody.riveza", "nobody" },
        { "../../Up.mp3", "_.._Up.riveza", "_.._Up.mp3" },
        { "a/b", "a_b.riveza", "a_b" },
    };
    for (const auto& c : cases)
    {
        host.songLoaded = true;
        host.songItem = songItem (c.name);
        host.saveChoice = juce::File();
        EXPECT_FALSE (ActionFile().saveAsJam()) << c.name;
        EXPECT_EQ (host.lastProposed, folder / c.document) << c.name;

        // Save proposes the same document when it is not there yet.
        host.lastProposed = juce::File();
        EXPECT_FALSE (ActionFile().saveJam()) << c.name;
        // The proposal was emptied before this second command, so the path left by save-as can't
        // make the check pass.
        EXPECT_EQ (host.lastProposed, folder / c.document) << c.name;

        Preferences::GetInstance()->SetAttribute ("Path", "Settings", "GuitarProgram", folder.get().getFullPathName());
        host.program = std::make_unique<juce::XmlElement> ("Item");
        // The program element has no Name attribute, so the proposed file name must come from this
        // value.
        host.programName = c.name;
        EXPECT_FALSE (ActionFile().exportEffectProgram()) << c.name;
        EXPECT_EQ (host.lastProposed, folder / c.program) << c.name;
    }

    // A take whose own name begins with "~" is proposed inside the recordings folder too.
    const auto take = folder / "~Take.wav";
    take.replaceWithText ("x");
    Preferences::GetInstance()->SetAttribute ("Path", "Settings", "MyRecording", folder.get().getFullPathName());
    EXPECT_FALSE (ActionFile().exportAsFile (take));
    EXPECT_EQ (host.lastProposed, folder / "Take.wav");
}

// A new file normally gets 0666 less the bits in the mask: 0022 gives 0644, and 0077 gives 0600. A
// copy that kept a fixed mode or the mode of the source would fail at least two of the three rows.
TEST_F (FileActions, AnExportedRecordingFollowsTheUmask)
{
    const auto take = folder / "Take.wav";
    take.replaceWithText ("RIFF");
    riffolo::test::TempFolder exports;
    for (const auto& [mask, mode] : { std::pair<mode_t, unsigned> { 0002, 0664u }, { 0022, 0644u }, { 0077, 0600u } })
    {
        // The mask goes into the name as a decimal number, so 0022 gives "Final18.wav". Each round
        // thus creates a new file and doesn't inherit the mode of an earlier one.
        host.saveChoice = exports / ("Final" + juce::String ((int) mask) + ".wav");
        // The mask belongs to the whole process, so it is put back straight after the export,
        // before any check can leave the test early.
        const auto previous = ::umask (mask);
        EXPECT_TRUE (ActionFile().exportAsFile (take));
        ::umask (previous);
        struct stat info {};
        ASSERT_EQ (::stat (host.saveChoice.getFullPathName().toRawUTF8(), &info), 0);
        // Keeps the permission bits and drops the file type, which st_mode also carries.
        EXPECT_EQ (info.st_mode & 0777, mode) << std::oct << mask;
        EXPECT_EQ (host.saveChoice.loadFileAsString(), "RIFF");
    }
}

// The start folder falls back in steps: the remembered one, then Music, then home. The runs go
// through this from the far end, adding one folder at a time, and lastFolder must move to the
// better choice each time.
TEST_F (FileActions, TheAudioFileDialogStartsInAFolderThatIsThere)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto music = home.getChildFile ("Music");
    const auto remembered = folder / "Songs";
    Preferences::GetInstance()->SetAttribute ("Path", "Settings", "AddToLibrary", remembered.getFullPathName());
    host.openChoice = juce::File();

    // The remembered folder once it is gone, then the music folder once that is gone too.
    music.deleteRecursively();
    ActionFile().importAudioFile();
    EXPECT_EQ (host.lastFolder, home);

    ASSERT_TRUE (music.createDirectory());
    ActionFile().importAudioFile();
    EXPECT_EQ (host.lastFolder, music);

    ASSERT_TRUE (remembered.createDirectory());
    ActionFile().importAudioFile();
    EXPECT_EQ (host.lastFolder, remembered);
}

TEST_F (FileActions, AudioFilesOpenThroughTheSwitch)
{
    const auto song = folder / "Song.wav";
    song.replaceWithText ("x");
    host.openChoice = song;
    // With the welcome view showing, a successful import also has to close it, hence the second
    // log entry.
    host.welcomeShown = true;
    ActionFile().importAudioFile();
    EXPECT_EQ (host.take(), Calls ({ "importSong Song.wav", "setWelcomeShown 0 1" }));
    EXPECT_EQ (StoredSettings::getInstance()->recentAudioFiles.getFile (0), song);

    // The import is still attempted and logged, but its failure must keep the file out of the
    // recent list, which was emptied so that zero entries proves it.
    host.switchSucceeds = false;
    StoredSettings::getInstance()->recentAudioFiles.clear();
    ActionFile().openRecentAudioFile (song);
    EXPECT_EQ (host.take(), Calls ({ "hideAllTemporaryViews", "importSong Song.wav" }));
    EXPECT_EQ (StoredSettings::getInstance()->recentAudioFiles.getNumFiles(), 0);
}

TEST_F (FileActions, AMissingAudioFileIsLookedFor)
{
    const auto rivEza = folder / "Moved.riveza";
    ASSERT_TRUE (ActionFile::writeXmlDocument (*songItem ("Moved"), rivEza)); // its file is not there

    // Declined: nothing is loaded.
    host.locateAnswer = false;
    ActionFile().openRecentJam (rivEza);
    // The old song is already stopped and cleared when the question comes, so declining leaves no
    // song loaded.
    EXPECT_EQ (host.take(), Calls ({ "hideAllTemporaryViews", "Stop", "ClearSong", "alertAudioFileSelect" }));

    // Located: the item names the chosen file.
    const auto found = folder / "Found Again.mp3";
    // The item takes its name from the located file without the extension, so "Found Again.mp3"
    // opens as "Found Again" and not as "Moved".
    found.replaceWithText ("x");
    host.locateAnswer = true;
    host.openChoice = found;
    ActionFile().openRecentJam (rivEza);
    EXPECT_EQ (host.take(), Calls ({ "hideAllTemporaryViews", "Stop", "ClearSong", "alertAudioFileSelect",
                                     "openSongItem Found Again" }));
    EXPECT_EQ (host.lastDialogTitle, "Please select the audio file you want to play...");

    // A choice that does not exist loads nothing either.
    host.openChoice = folder / "Gone.mp3";
    ActionFile().openRecentJam (rivEza);
    EXPECT_FALSE (contains (host.take(), "openSongItem Gone"));
}

// Each row gives the state before the switch, the user's answer, the exact calls and the returned
// value. The answer counts only where the log shows the takeover question: one row without program
// changes has cancel as its answer and still imports.
TEST_F (FileActions, SwitchingTheSongKeepsOrClearsItsProgramChanges)
{
    using Takeover = FakeActionHost::Takeover;
    const auto file = folder / "New.wav";
    struct Case
    {
        bool songLoaded, inLibrary, autoChange;
        Takeover answer;
        Calls expected;
        bool result;
        // Has a default and stands last, so rows about a different file can leave it out.
        bool sameFile = false;
    };
    const Case cases[] {
        { false, true, false, Takeover::cancel, { "importSong New.wav" }, true },
        // The open song's own file again: it stays, program changes and all, and nothing is asked.
        { true, true, true, Takeover::clear, { "Stop", "saveInformation" }, true, true },
        { true, true, false, Takeover::clear, { "Stop", "saveInformation" }, true, true },
        { true, true, false, Takeover::cancel, { "Stop", "saveInformation", "importSong New.wav" }, true },
        { true, true, true, Takeover::keep, { "Stop", "saveInformation", "alertAutoChangeTakeover", "retargetCurrentSong New.wav" }, true },
        { true, true, true, Takeover::clear, { "Stop", "saveInformation", "alertAutoChangeTakeover", "importSong New.wav" }, true },
        { true, true, true, Takeover::cancel, { "Stop", "saveInformation", "alertAutoChangeTakeover" }, false },
        // The current song's item was removed from the library: nothing changes.
        { true, false, true, Takeover::keep, { "Stop", "saveInformation" }, false },
    };
    for (auto& c : cases)
    {
        host.songLoaded = c.songLoaded;
        host.songInLibrary = c.inLibrary;
        host.autoChangeAssigned = c.autoChange;
        host.takeoverAnswer = c.answer;
        host.songItem.reset();
        if (c.songLoaded)
        {
            host.songItem = std::make_unique<juce::XmlElement> ("Item");
            // The path is what marks the new file as the one already open, so this row setting
            // decides between New.wav and Old.wav.
            host.songItem->setAttribute ("Path", (c.sameFile ? file : folder / "Old.wav").getFullPathName());
        }
        EXPECT_EQ (ActionFile().switchAudioFile (file), c.result);
        EXPECT_EQ (host.take(), c.expected) << (int) c.answer << " " << c.songLoaded << c.inLibrary << c.autoChange;
    }
}

// Each file dialog says what it is for; the user may have opened it from a shortcut.
TEST_F (FileActions, EveryFileDialogIsTitledWithItsAction)
{
    host.songLoaded = true;
    host.songItem = songItem ("Blues.wav");
    host.program = std::make_unique<juce::XmlElement> ("Item");
    // A std::function is needed because the recording row captures the fixture, which a plain
    // function pointer can't do.
    struct Case { const char* title; std::function<void (ActionFile&)> run; };
    const Case cases[] {
        { "Open Riv Eza", [] (ActionFile& a) { a.openJam(); } },
        { "Save Riv Eza As", [] (ActionFile& a) { a.saveAsJam(); } },
        { "Open Audio File", [] (ActionFile& a) { a.importAudioFile(); } },
        { "Import Effect Program", [] (ActionFile& a) { a.importEffectProgram(); } },
        { "Import PSR Program", [] (ActionFile& a) { a.importPSRProgram(); } },
        { "Export Effect Program", [] (ActionFile& a) { a.exportEffectProgram(); } },
        { "Export PSR Program", [] (ActionFile& a) { a.exportPSRProgram(); } },
        { "Import Dravo LE Program", [] (ActionFile& a) { a.importDravoLEProgram(); } },
        { "Export Your Recording", [this] (ActionFile& a) { a.exportAsFile (folder / "Take.wav"); } },
    };
    for (const auto& c : cases)
    {
        // Overwrites the title of the previous row, so an action that opens no dialog fails here
        // and can't pass on an old title.
        host.lastDialogTitle = "(no dialog)";
        ActionFile action;
        c.run (action);
        EXPECT_EQ (host.lastDialogTitle, c.title);
    }
}
