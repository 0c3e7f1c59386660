#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

// The three lists of recently opened files (Riv Ezas, audio files, both), newest first and at most
// 30 entries each, kept in "RecentlyOpenedFiles.xml" in the application data folder. Created on
// first use of its holder; the application deletes it near the end of shut-down.
// Message thread only.
class StoredSettings
{
public:
    static constexpr int kMaxEntries = 30;

    StoredSettings();
    ~StoredSettings();

    // Writes the lists, reopens the file and reads them back, dropping files that no longer exist.
    void flush();
    static juce::String getSettingsFilePath();

    juce::RecentlyOpenedFilesList recentRivezaFiles;
    juce::RecentlyOpenedFilesList recentAudioFiles;
    juce::RecentlyOpenedFilesList recentFiles;

    JUCE_DECLARE_SINGLETON (StoredSettings, false)

private:
    // Set once the file was read: the first flush only reads.
    bool m_bRead = false;
    juce::String m_sWritten;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StoredSettings)
};
