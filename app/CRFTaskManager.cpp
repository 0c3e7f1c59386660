/*
 * Ended threads are handed in, kept in an owning list and deleted by a timer tick that finds them
 * stopped. The class lock is taken again by nested calls, as when the destructor runs a last
 * clean-up while holding it.
 */
#include "app/CRFTaskManager.h"

CRFTaskManager::CRFTaskManager()
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    startTimer (kIntervalMs);
}

CRFTaskManager::~CRFTaskManager()
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    stopTimer();
    DeleteDeadThreads();
    // Threads still running now are neither stopped nor deleted.
    while (m_apThreads.size() > 0)
        m_apThreads.removeLast (1, false);
}

void CRFTaskManager::AddDeadThread (juce::Thread* thread)
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    // The thread may still be running here, often inside this very call, so it is not deleted on
    // the spot.
    m_apThreads.add (thread);
}

void CRFTaskManager::DeleteDeadThreads()
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    // Runs backwards because removing an entry shifts the later ones down; a forward loop would
    // skip the next thread. Removal also deletes the object, as the array owns it.
    for (int i = m_apThreads.size(); --i >= 0;)
        if (! m_apThreads.getUnchecked (i)->isThreadRunning())
            m_apThreads.remove (i);
}

int CRFTaskManager::GetNumPendingThreads()
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    return m_apThreads.size();
}
