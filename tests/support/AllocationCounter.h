#pragma once

// Counts heap allocations made by armed threads, for the tests that check what the audio thread calls
// allocates nothing. Linking the counter replaces the process's allocation functions (malloc and its
// relatives, operator new and delete), so only the binaries that count link it
// (riffolo_allocation_counter); every other binary keeps the standard ones.
//
// Threads: `Armed` arms the thread that makes it; `count` and `reset` from any thread.
namespace riffolo::test
{
struct AllocationCounter
{
    enum What
    {
        kEveryAllocation, // malloc and its relatives, which operator new ends in, from our code and libraries
        kOperatorNew      // operator new (plain, array, nothrow) only
    };

    // Allocations made by armed threads since the last reset.
    static long count() noexcept;
    static void reset() noexcept;

    // While one lives, the thread that made it counts its allocations of the given kind.
    struct Armed
    {
        explicit Armed (What what = kEveryAllocation) noexcept;
        ~Armed();
        Armed (const Armed&) = delete;
        Armed& operator= (const Armed&) = delete;
    };
};
} // namespace riffolo::test
