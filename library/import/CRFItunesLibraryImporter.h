#pragma once

#include "library/import/FileImporterWithProgress.h"

// Fills the "iTunes Library" list with the tracks of the music-player library file (a property
// list), and keeps the file's MD5 digest in the preferences so that the import is offered again
// only when the file has changed.
//
// Threads: construction, shouldImport and GetiTunesLibraryPath on the message thread; the file
// reading and Postprocess on the import thread.
class CRFItunesLibraryImporter : public FileImporterWithProgress
{
public:
    explicit CRFItunesLibraryImporter (const juce::String& playlistName);

    static juce::String GetiTunesLibraryPath();
    static bool shouldImport();
    // Whether an earlier import read a library file (its digest is stored); only then can the
    // file be said to have changed.
    static bool HasImportedAFile();

    // The local files the property list names under "Tracks", in its order. skipped (when given)
    // counts the locations left out: not a file: URL, or no file there. False when the document
    // is not a property list with "Tracks".
    static bool ReadTrackFiles (const juce::XmlElement& plist, std::vector<juce::File>& files, int* skipped);

    static juce::String ComputeDigest (const juce::File& file);

    int GetNumSkippedLocations() const noexcept { return m_nSkipped; }

protected:
    void GetFilePaths (std::vector<juce::File>& files) override;
    CRFListData* GetSourceList() override;
    void Postprocess (bool cancelled) override;

private:
    juce::String m_sPlaylistName;
    int m_nSkipped = 0;
};
