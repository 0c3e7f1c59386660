/*
 * Runs a download job on the thread of a modal progress window. The job knows nothing of the
 * window: it reaches the exit flag, the wait, the status line and the bar through the callbacks
 * from makeHost.
 */
#include "update/downloader/CDownloaderWindow.h"

#include "base/CHVLResource.h"

namespace
{
juce::String text (const char* key)
{
    return CHVLResource::Text (key);
}
} // namespace

CDownloaderWindow::CDownloaderWindow (const juce::String& folder, CDownloadJob::Opener opener)
    : juce::ThreadWithProgressWindow (text ("NimbraUpdate_Progress_Window_Title"), true, true, kCancelWaitMs,
                                      text ("Menu_System_File_Cancel"), nullptr),
      m_sFolder (folder),
      m_job (juce::File (folder), makeHost(), std::move (opener))
{
}

CDownloadJob::Host CDownloaderWindow::makeHost()
{
    CDownloadJob::Host host;
    // The callbacks hold a plain pointer to this window, which owns the job and so outlives it.
    host.shouldExit = [this] { return threadShouldExit(); };
    host.wait = [this] (int milliseconds) { wait (milliseconds); };
    host.setStatus = [this] (const juce::String& status) { setStatusMessage (status); };
    host.setProgress = [this] (double fraction) { setProgress (fraction); };
    return host;
}

void CDownloaderWindow::run()
{
    m_job.run();
}

bool CDownloaderWindow::download (const juce::String& url, long long size)
{
    // This fetches one file on the calling thread, without run.
    return m_job.download (url, size);
}
