// The units' processing allocates nothing: every allocation of this test binary is counted while
// a block runs.

#include "effects/extraction/CDWFXEchoVst.h"
#include "effects/extraction/CDWFXHpfVst.h"
#include "effects/extraction/CDWFXLoudnessVst.h"
#include "effects/extraction/CDWFXMetronomeVst.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "effects/extraction/CountingStart.h"

#include "support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace
{
// Limits counting to the stretch under test, so that setup and the test framework's own
// allocations stay out of the total.
std::atomic<bool> g_counting { false };
std::atomic<int> g_allocations { 0 };

void* Allocate (std::size_t size)
{
    if (g_counting.load (std::memory_order_relaxed))
        g_allocations.fetch_add (1, std::memory_order_relaxed);
    // malloc may return null for a size of 0, which would pass for exhausted memory, so at least
    // one byte is requested. A real failure throws, as operator new must.
    if (void* p = std::malloc (size > 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Replaces the global operators for the whole binary. Memory comes from malloc, so each matching
// delete has to use free.
void* operator new (std::size_t size) { return Allocate (size); }
void* operator new[] (std::size_t size) { return Allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
// The compiler may pick the sized forms, so they must release memory the same way.
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace
{
// Answers 0 to every request a unit makes of its host.
long long Host (AEffect*, int, int, long long, void*, float) { return 0; }

// Processes `x` (both channels) in blocks of `size` with allocations counted; the unit is
// cleared half-way through.
int AllocationsWhileProcessing (CDWFXVst& unit, const std::vector<float>& x, int size)
{
    // All buffers are made before counting begins, so their allocations are not charged to the
    // unit.
    std::vector<float> inL (x), inR (x), outL (x.size()), outR (x.size());
    const int blocks = static_cast<int> (x.size()) / size;

    g_allocations.store (0);
    g_counting.store (true);
    for (int i = 0; i < blocks; ++i)
    {
        // The clear runs while counting is on, so resume has to be free of allocations too. With
        // 88200 samples in blocks of 441 it comes at block 100, sample 44100.
        if (i == blocks / 2)
            unit.resume();
        const std::size_t at = static_cast<std::size_t> (i) * static_cast<std::size_t> (size);
        float* in[2] = { inL.data() + at, inR.data() + at };
        float* out[2] = { outL.data() + at, outR.data() + at };
        unit.processReplacing (in, out, size);
    }
    g_counting.store (false);
    return g_allocations.load();
}

// Four count-in hits in each half of two seconds, so the count ends (and the event goes out)
// before and after the clear.
std::vector<float> countIns()
{
    std::vector<float> x (2 * 44100, 0.0f);
    // The hits fall at 1000, 9000, 17000 and 25000, then at 45000 to 69000, so the clear at 44100
    // lies between the two groups.
    for (const std::size_t start : { std::size_t { 1000 }, std::size_t { 45000 } })
        for (std::size_t k = 0; k < 4; ++k)
            for (std::size_t n = 0; n < 400; ++n)
                x[start + k * 8000 + n] = 0.5f * std::exp (-static_cast<float> (n) / 60.0f);
    return x;
}
} // namespace

TEST (ExtractionUnitsRealTime, TheCounterSeesAllocations)
{
    g_allocations.store (0);
    g_counting.store (true);
    auto* p = new std::vector<int> (10);
    g_counting.store (false);
    delete p;
    // The vector object and its storage make two. Without this check, a counter that never ran
    // would let the zero-allocation test pass.
    EXPECT_GE (g_allocations.load(), 2);
}

TEST (ExtractionUnitsRealTime, ProcessingAllocatesNothing)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CDWFXVst>()> make;
        std::vector<float> input;
    };
    // Static because the unit reads these samples while processing, after the lambda that made it
    // has returned.
    static std::vector<short> click (500, 1000);
    const auto noise = riffolo::test::whiteNoise (2 * 44100, 0.5f, 1);
    const Case cases[] = {
        { "part extraction", [] { return std::make_unique<CGuitarCanceler> (Host); }, noise },
        { "count-in", [] { return std::make_unique<CountingStart> (Host); }, countIns() },
        { "metronome", [] {
              auto unit = std::make_unique<CDWFXMetronomeVst> (Host);
              for (int v = 0; v < CDWFXMetronomeVst::kNumVoices; ++v)
                  unit->SetPCMData (v, click.data(), static_cast<int> (click.size()));
              // Switched on so that the measured blocks really play clicks rather than silence.
              float on = 1.0f;
              unit->vendorSpecific (kDWFXSetParameterFromGui, CDWFXMetronomeVst::kStartSwitch, &on, -1.0f);
              return std::unique_ptr<CDWFXVst> (std::move (unit));
          }, noise },
        { "input high-pass", [] { return std::make_unique<CDWFXHpfVst> (Host); }, noise },
        { "loudness", [] { return std::make_unique<CDWFXLoudnessVst> (Host); }, noise },
        { "vocal echo", [] { return std::make_unique<CDWFXEchoVst> (Host); }, noise },
    };

    for (const Case& c : cases)
    {
        // Built before counting starts: a constructor may allocate, processing may not.
        auto unit = c.make();
        EXPECT_EQ (AllocationsWhileProcessing (*unit, c.input, 441), 0) << c.name;
    }

    // The count-in did reach its end, after the clear too.
    CountingStart unit (Host);
    AllocationsWhileProcessing (unit, countIns(), 441);
    EXPECT_TRUE (unit.IsFinished());
}
