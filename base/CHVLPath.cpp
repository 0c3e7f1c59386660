/*
 * Builds per-user folder paths from the environment, with defaults under the home folder, creates
 * folders and finds unused file names. The path methods take a root, append company and product,
 * and on request pass the result to MakeDirectoryRecursively. Nothing is cached, so each call
 * reads the environment again.
 */
#include "base/CHVLPath.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
juce::String environment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}

juce::String homeFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
}

juce::String configFolder()
{
    const auto config = environment ("XDG_CONFIG_HOME");
    // An unset variable reads as empty text, which is not an absolute path, so unset and relative
    // values both take the default.
    return juce::File::isAbsolutePath (config) ? config : homeFolder() + "/.config";
}

// XDG_MUSIC_DIR="$HOME/Music" from user-dirs.dirs, with $HOME expanded; empty when absent.
juce::String musicFolderFromUserDirs()
{
    juce::StringArray lines;
    juce::File (configFolder() + "/user-dirs.dirs").readLines (lines);

    for (const auto& rawLine : lines)
    {
        const auto line = rawLine.trim();

        // Commented-out lines start with "#" and do not match. The first match decides, even if
        // its value turns out not to be absolute.
        if (! line.startsWith ("XDG_MUSIC_DIR="))
            continue;

        auto value = line.fromFirstOccurrenceOf ("=", false, false).trim().unquoted();

        // "$HOME" is five characters, so "$HOME/Music" keeps "/Music" behind the home folder.
        if (value.startsWith ("$HOME"))
            value = homeFolder() + value.substring (5);

        return juce::File::isAbsolutePath (value) ? value : juce::String();
    }

    return {};
}

// lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
// existing and its name is not given out.
bool entryExists (const juce::String& path)
{
    struct stat status {};
    return ::lstat (path.toRawUTF8(), &status) == 0;
}

// An empty component adds no slash either, so the path gets no empty part.
void appendComponent (juce::String& path, const juce::String& component)
{
    if (component.isNotEmpty())
        path << "/" << component;
}
} // namespace

juce::String CHVLPath::GetUserDataFolder()
{
    const auto dataHome = environment ("XDG_DATA_HOME");
    return juce::File::isAbsolutePath (dataHome) ? dataHome : homeFolder() + "/.local/share";
}

juce::String CHVLPath::GetUserMusicFolder()
{
    const auto fromEnvironment = environment ("XDG_MUSIC_DIR");

    if (juce::File::isAbsolutePath (fromEnvironment))
        return fromEnvironment;

    const auto fromUserDirs = musicFolderFromUserDirs();
    return fromUserDirs.isNotEmpty() ? fromUserDirs : homeFolder() + "/Music";
}

juce::String CHVLPath::GetApplicationDataPath (bool bFromHome, bool bCreate, const juce::String& company,
                                               const juce::String& product)
{
    juce::String path = bFromHome ? GetUserDataFolder() : juce::String ("/usr/local/share");
    appendComponent (path, company);
    const juce::String folderForFile = path;
    appendComponent (path, product);

    // For a product such as "Prefs.xml" only the company folder is made, yet the returned path
    // still ends in the file name.
    if (bCreate)
        MakeDirectoryRecursively (product.matchesWildcard ("*.xml", true) ? folderForFile : path);

    return path;
}

juce::String CHVLPath::GetMusicFolderPath (bool bCreate, const juce::String& company, const juce::String& product)
{
    juce::String path = GetUserMusicFolder();
    appendComponent (path, company);
    appendComponent (path, product);

    if (bCreate)
        MakeDirectoryRecursively (path);

    return path;
}

void CHVLPath::MakeDirectoryRecursively (const juce::String& path)
{
    const std::string utf8 = path.toStdString();

    // The search starts at 1 to skip the root slash. "/a/b/c" makes "/a" and "/a/b" here and
    // "/a/b/c" below; mkdir just fails on a folder that exists, which is ignored.
    for (size_t slash = utf8.find ('/', 1); slash != std::string::npos; slash = utf8.find ('/', slash + 1))
        ::mkdir (utf8.substr (0, slash).c_str(), 0755);

    if (! utf8.empty())
        ::mkdir (utf8.c_str(), 0755);
}

// Only looks and creates nothing, so two calls with no file made in between give the same name.
// With "Song 1.xml" present, "Song ", ".xml" and first 1 give "Song 2.xml".
juce::String CHVLPath::GetUniqueNameByNumbering (const juce::String& folder, const juce::String& prefix,
                                                 const juce::String& suffix, int first)
{
    for (int number = first;; ++number)
    {
        const juce::String name = prefix + juce::String (number) + suffix;

        // The last number is taken as it stands rather than overflowing.
        if (number == INT_MAX || ! entryExists (folder + "/" + name))
            return name;
    }
}
