/*
 * Starts the job's thread and blocks the caller until it ends, waking about every 5 ms to record
 * progress and poll the cancel check.
 */
#include "audio/converter/CRFBlockingProgressHost.h"

CRFBlockingProgressHost::CRFBlockingProgressHost (CancelCheck shouldCancel)
    : m_shouldCancel (std::move (shouldCancel))
{
}

bool CRFBlockingProgressHost::RunJob (CRFProgressJob& job, int priority, const juce::String&, int cancelTimeoutMs)
{
    juce::Thread& thread = job.GetJobThread();
    m_dLastProgress = 0.0;

    if (! thread.startThread (PriorityFromLevel (priority)))
        return false;

    while (! thread.waitForThreadToExit (5))
    {
        m_dLastProgress = std::max (m_dLastProgress, job.GetJobProgress());

        // An empty check tests false, so the job then runs on.
        if (m_shouldCancel && m_shouldCancel (job))
        {
            thread.stopThread (cancelTimeoutMs);
            return false;
        }
    }

    // Picks up progress made since the last poll; a very short job may end before the first one.
    m_dLastProgress = std::max (m_dLastProgress, job.GetJobProgress());
    return true;
}
