#pragma once

#include "library/import/CRFImportProgress.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Writes one Riv Eza document per song of the old library file ("Libraries.xml") that has
// program changes along it, with a copy of every program its markers use. The old file and the
// current library are only read.
//
// Threads: construction, exportAsFiles and destruction on the message thread; run and the
// conversion on the converter's thread. The thread shares no data with the rest of the program.
class LibraryRivEzaConverter : public juce::ThreadWithProgressWindow, private CRFImportProgress
{
public:
    struct Result
    {
        int written = 0;
        int failed = 0;
        bool cancelled = false;
    };

    // oldLibrary: the old library file; rivEzaFolder: where the documents go.
    LibraryRivEzaConverter (const juce::File& oldLibrary, const juce::File& rivEzaFolder);
    ~LibraryRivEzaConverter() override;

    void exportAsFiles();

    int getNumAutoChangeSongs();
    void run() override;

    // The conversion without the window.
    Result Convert (CRFImportProgress& progress);

    static juce::XmlElement* getFolders (juce::XmlElement* root);
    static juce::XmlElement* getAllMusic (juce::XmlElement* folder);
    static juce::XmlElement* getAllEffect (juce::XmlElement* folder);
    static juce::XmlElement* getAllPSR (juce::XmlElement* folder);
    static void convertSeqData (juce::XmlElement* root, juce::XmlElement* seq);

    // The file name a song is written under in the folder: its name made legal (or its audio
    // file's name when it has none), numbered when that name is taken.
    static juce::File GetTargetFile (const juce::XmlElement& song, const juce::File& folder);

    const Result& GetResult() const noexcept { return m_result; }

private:
    bool ShouldStop() override { return threadShouldExit(); }
    void SetProgress (double proportion) override { setProgress (proportion); }
    void SetStatus (const juce::String& text) override { setStatusMessage (text); }

    std::unique_ptr<juce::XmlElement> LoadOldLibrary() const;

    juce::File m_oldLibrary;
    juce::File m_rivEzaFolder;
    int m_nAutoChangeSongs = 0;
    bool m_bWritten = false;
    Result m_result;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryRivEzaConverter)
};
} // namespace Riffolo
