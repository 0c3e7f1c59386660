#pragma once

// Counts mutex locks and blocking semaphore waits made by armed threads, for the tests that check
// that the audio thread never blocks on another thread. Linking it replaces pthread_mutex_lock,
// pthread_mutex_trylock and sem_wait for the whole binary; under a sanitizer, which owns those,
// it counts nothing (available() says so).
namespace playertest
{
struct LockCounter
{
    static bool available() noexcept;
    static long count() noexcept;
    static void reset() noexcept;

    struct Armed
    {
        Armed() noexcept;
        ~Armed();
        Armed (const Armed&) = delete;
        Armed& operator= (const Armed&) = delete;
    };
};
} // namespace playertest
