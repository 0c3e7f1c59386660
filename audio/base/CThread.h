#pragma once

#include <pthread.h>

#include <atomic>

// A POSIX thread with a cooperative stop flag. Derived classes supply Run, which polls
// ThreadShouldExit often (every 1 to 10 ms) and returns when it is set.
//
// The owner's thread calls StartThread, StopThread and the destructor; Run, ThreadShouldExit and
// Sleep run on the worker. IsThreadRunning may be read from any thread. A thread is never
// cancelled: stopping always ends in a join, so a worker never leaves a lock held. A derived class
// stops its thread in its own destructor, before the members that Run uses are destroyed.
class CThread
{
public:
    CThread() noexcept = default;
    virtual ~CThread();

    // Stops a thread that still runs (waiting for it to end), then starts a new one. Priority 0 or
    // below asks the scheduler for 1, otherwise min(priority x 10, 99), keeping the thread's policy.
    // Returns the result of setting the scheduling parameters (0 on success, an errno otherwise; a
    // policy without priorities refuses every level but 0), or the creation error, in which case no
    // thread runs.
    virtual int StartThread (int priority);

    // Sets the exit flag and waits: without limit for a negative time-out, otherwise about
    // timeoutMs in 10 ms polls. Returns true when no thread runs any longer (it has been joined);
    // false when the worker is still busy after the time-out: it keeps its exit flag and is joined
    // by the next StartThread, StopThread or the destructor.
    bool StopThread (int timeoutMs);

    static void Sleep (int ms) noexcept;
    // The scheduler priority StartThread asks for.
    static int SchedulerPriority (int priority) noexcept;

    bool ThreadShouldExit() const noexcept { return m_bExitRequested.load (std::memory_order_acquire); }
    bool IsThreadRunning() const noexcept { return m_bRunning.load (std::memory_order_acquire); }

protected:
    virtual int Run() = 0;

private:
    static void* Callback (void* self);
    void Join() noexcept;

    pthread_t m_hThread {};
    bool m_bJoinable = false;                  // owner's thread only
    std::atomic<bool> m_bRunning { false };    // cleared by the worker when Run returns
    std::atomic<bool> m_bExitRequested { false };

    CThread (const CThread&) = delete;
    CThread& operator= (const CThread&) = delete;
};
