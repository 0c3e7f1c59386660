/*
 * Wraps a recursive pthread mutex, so nested Enter calls on one thread do not deadlock.
 */
#include "base/CCriticalSection.h"

CCriticalSection::CCriticalSection() noexcept
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init (&attributes);
    pthread_mutexattr_settype (&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init (&m_mMutex, &attributes);
    // The attributes matter only during initialisation; destroying them leaves the mutex
    // unaffected.
    pthread_mutexattr_destroy (&attributes);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy (&m_mMutex);
}

void CCriticalSection::Enter() noexcept
{
    pthread_mutex_lock (&m_mMutex);
}

void CCriticalSection::Exit() noexcept
{
    pthread_mutex_unlock (&m_mMutex);
}
