// Counts heap allocations made on the calling thread while armed: the audio path must make none.
#include "ProcessorHarness.h"

#include "support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool t_armed = false;
std::atomic<long> g_allocations { 0 };

void* counted (std::size_t size)
{
    if (t_armed)
        g_allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

struct Armed
{
    Armed() { t_armed = true; }
    ~Armed() { t_armed = false; }
};
} // namespace

void* operator new (std::size_t size) { return counted (size); }
void* operator new[] (std::size_t size) { return counted (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return t_armed ? (g_allocations++, std::malloc (size)) : std::malloc (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return t_armed ? (g_allocations++, std::malloc (size)) : std::malloc (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

TEST (RealTime, ProcessingBlocksAllocatesNothing)
{
    struct { double rate; int buffer; } cases[] { { 44100.0, 128 }, { 48000.0, 256 }, { 96000.0, 441 } };
    for (const auto& c : cases)
    {
        ProcessorHarness h (c.rate, c.buffer);
        struct Tap : CRFAudioProcessRecorder {} tap;
        h.processor->addRecorderCallback (&tap);

        // Every module connected and a program change pending: the apply step runs inside the loop.
        {
            const juce::ScopedLock hold (CRFEffectManagerTestAccess::lock (*h.manager));
            for (auto& module : CRFEffectManagerTestAccess::program (*h.manager).modules)
                module.connected = true;
        }
        h.manager->DoSomethingInProcess (0);

        const auto x = riffolo::test::sine (220.0, (size_t) c.buffer, 0.3, c.rate);
        std::vector<float> l ((size_t) c.buffer), r ((size_t) c.buffer);
        const float* in[2] { x.data(), x.data() };
        float* out[2] { l.data(), r.data() };

        g_allocations = 0;
        {
            Armed armed;
            for (int block = 0; block < 400; ++block)
                h.processor->OnIOCallback (in, 2, out, 2, c.buffer);
        }
        EXPECT_EQ (g_allocations.load(), 0) << c.rate;
        EXPECT_TRUE (riffolo::test::allFinite (l));
        h.processor->removeRecorderCallback (&tap);
    }
}
