#pragma once

#include <juce_core/juce_core.h>

// The per-user folders, folder creation and free file names. Stateless; any thread.
class CHVLPath
{
public:
    // The application data folder (from the home folder: $XDG_DATA_HOME, else ~/.local/share; else
    // the system-wide /usr/local/share), then company and product when not empty. With bCreate the
    // folders are made; a product matching "*.xml" is a file name, so only the company folder is made.
    static juce::String GetApplicationDataPath (bool bFromHome, bool bCreate, const juce::String& company,
                                                const juce::String& product);

    // The user's music folder (XDG_MUSIC_DIR, from the environment or user-dirs.dirs, else ~/Music),
    // then company and product when not empty.
    static juce::String GetMusicFolderPath (bool bCreate, const juce::String& company, const juce::String& product);

    // Creates the folder and every missing parent with mode 0755; failures are silent.
    static void MakeDirectoryRecursively (const juce::String& path);

    // prefix + n + suffix for the first n from first up whose path in folder does not exist.
    static juce::String GetUniqueNameByNumbering (const juce::String& folder, const juce::String& prefix,
                                                  const juce::String& suffix, int first);

    // The roots the two path operations build on.
    static juce::String GetUserDataFolder();
    static juce::String GetUserMusicFolder();
};
