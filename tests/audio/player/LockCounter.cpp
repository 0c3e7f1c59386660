/*
 * Puts this binary's own pthread_mutex_lock, pthread_mutex_trylock and sem_wait in front of the
 * library ones. Each wrapper adds to a total shared by all threads if the calling thread has its
 * own thread-local flag set, then passes the call on and returns the real result.
 */
#include "LockCounter.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RIFFOLO_LOCK_COUNTER 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RIFFOLO_LOCK_COUNTER 0
#endif
#endif
#ifndef RIFFOLO_LOCK_COUNTER
#define RIFFOLO_LOCK_COUNTER 1
#endif

namespace
{
thread_local bool t_armed = false;
std::atomic<long> g_locks { 0 };
} // namespace

namespace playertest
{
bool LockCounter::available() noexcept { return RIFFOLO_LOCK_COUNTER != 0; }
long LockCounter::count() noexcept { return g_locks.load(); }
void LockCounter::reset() noexcept { g_locks = 0; }
// A flag, not a depth: with nested Armed objects on one thread, the first one destroyed ends the
// counting.
LockCounter::Armed::Armed() noexcept { t_armed = true; }
LockCounter::Armed::~Armed() { t_armed = false; }
} // namespace playertest

#if RIFFOLO_LOCK_COUNTER
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

namespace
{
template <typename F>
F next (const char* name)
{
    // RTLD_NEXT searches past this binary, so a wrapper finds the library function and not itself,
    // which would recurse.
    return reinterpret_cast<F> (dlsym (RTLD_NEXT, name));
}

void note() noexcept
{
    if (t_armed)
        g_locks.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
    note();
    return real (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
    note();
    return real (mutex);
}

extern "C" int sem_wait (sem_t* semaphore)
{
    static const auto real = next<int (*) (sem_t*)> ("sem_wait");
    note();
    return real (semaphore);
}
#endif
