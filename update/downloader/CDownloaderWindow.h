#pragma once

#include "update/downloader/CDownloadJob.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The modal progress window of a download: a status line, a progress bar and Cancel, with the
// download job on its worker thread. Made and run on the message thread; run() is the worker.
class CDownloaderWindow : public juce::ThreadWithProgressWindow
{
public:
    static constexpr int kCancelWaitMs = 10000;

    explicit CDownloaderWindow (const juce::String& folder, CDownloadJob::Opener opener = {});

    void run() override;
    bool download (const juce::String& url, long long size);

    // Valid after runThread has returned.
    const juce::StringArray& getFailedItems() const { return m_job.getFailedItems(); }
    const juce::Array<juce::File>& getSavedFiles() const { return m_job.getSavedFiles(); }

private:
    CDownloadJob::Host makeHost();

    juce::String m_sFolder;
    CDownloadJob m_job;
};
