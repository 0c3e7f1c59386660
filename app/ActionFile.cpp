/*
 * Carries out the file commands: opening, saving and importing songs, importing and exporting
 * programs, and exporting recordings. A command typically takes a start folder from the
 * preferences, runs a dialog through the host, does the work and remembers the chosen folder under
 * its own key. An empty juce::File stands for a cancelled dialog or a refused overwrite, and ends
 * the command without changes. Documents are read and checked before the current song is touched,
 * and both song-opening routes stop playback before they replace a loaded song.
 */
#include "app/ActionFile.h"

#include "app/ActionHost.h"
#include "app/CRFUtilities.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "app/StoredSettings.h"
#include "base/CHVLFileName.h"
#include "base/CHVLPath.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"
#include "convert/CRFDataCompatibleChecker.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"

#include <cstring>

namespace Riffolo
{
const char* const ActionFile::importableAudioFileExtentions = "*.aif;*.aiff;*.wav;*.wave;*.mp3;*.m4a";
const char* const ActionFile::exportableAudioFileExtentions = "*.aif;*.aiff;*.wav;*.wave;*.m4a;*.mp3";
const char* const ActionFile::effectProgramPatterns = "*.rfg;*.xml";
const char* const ActionFile::psrProgramPatterns = "*.psr;*.xml";
const char* const ActionFile::dravoProgramPatterns = "*.dwlp";

namespace
{
// The menu bar stays disabled while a file dialog is open.
class MenuBarDisabled
{
public:
    // Must be a named local in the function that runs the dialog: an unnamed temporary would be
    // destroyed at once and enable the menu bar before the dialog opens.
    explicit MenuBarDisabled (CommandManager* manager) : m_pManager (manager)
    {
        if (m_pManager != nullptr)
            m_pManager->enableMenuBar (false);
    }
    ~MenuBarDisabled()
    {
        if (m_pManager != nullptr)
            m_pManager->enableMenuBar (true);
    }

private:
    // Not owned, and may be null; the menu bar is then left alone.
    CommandManager* m_pManager;
};

juce::File homeFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::String displayName (const juce::XmlElement& item)
{
    return CRFLibUtilities::GetLocalizedName (&item, "LocalizedKey", "Name");
}

// The song's document in folder: a plain child, whatever the song is called.
juce::File rivEzaFileIn (const juce::File& folder, const juce::String& songName)
{
    const auto name = ActionFile::proposedRivEzaFileName (songName);
    const auto* extension = ActionFile::FileExtRivEza;
    // The extension that proposedRivEzaFileName added is taken off again, because ChildOf receives
    // it as a separate argument.
    return CHVLFileName::ChildOf (folder, name.dropLastCharacters ((int) std::strlen (extension)), extension);
}

// A byte copy through a temporary file renamed over target; the copy is the user's music, so it
// takes the user's umask rather than owner-only bits.
bool copyAsUserFile (const juce::File& source, const juce::File& target)
{
    juce::FileInputStream in (source);
    CHVLSafeFile out (target, 0666);
    if (! in.openedOk() || ! out.IsOpen())
        return false;
    juce::HeapBlock<char> buffer (1 << 16);
    // Copies in blocks of 65536 bytes, so a long recording is never held in memory whole.
    for (int read; (read = in.read (buffer, 1 << 16)) > 0;)
        if (! out.Write (buffer, (size_t) read))
            return false;
    // The loop also ends when a read fails, so only an exhausted input is committed; otherwise a
    // partial copy would replace the target.
    return in.isExhausted() && out.Commit();
}
} // namespace

juce::String ActionFile::removeAudioFileExtension (const juce::String& name)
{
    // The longer form stands before the shorter one: with .aif first, "song.aiff" would become
    // "songf". Only all-lower and all-upper spellings are listed, so ".Mp3" stays.
    static const char* const extensions[] { ".aiff", ".aif", ".wave", ".wav", ".mp3", ".m4a", ".wma",
                                            ".AIFF", ".AIF", ".WAVE", ".WAV", ".MP3", ".M4A", ".WMA" };
    auto result = name.trimEnd();
    for (auto* extension : extensions)
        result = result.replace (extension, "");
    return result;
}

juce::String ActionFile::proposedRivEzaFileName (const juce::String& songName)
{
    auto name = removeAudioFileExtension (songName);
    // Cuts a song extension already in the name, in whatever case the name has it, so it is not
    // added twice.
    if (const int at = name.toLowerCase().lastIndexOf (FileExtRivEza); at >= 0)
        name = name.substring (0, at);
    return name + FileExtRivEza;
}

// Writes with owner-only access, unlike copyAsUserFile, which is meant for exported audio.
bool ActionFile::writeXmlDocument (const juce::XmlElement& element, const juce::File& file)
{
    auto format = juce::XmlElement::TextFormat();
    format.newLineChars = "\r\n";
    // Kept in a local because toRawUTF8 points into this string, which must outlive the write.
    const auto text = element.toString (format);
    const auto utf8 = text.toRawUTF8();
    // The length is counted in bytes, not characters: an accented letter can take two bytes in
    // UTF-8.
    return CHVLSafeFile::WriteOwnerOnly (file, utf8, std::strlen (utf8));
}

// Checks only the root's tag and type; whether the audio file it names exists is settled later in
// selectAudioFile. Null covers both an unreadable file and one of another kind.
std::unique_ptr<juce::XmlElement> ActionFile::readRivEza (const juce::File& file)
{
    auto root = CHVLXml::ParseFile (file);
    if (root == nullptr || ! root->hasTagName ("Item")
        || root->getStringAttribute ("Type") != CRFLibUtilities::kTypeMusic)
        return nullptr;
    return root;
}

// Gives the folder last remembered under key, which may have been removed since then.
juce::File ActionFile::getInitialPath (const juce::String& key, const juce::File& defaultFolder) const
{
    const auto path = m_pPreferences != nullptr
                          ? m_pPreferences->GetStringAttribute ("Path", "Settings", key, defaultFolder.getFullPathName())
                          : defaultFolder.getFullPathName();
    // An empty or relative entry falls back to the default, since juce::File expects an absolute
    // path.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : defaultFolder;
}

// Takes the chosen file but stores its parent folder, which is what getInitialPath hands to the
// next dialog.
void ActionFile::memoryPath (const juce::String& key, const juce::File& file)
{
    if (m_pPreferences != nullptr)
        m_pPreferences->SetAttribute ("Path", "Settings", key, file.getParentDirectory().getFullPathName());
}

juce::File ActionFile::chooseOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns)
{
    const MenuBarDisabled disabled (m_pCommandManager);
    return m_pHost.chooseFileToOpen (title, folder, patterns);
}

juce::File ActionFile::chooseSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns)
{
    const MenuBarDisabled disabled (m_pCommandManager);
    return m_pHost.chooseFileToSave (title, proposed, patterns);
}

// Given "lead.xml" and ".rfg" the result is "lead.rfg", and the user is asked only if that file
// exists. An empty result means the overwrite was refused, and callers must stop there.
juce::File ActionFile::withExtension (const juce::File& chosen, const juce::String& extension)
{
    // The dialog confirmed an overwrite of the name as typed; a different existing file is asked for.
    const auto adjusted = chosen.withFileExtension (extension);
    if (adjusted != chosen && adjusted.exists() && ! m_pHost.confirmOverwrite (adjusted))
        return {};
    return adjusted;
}

// Shows the alert itself, so callers only pass the result on.
bool ActionFile::writeRivEza (const juce::XmlElement& item, const juce::File& file)
{
    if (writeXmlDocument (item, file))
        return true;
    m_pHost.alert ("AlertDialogWindowTitle_CannotSaveFile", "AlertDialogWindowMessage_CannotSaveFile",
                   file.getFullPathName());
    return false;
}

// The file goes into the list of its own kind and into the combined one.
void ActionFile::addToRecentLists (const juce::File& file, bool rivEza)
{
    auto* settings = StoredSettings::getInstance();
    (rivEza ? settings->recentRivezaFiles : settings->recentAudioFiles).addFile (file);
    settings->recentFiles.addFile (file);
    settings->flush();
}

// With a song loaded, only the dontSave answer clears it; save keeps it loaded and other answers
// change nothing. The song selection prompt further down is reached only when no song is loaded.
void ActionFile::newJam()
{
    if (! m_pHost.isSongEmpty (false))
    {
        switch (m_pHost.alertRequireRivEzaSave())
        {
            case ActionHost::Answer::dontSave:
                m_pHost.Stop();
                m_pHost.ClearSong();
                break;
            case ActionHost::Answer::save:
                saveAsJam();
                break;
            default:
                break;
        }
        return;
    }

    if (m_pHost.alertRequireSongSelect())
        m_pHost.setWelcomeToRiffoloShown (true, true);
}

// False covers no song information, a cancelled dialog, a refused overwrite and a failed write
// alike.
bool ActionFile::saveAsJam()
{
    const auto item = m_pHost.saveInformation();
    if (item == nullptr)
        return false;

    const auto folder = getInitialPath ("RivEza", homeFolder());
    const auto chosen = chooseSave ("Save Riv Eza As", rivEzaFileIn (folder, displayName (*item)), FileExtRivEzaWithAst);
    if (chosen == juce::File())
        return false;

    const auto file = withExtension (chosen, FileExtRivEza);
    if (file == juce::File())
        return false;

    const bool written = writeRivEza (*item, file);
    // Remembered even when the write failed, as the folder was the user's choice.
    memoryPath ("RivEza", file);
    return written;
}

// Saves without a dialog only when the remembered folder already holds a document under the name
// proposed for this song, which is then overwritten. Otherwise it goes on as saveAsJam.
bool ActionFile::saveJam()
{
    const auto item = m_pHost.saveInformation();
    if (item == nullptr)
        return false;

    const auto file = rivEzaFileIn (getInitialPath ("RivEza", homeFolder()), displayName (*item));
    if (file.existsAsFile())
        return writeRivEza (*item, file);
    return saveAsJam();
}

// rememberFolder is true for a file picked in the dialog and false for one from the recent list,
// so reopening a recent file does not move the dialog's start folder.
bool ActionFile::loadRivEza (const juce::File& file, bool rememberFolder)
{
    // The file is read and checked before the current song is touched: a bad file changes nothing.
    const auto item = readRivEza (file);
    if (item == nullptr)
    {
        m_pHost.alert ("AlertDialogWindowTitle_CannotOpenRivEza", "AlertDialogWindowMessage_CannotOpenRivEza",
                       file.getFullPathName());
        return false;
    }

    // Called for its effect, with the returned element dropped. It has to come before ClearSong,
    // while there is still a song to save.
    if (! m_pHost.isSongEmpty (false))
        m_pHost.saveInformation();
    m_pHost.Stop();
    m_pHost.ClearSong();

    // The order matters: selectAudioFile may put a new path into the item, and openSongItem must
    // see it. If the user cancels here, the previous song is already cleared.
    const bool opened = selectAudioFile (*item) && m_pHost.openSongItem (*item);
    if (opened)
    {
        addToRecentLists (file, true);
        if (m_pPreferences != nullptr)
            m_pPreferences->SetAttribute ("FileInformation", "", "LastOpenedFileName", file.getFileNameWithoutExtension());
        if (rememberFolder)
            memoryPath ("RivEza", file);
    }
    // Also needed after a failed opening, because the old song is gone by then.
    menuItemsChanged();
    return opened;
}

// Makes sure that the item names an existing audio file, asking the user for one if it does not.
// The new path and name go into the item in memory, not into the document on disk.
bool ActionFile::selectAudioFile (juce::XmlElement& item)
{
    const auto path = item.getStringAttribute ("Path");
    // The absolute test comes first, so an empty or relative path is never made into a juce::File.
    if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        return true;
    if (! m_pHost.alertAudioFileSelect())
        return false;

    const auto chosen = chooseOpen ("Please select the audio file you want to play...", homeFolder(),
                                    importableAudioFileExtentions);
    if (! chosen.existsAsFile())
        return false;

    item.setAttribute ("Path", chosen.getFullPathName());
    item.setAttribute ("Name", chosen.getFileNameWithoutExtension());
    return true;
}

void ActionFile::openJam()
{
    const auto chosen = chooseOpen ("Open Riv Eza", getInitialPath ("RivEza", homeFolder()), FileExtRivEzaWithAst);
    if (chosen != juce::File())
        loadRivEza (chosen, true);
}

bool ActionFile::openRecentJam (const juce::File& file)
{
    m_pHost.hideAllTemporaryViews();
    return loadRivEza (file, false);
}

void ActionFile::importAudioFile()
{
    // The dialog starts in a folder that is there: the remembered one, else the music folder, else home.
    auto start = getInitialPath ("AddToLibrary", {});
    if (! start.isDirectory())
        start = juce::File (CHVLPath::GetUserMusicFolder());
    if (! start.isDirectory())
        start = homeFolder();
    const auto chosen = chooseOpen ("Open Audio File", start, importableAudioFileExtentions);
    if (chosen == juce::File())
        return;

    const bool switched = switchAudioFile (chosen);
    // The folder and the recent list follow the choice in the dialog, even if the switch did not
    // go through.
    memoryPath ("AddToLibrary", chosen);
    addToRecentLists (chosen, false);
    menuItemsChanged();

    // The welcome view is closed only after a successful switch, so a cancelled takeover leaves it
    // showing.
    if (switched && m_pHost.isWelcomeToRiffoloShown())
        m_pHost.setWelcomeToRiffoloShown (false, true);
}

// Returns true when file is the song in use afterwards, including when it already was. An empty
// player imports at once; otherwise the current song is stopped and saved first, and the user is
// asked only if automatic changes are assigned to it.
bool ActionFile::switchAudioFile (const juce::File& file)
{
    if (m_pHost.isSongEmpty (false))
        return m_pHost.importSong (file);

    m_pHost.Stop();
    const auto current = m_pHost.saveInformation();
    if (! m_pHost.isCurrentSongInLibrary())
        return false;

    // The same file opened again is the song already open, program changes and all.
    if (current != nullptr && juce::File (current->getStringAttribute ("Path")) == file)
        return true;
    // With no automatic changes assigned there is nothing to carry over, so no question is asked.
    if (! m_pHost.isAutoChangeAssigned())
        return m_pHost.importSong (file);

    // keep points the current song at the new file, and clear imports the file as a song. Another
    // answer returns false, with playback already stopped.
    switch (m_pHost.alertAutoChangeTakeover())
    {
        case ActionHost::Takeover::keep: return m_pHost.retargetCurrentSong (file);
        case ActionHost::Takeover::clear: return m_pHost.importSong (file);
        default: return false;
    }
}

// Only a successful switch is added to the recent lists here, and the import dialog's folder is
// not changed.
bool ActionFile::openRecentAudioFile (const juce::File& file)
{
    m_pHost.hideAllTemporaryViews();
    if (! switchAudioFile (file))
        return false;
    addToRecentLists (file, false);
    menuItemsChanged();
    return true;
}

void ActionFile::importAudioCD() { m_pHost.setRippingShown (true, false); }
void ActionFile::importiTunes() { m_pHost.importiTunes(); }
void ActionFile::convertToRivEza() { m_pHost.convertLibraryToRivEza(); }

// Effect and PSR programs share this path and differ in title, patterns, folder key and accepted
// types. A chosen file that does not exist raises no alert; only its folder is remembered.
void ActionFile::importProgram (bool effect)
{
    const auto key = effect ? "GuitarProgram" : "PSRProgram";
    const auto chosen = chooseOpen (effect ? "Import Effect Program" : "Import PSR Program", getInitialPath (key, homeFolder()),
                                    effect ? effectProgramPatterns : psrProgramPatterns);
    if (chosen == juce::File())
        return;

    if (chosen.existsAsFile())
    {
        // A file that does not read as XML holds no program either.
        auto root = CHVLXml::ParseFile (chosen);
        // Runs before the type test and is given the mutable root, so the test sees the item after
        // any conversion.
        if (root != nullptr)
            CRFDataCompatibleChecker::ConvertItemIfNeeded (root.get());
        const auto& types = effect ? CRFItemData::getAllEffectTypes() : CRFItemData::getAllPSRTypes();
        const bool rightKind = root != nullptr && root->hasTagName ("Item") && types.contains (root->getStringAttribute ("Type"));
        // rightKind is false for a null root, so the short-circuit keeps *root from being reached
        // without a document.
        if (! rightKind || ! m_pHost.addProgram (*root, effect))
            m_pHost.alertItemNotCompatible();
    }
    memoryPath (key, chosen);
}

void ActionFile::importEffectProgram() { importProgram (true); }
void ActionFile::importPSRProgram() { importProgram (false); }

// The program is fetched before the dialog opens, so without one the user is not asked for a name.
bool ActionFile::exportProgram (bool effect)
{
    const auto program = m_pHost.getCurrentProgram (effect);
    if (program == nullptr)
        return false;

    const auto key = effect ? "GuitarProgram" : "PSRProgram";
    const auto proposed = CHVLFileName::ChildOf (getInitialPath (key, homeFolder()), m_pHost.getCurrentProgramName (effect));
    const auto chosen = chooseSave (effect ? "Export Effect Program" : "Export PSR Program", proposed,
                                    effect ? effectProgramPatterns : psrProgramPatterns);
    if (chosen == juce::File())
        return false;

    // The dialog also lists *.xml, but the file always gets the program's own extension:
    // "lead.xml" is written as "lead.rfg" for an effect.
    const auto file = withExtension (chosen, effect ? ".rfg" : ".psr");
    if (file == juce::File())
        return false;

    const bool written = writeXmlDocument (*program, file);
    if (! written)
        m_pHost.alert ("AlertDialogWindowTitle_CannotSaveFile", "AlertDialogWindowMessage_CannotSaveFile",
                       file.getFullPathName());
    memoryPath (key, file);
    return written;
}

bool ActionFile::exportEffectProgram() { return exportProgram (true); }
bool ActionFile::exportPSRProgram() { return exportProgram (false); }

void ActionFile::importDravoLEProgram()
{
    const auto chosen = chooseOpen ("Import Dravo LE Program", getInitialPath ("DravoLEProgram", homeFolder()), dravoProgramPatterns);
    if (chosen == juce::File())
        return;
    // The alert is for a file that exists but is refused; a missing one is passed over silently.
    if (chosen.existsAsFile() && ! m_pHost.importDravoProgram (chosen))
        m_pHost.alert ("AlertDialogWindowTitle_CannotImportProgram", "AlertDialogWindowMessage_CannotImportProgram",
                       chosen.getFullPathName());
    memoryPath ("DravoLEProgram", chosen);
}

// Exports by copying the bytes of the finished recording, without converting the audio.
bool ActionFile::exportAsFile (const juce::File& recording)
{
    const auto folder = getInitialPath ("MyRecording", juce::File (CRFUtilities::GetMyRecordingsFolderPath (true)));
    const auto chosen = chooseSave ("Export Your Recording",
                                    CHVLFileName::ChildOf (folder, recording.getFileNameWithoutExtension(),
                                                           recording.getFileExtension()),
                                    exportableAudioFileExtentions);
    if (chosen == juce::File())
        return false;

    // The recording's own extension is forced because the format stays the same: a .wav take saved
    // as "take.mp3" becomes "take.wav".
    const auto file = withExtension (chosen, recording.getFileExtension());
    if (file == juce::File())
        return false;

    // Copied beside the target and renamed over it: a failed copy leaves any old file whole.
    const bool written = recording.existsAsFile() && file.getParentDirectory().createDirectory()
                         && copyAsUserFile (recording, file);
    // One alert serves a missing recording, a folder that could not be made and a failed copy. The
    // checks stop at the first failure, so no folder is created for a recording that is gone.
    if (! written)
        m_pHost.alert ("AlertDialogWindowTitle_CannotSaveFile", "AlertDialogWindowMessage_CannotSaveFile",
                       file.getFullPathName());
    memoryPath ("MyRecording", file);
    return written;
}

void ActionFile::quit() { m_pHost.quit(); }
} // namespace Riffolo
