/*
 * Wraps one pthread with two atomic flags: the owner raises m_bExitRequested, and the worker
 * clears m_bRunning after Run returns. m_bJoinable tells the owner whether a handle still awaits
 * pthread_join. Starting ends any earlier worker first, so one object has at most one thread.
 */
#include "audio/base/CThread.h"

#include <cerrno>
#include <ctime>

CThread::~CThread()
{
    StopThread (-1);
}

int CThread::StartThread (int priority)
{
    StopThread (-1);
    // Cleared only after the old worker is joined; earlier, that worker could miss its stop
    // request.
    m_bExitRequested.store (false, std::memory_order_release);
    // Set before the creation, since a short Run could finish first and a later true would
    // overwrite the worker's false.
    m_bRunning.store (true, std::memory_order_release);

    const int created = pthread_create (&m_hThread, nullptr, &CThread::Callback, this);

    if (created != 0)
    {
        m_bRunning.store (false, std::memory_order_release);
        return created;
    }

    m_bJoinable = true;

    int policy = 0;
    sched_param param {};

    if (const int got = pthread_getschedparam (m_hThread, &policy, &param); got != 0)
        return got;

    param.sched_priority = SchedulerPriority (priority);
    return pthread_setschedparam (m_hThread, policy, &param);
}

bool CThread::StopThread (int timeoutMs)
{
    m_bExitRequested.store (true, std::memory_order_release);

    if (! m_bJoinable)
        return true;

    if (timeoutMs >= 0)
    {
        // A time-out of 25 sleeps twice (25, 15) and ends at 5.
        for (int remaining = timeoutMs; IsThreadRunning() && remaining >= 10; remaining -= 10)
            Sleep (10);

        if (IsThreadRunning())
            return false;
    }

    Join();
    return true;
}

void CThread::Join() noexcept
{
    pthread_join (m_hThread, nullptr);
    m_bJoinable = false;
    m_hThread = {};
}

void CThread::Sleep (int ms) noexcept
{
    if (ms <= 0)
        return;

    timespec request { ms / 1000, static_cast<long> (ms % 1000) * 1000000L };

    // A signal leaves the unslept time in request, so the loop sleeps only the rest.
    while (nanosleep (&request, &request) != 0 && errno == EINTR)
    {
    }
}

int CThread::SchedulerPriority (int priority) noexcept
{
    if (priority <= 0)
        return 1;

    return priority >= 10 ? 99 : priority * 10;
}

void* CThread::Callback (void* self)
{
    auto* thread = static_cast<CThread*> (self);
    thread->Run();
    thread->m_bRunning.store (false, std::memory_order_release);
    return nullptr;
}
