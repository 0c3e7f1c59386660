#pragma once

#include <pthread.h>

// A re-entrant mutex: the thread that holds it may enter again and must exit as often as it entered.
// Any thread may call Enter and Exit.
class CCriticalSection
{
public:
    CCriticalSection() noexcept;
    virtual ~CCriticalSection();

    void Enter() noexcept;
    void Exit() noexcept;

    CCriticalSection (const CCriticalSection&) = delete;
    CCriticalSection& operator= (const CCriticalSection&) = delete;

private:
    pthread_mutex_t m_mMutex;
};
