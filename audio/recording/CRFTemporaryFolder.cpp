#include "audio/recording/CRFTemporaryFolder.h"

#include "base/CHVLPath.h"

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex g_lock;
juce::File g_root;
juce::File g_folder, g_folderRoot;
juce::File g_captures, g_capturesRoot;

// Ours only when it is a real folder (not a link) owned by us; then nobody else may enter it.
bool IsOurs (const juce::File& folder)
{
    struct stat info {};
    if (lstat (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    if (! S_ISDIR (info.st_mode) || info.st_uid != getuid())
        return false;
    return (info.st_mode & 0777) == 0700 || chmod (folder.getFullPathName().toRawUTF8(), 0700) == 0;
}

// root/name, or a fresh root/prefix-XXXXXX when that name is taken by someone else.
juce::File Make (const juce::File& root, const juce::String& name, const juce::String& prefix)
{
    const juce::File named = root.getChildFile (name);
    mkdir (named.getFullPathName().toRawUTF8(), 0700);
    if (IsOurs (named))
        return named;

    std::string pattern = root.getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (pattern.data()) != nullptr)
        return juce::File (pattern);
    return {};
}

// The folder a root holds under the name, made once and again whenever it went or the root changed.
juce::File Keep (juce::File& kept, juce::File& keptRoot, const juce::File& root, const juce::String& name,
                 const juce::String& prefix)
{
    if (kept == juce::File() || keptRoot != root || ! IsOurs (kept))
    {
        kept = Make (root, name, prefix);
        keptRoot = root;
    }
    return kept;
}
} // namespace

juce::File CRFTemporaryFolder::Get()
{
    const std::lock_guard<std::mutex> hold (g_lock);
    const juce::File root = g_root != juce::File() ? g_root : juce::File::getSpecialLocation (juce::File::tempDirectory);
    return Keep (g_folder, g_folderRoot, root, "riffolo-" + juce::String (static_cast<int> (getuid())), "riffolo");
}

juce::File CRFTemporaryFolder::GetCaptures()
{
    const std::lock_guard<std::mutex> hold (g_lock);
    // The profile is the data folder: another HOME or XDG_DATA_HOME is another profile.
    const juce::File root = g_root != juce::File() ? g_root
                                                   : juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
    return Keep (g_captures, g_capturesRoot, root, "Captures", "Captures");
}

void CRFTemporaryFolder::Empty()
{
    const juce::File folder = Get();
    if (folder == juce::File())
        return;
    // Links are removed, never followed.
    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
    {
        if (entry.isDirectory() && ! entry.isSymbolicLink())
            entry.deleteRecursively (false);
        else
            entry.deleteFile();
    }
}

juce::Array<juce::File> CRFTemporaryFolder::TakeLeftoverCaptures (juce::Time now)
{
    juce::Array<juce::File> captures;
    const juce::File folder = GetCaptures();
    if (folder == juce::File())
        return captures;

    // A hidden mark beside each capture says it was named once.
    const auto markOf = [&folder] (const juce::File& capture) { return folder.getChildFile ("." + capture.getFileName() + ".named"); };
    for (const auto& capture : folder.findChildFiles (juce::File::findFiles, false, "take*.pcm"))
    {
        if (capture.isSymbolicLink())
            continue;
        const auto mark = markOf (capture);
        if (mark.existsAsFile() && now - capture.getLastModificationTime() > juce::RelativeTime::days (kKeptCaptureDays))
        {
            capture.deleteFile();
            mark.deleteFile();
            continue;
        }
        if (! mark.existsAsFile())
            mark.create();
        captures.add (capture);
    }
    // Marks of captures that are gone.
    for (const auto& mark : folder.findChildFiles (juce::File::findFiles, false, ".take*.pcm.named"))
        if (! folder.getChildFile (mark.getFileName().substring (1).dropLastCharacters (6)).existsAsFile())
            mark.deleteFile();

    captures.sort();
    return captures;
}

void CRFTemporaryFolder::SetRootForTests (const juce::File& root)
{
    const std::lock_guard<std::mutex> hold (g_lock);
    g_root = root;
    g_folder = juce::File();
    g_captures = juce::File();
}
