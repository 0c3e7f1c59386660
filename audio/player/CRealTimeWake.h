#pragma once

#include <semaphore.h>

#include <cerrno>
#include <ctime>

// Wakes a worker thread from the audio thread: Signal takes no lock and allocates nothing (a
// semaphore post), Wait sleeps until a signal or the time-out. Signals while nobody waits are
// counted, so a wake-up is never lost; the waiter drains them all at once.
class CRealTimeWake
{
public:
    CRealTimeWake() noexcept { sem_init (&m_semaphore, 0, 0); }
    ~CRealTimeWake() { sem_destroy (&m_semaphore); }

    void Signal() noexcept { sem_post (&m_semaphore); }

    // true when signalled, false at the time-out; a negative time-out waits without limit.
    bool Wait (int milliseconds) noexcept
    {
        bool signalled = false;

        if (milliseconds < 0)
        {
            while (sem_wait (&m_semaphore) != 0 && errno == EINTR) {}
            signalled = true;
        }
        else
        {
            timespec deadline {};
            clock_gettime (CLOCK_REALTIME, &deadline);
            deadline.tv_sec += milliseconds / 1000;
            deadline.tv_nsec += (long) (milliseconds % 1000) * 1000000L;

            if (deadline.tv_nsec >= 1000000000L)
            {
                deadline.tv_sec += 1;
                deadline.tv_nsec -= 1000000000L;
            }

            int result;

            while ((result = sem_timedwait (&m_semaphore, &deadline)) != 0 && errno == EINTR) {}

            signalled = result == 0;
        }

        while (sem_trywait (&m_semaphore) == 0) {}

        return signalled;
    }

    CRealTimeWake (const CRealTimeWake&) = delete;
    CRealTimeWake& operator= (const CRealTimeWake&) = delete;

private:
    sem_t m_semaphore {};
};
