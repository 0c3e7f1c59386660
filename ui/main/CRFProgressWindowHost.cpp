/*
 * Couples two threads for one job: the job's own thread does the work, while the modal window's
 * thread polls it every 20 ms; RunJob blocks in runThread() until that watch ends, then returns
 * whether the job's thread ended before a cancel was noticed.
 */
#include "ui/main/CRFProgressWindowHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The window's own thread watches the job's thread: it mirrors progress and status, and stops the
// job when the cancel button ends the watch.
class ProgressWindow final : public juce::ThreadWithProgressWindow
{
public:
    // The window's own stop time-out is 1000 ms longer than the job's, so on a cancel run() can
    // spend the whole job time-out in stopThread before JUCE gives up on the watching thread.
    ProgressWindow (const juce::String& title, CRFProgressJob& job, int priority, const juce::String& cancelText,
                    int cancelTimeoutMs)
        : juce::ThreadWithProgressWindow (title, true, true, cancelTimeoutMs + 1000, cancelText),
          m_job (job),
          m_iPriority (priority),
          m_iCancelTimeoutMs (cancelTimeoutMs)
    {
    }

    void run() override
    {
        juce::Thread& thread = m_job.GetJobThread();
        if (! thread.startThread (CRFProgressHost::PriorityFromLevel (m_iPriority)))
            return;
        while (! thread.waitForThreadToExit (20))
        {
            setProgress (m_job.GetJobProgress());
            setStatusMessage (m_job.GetJobStatus());
            if (threadShouldExit())
            {
                thread.stopThread (m_iCancelTimeoutMs);
                return;
            }
        }
        // Reached only when the job's thread has ended; a failed start and a cancel return earlier
        // and leave it false. It tells nothing about the job's own result.
        m_bFinished = true;
    }

    bool IsFinished() const noexcept { return m_bFinished; }

private:
    CRFProgressJob& m_job;
    int m_iPriority;
    int m_iCancelTimeoutMs;
    std::atomic<bool> m_bFinished { false };
};
} // namespace

CRFProgressWindowHost::CRFProgressWindowHost (juce::String title) : m_title (std::move (title)) {}

bool CRFProgressWindowHost::RunJob (CRFProgressJob& job, int priority, const juce::String& cancelText, int cancelTimeoutMs)
{
    const auto title = m_title.isNotEmpty() ? m_title : juce::String ("Riffolo");
    ProgressWindow window (title, job, priority, cancelText.isNotEmpty() ? cancelText : juce::String ("Cancel"),
                           cancelTimeoutMs);
    window.runThread();
    return window.IsFinished();
}
