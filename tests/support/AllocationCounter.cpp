#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// Under a sanitizer its runtime owns malloc (and calls it while it starts, before this file could).
// gcc names the sanitizers with macros; clang 14 only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RIFFOLO_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define RIFFOLO_SANITIZER_OWNS_MALLOC 1
#endif
#endif

#if RIFFOLO_SANITIZER_OWNS_MALLOC
// The sanitizer runtime's hook interface (its header does not come with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, size_t),
                                                         void (*) (const volatile void*));
#endif

using riffolo::test::AllocationCounter;

namespace
{
// What the thread counts; -1 while it is not armed.
thread_local int t_counting = -1;
std::atomic<long> g_allocations { 0 };

inline void countAllocation (AllocationCounter::What what) noexcept
{
    if (t_counting == what)
        g_allocations.fetch_add (1, std::memory_order_relaxed);
}

void* newAllocation (std::size_t size, bool throwing)
{
    countAllocation (AllocationCounter::kOperatorNew);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    if (throwing)
        throw std::bad_alloc();
    return nullptr;
}

#if RIFFOLO_SANITIZER_OWNS_MALLOC
// The sanitizer owns malloc; it reports every allocation through its hook instead.
void allocationHook (const volatile void*, size_t) { countAllocation (AllocationCounter::kEveryAllocation); }
void freeHook (const volatile void*) {}
const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks (allocationHook, freeHook);
#endif
} // namespace

namespace riffolo::test
{
long AllocationCounter::count() noexcept { return g_allocations.load(); }
void AllocationCounter::reset() noexcept { g_allocations = 0; }
AllocationCounter::Armed::Armed (What what) noexcept { t_counting = what; }
AllocationCounter::Armed::~Armed() { t_counting = -1; }
} // namespace riffolo::test

// operator new ends in malloc, which counts it as one of every allocation.
void* operator new (std::size_t size) { return newAllocation (size, true); }
void* operator new[] (std::size_t size) { return newAllocation (size, true); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return newAllocation (size, false); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return newAllocation (size, false); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

#if ! RIFFOLO_SANITIZER_OWNS_MALLOC
// glibc's own allocator under the public names, so every allocation of the process passes here.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);

void* malloc (size_t size)
{
    countAllocation (AllocationCounter::kEveryAllocation);
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    countAllocation (AllocationCounter::kEveryAllocation);
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    countAllocation (AllocationCounter::kEveryAllocation);
    return __libc_realloc (p, size);
}

void* memalign (size_t alignment, size_t size)
{
    countAllocation (AllocationCounter::kEveryAllocation);
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    countAllocation (AllocationCounter::kEveryAllocation);
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** p, size_t alignment, size_t size)
{
    countAllocation (AllocationCounter::kEveryAllocation);
    *p = __libc_memalign (alignment, size);
    return *p != nullptr ? 0 : ENOMEM;
}

void free (void* p) { __libc_free (p); }
}
#endif
