/*
 * Runs a pitch detector beside an unchanged audio path. ProcessReplacing copies input into a ring,
 * counts the samples and posts a semaphore at each period boundary; the worker wakes, drains the
 * ring through the analyser and publishes three atomic results that GetDspValue reads. Positions
 * in the stream are running sample counts, which let ClearDspRam name the sample where the worker
 * must restart. The semaphore must exist before the worker starts and until it has been joined.
 */
#include "effects/framework/CDWFXQuinceVst.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const tagParamDesc kCalibrationRow { kParamKindHertz, "Calibration", "Hz", 71, 1.0f, CDWFXQuinceVst::kMinCalibration,
                                     CDWFXQuinceVst::kMaxCalibration, CDWFXQuinceVst::kDefaultCalibration, 0u };
} // namespace

CDWFXQuinceVst::CDWFXQuinceVst (audioMasterCallback audioMaster)
    : CDWFXFloatParamVst (audioMaster, "TUNER", &kCalibrationRow, 1, 1),
      m_afRing (kRingSize, 0.0f)
{
    setNumInputs (1);
    setNumOutputs (1);
    setUniqueID (AEffectFourCC ("PRGM"));
    // The area must exist before InitializeCommonRam and UpdateParamIntCoef, which do nothing
    // while the pointer is null.
    m_pDspRam = new float[DspRam::kUnitAreaWord] {};
    InitializeCommonRam();
    UpdateParamIntCoef();

    sem_init (&m_sWake, 0, 0);
    // Started last, because the worker uses the ring, the semaphore and the counters at once.
    m_cWorker = std::thread ([this] { RunWorker(); });
}

CDWFXQuinceVst::~CDWFXQuinceVst()
{
    // Set before the post, so that the wake-up it causes finds the flag. The worker then returns
    // without draining what is left in the ring.
    m_bExit.store (true);
    sem_post (&m_sWake);
    m_cWorker.join();
    sem_destroy (&m_sWake);
    delete[] m_pDspRam;
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXQuinceVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;

    // A worker that has fallen 0.74 s behind loses the newest samples, never blocks this thread.
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // The free space may come as two pieces, up to the ring's end and from its start. When it is
    // short, size1 + size2 is less than numSamples and the rest is not analysed.
    m_cFifo.prepareToWrite (numSamples, start1, size1, start2, size2);
    std::memcpy (m_afRing.data() + start1, in[0], static_cast<std::size_t> (size1) * sizeof (float));
    std::memcpy (m_afRing.data() + start2, in[0] + size1, static_cast<std::size_t> (size2) * sizeof (float));
    m_cFifo.finishedWrite (size1 + size2);

    // Only samples that entered the ring are counted, which keeps this count in step with the
    // worker's m_uConsumed.
    const std::uint64_t before = m_uWritten.load (std::memory_order_relaxed);
    const std::uint64_t written = before + static_cast<std::uint64_t> (size1 + size2);
    m_uWritten.store (written, std::memory_order_release);
    // The quotients differ when a block crosses a multiple of 1024: from 900 to 1156 they go from
    // 0 to 1. A block crossing several multiples posts once, which is enough because Drain empties
    // the ring.
    if (before / kWakeInterval != written / kWakeInterval)
    {
        m_uHandedOver.store (written, std::memory_order_release);
        sem_post (&m_sWake);
    }

    // Input and output may be the same buffer, which needs no copy.
    if (out[0] != in[0])
        std::memmove (out[0], in[0], static_cast<std::size_t> (numSamples) * sizeof (float));
}

bool CDWFXQuinceVst::IsAnalysisCurrent() const noexcept
{
    return m_uConsumed.load (std::memory_order_acquire) >= m_uHandedOver.load (std::memory_order_acquire);
}

void CDWFXQuinceVst::RunWorker()
{
    for (;;)
    {
        while (sem_wait (&m_sWake) != 0) // interrupted by a signal: wait again
            ;
        if (m_bExit.load())
            return;
        Drain();
    }
}

void CDWFXQuinceVst::Drain() noexcept
{
    juce::ScopedNoDenormals noDenormals;
    double frequency = 0.0;
    int analyses = 0;
    std::uint64_t consumed = m_uConsumed.load (std::memory_order_relaxed);

    const auto feed = [&] (const float* x, int n)
    {
        // A clear asked for before or inside this run restarts the analyser at its sample.
        const int requests = m_iClearRequests.load (std::memory_order_acquire);
        if (requests != m_iClearsDone)
        {
            const std::uint64_t at = m_uClearAt.load (std::memory_order_relaxed);
            if (at < consumed + static_cast<std::uint64_t> (n))
            {
                // With 5000 consumed, a run of 2048 and a clear at 6000, the first 1000 samples go
                // to the old state and the other 1048 to the reset analyser. A clear at or beyond
                // the run's end stays pending for a later run.
                const int before = at > consumed ? static_cast<int> (at - consumed) : 0;
                m_cAnalyser.Feed (x, before, &frequency);
                m_cAnalyser.Reset();
                m_iClearsDone = requests;
                // Results from before the clear must not be published.
                analyses = 0;
                x += before;
                n -= before;
                consumed += static_cast<std::uint64_t> (before);
            }
        }
        analyses += m_cAnalyser.Feed (x, n, &frequency);
        consumed += static_cast<std::uint64_t> (n);
    };

    for (;;)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        m_cFifo.prepareToRead (m_cFifo.getNumReady(), start1, size1, start2, size2);
        if (size1 + size2 == 0)
            break;
        feed (m_afRing.data() + start1, size1);
        feed (m_afRing.data() + start2, size2);
        // Released only after analysis, so the audio thread cannot overwrite samples still being
        // read.
        m_cFifo.finishedRead (size1 + size2);
    }

    if (analyses > 0)
        Publish (frequency);
    // Stored after Publish, so whoever sees the new count through IsAnalysisCurrent also sees the
    // results belonging to it.
    m_uConsumed.store (consumed, std::memory_order_release);
}

void CDWFXQuinceVst::Publish (double frequency) noexcept
{
    // The 0 that stands for no clear pitch lands here too. A deviation of -0.5 can also be
    // genuine; the note of -1 tells the two apart.
    if (frequency < CDWFXQuinceAnalyser::kLowestHz || frequency > CDWFXQuinceAnalyser::kHighestHz)
    {
        m_fFrequency.store (0.0f, std::memory_order_relaxed);
        m_fNote.store (-1.0f, std::memory_order_relaxed);
        m_fDeviation.store (-0.5f, std::memory_order_relaxed);
        return;
    }
    const double calibration = ParamValue (0);
    // 445 Hz at calibration 440 gives 69.196: nearest note 69, pitch class 9, deviation +0.196.
    const double note = 69.0 + 12.0 * std::log2 (frequency / calibration);
    const double nearest = std::floor (note + 0.5);
    const int pitchClass = ((static_cast<int> (nearest) % 12) + 12) % 12;
    m_fFrequency.store (static_cast<float> (frequency), std::memory_order_relaxed);
    m_fNote.store (static_cast<float> (pitchClass), std::memory_order_relaxed);
    // Capped because a difference just below 0.5 could round up to 0.5 as a float, outside the
    // half-open range that rounding to the nearest note gives.
    m_fDeviation.store (static_cast<float> (std::min (note - nearest, 0.4999999)), std::memory_order_relaxed);
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXQuinceVst::FormatValue (int, float value, bool withUnit, char* text) const
{
    FormatValueText (text, "%.0f", value, withUnit ? kCalibrationRow.szUnit : "");
}

void CDWFXQuinceVst::GetDspValue (int index, float* out)
{
    if (out == nullptr)
        return;
    switch (index)
    {
        case 0: *out = m_fFrequency.load (std::memory_order_relaxed); break;
        case 1: *out = m_fNote.load (std::memory_order_relaxed); break;
        case 2: *out = m_fDeviation.load (std::memory_order_relaxed); break;
        default: break;
    }
}

void CDWFXQuinceVst::GetNumDspValues (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = 3;
}

// ---- Unit ---------------------------------------------------------------------------------

void CDWFXQuinceVst::InitializeDspRam()
{
    InitializeCommonRam();
    ClearDspRam();
    SetStateOfInitialize (true);
}

void CDWFXQuinceVst::ClearDspRam()
{
    // The worker restarts its analysis at the first sample written from now on.
    m_uClearAt.store (m_uWritten.load (std::memory_order_acquire), std::memory_order_relaxed);
    m_iClearRequests.fetch_add (1, std::memory_order_release);
    // Shows no pitch at once, without waiting for the worker to reach the clear.
    Publish (0.0);
}
