#pragma once

#include "library/import/CRFImportLoop.h"
#include "library/import/CRFImportProgress.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class CRFListData;

// Imports a subclass's files into its list on a thread of its own behind a modal progress window
// with a cancel button; the audio is held silent meanwhile. Shows the first imported item.
//
// Threads: construction, Perform, handleMessage and destruction on the message thread; run,
// RunImport, GetFilePaths and Postprocess on the import thread.
class FileImporterWithProgress : public juce::ThreadWithProgressWindow,
                                 public juce::MessageListener,
                                 private CRFImportProgress
{
public:
    FileImporterWithProgress();
    ~FileImporterWithProgress() override;

    // True when the import ran to its end without a cancel.
    bool Perform();

    void run() override;
    void handleMessage (const juce::Message& message) override;

    // The import thread's body without the window: fetches the files and runs the loop, reporting
    // to progress. Returns what came in.
    CRFImportLoop::Result RunImport (CRFImportProgress& progress);

    const CRFImportLoop::Result& GetResult() const noexcept { return m_result; }
    const juce::Uuid& GetItemToShow() const noexcept { return m_loop.GetItemToShow(); }

protected:
    virtual void GetFilePaths (std::vector<juce::File>& files) = 0;
    virtual CRFListData* GetSourceList() = 0;
    virtual void Postprocess (bool /*cancelled*/) {}

private:
    bool ShouldStop() override { return threadShouldExit(); }
    void SetProgress (double proportion) override { setProgress (proportion); }
    void SetStatus (const juce::String& text) override;

    std::vector<juce::File> m_aFiles;
    CRFListData* m_pTargetList = nullptr;
    CRFImportLoop m_loop;
    CRFImportLoop::Result m_result;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileImporterWithProgress)
};
