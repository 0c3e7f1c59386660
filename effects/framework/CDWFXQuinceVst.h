#pragma once

#include "effects/framework/CDWFXQuinceAnalyser.h"
#include "effects/framework/CDWFXFloatParamVst.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <semaphore.h>
#include <thread>
#include <vector>

// The tuner: a pitch detector on the guitar signal, passed through unchanged.
//
// The audio thread only copies the signal into a lock-free ring and wakes the tuner's own worker
// thread once per analysis period (1024 input samples, 23 ms); the worker runs the analysis (see
// CDWFXQuinceAnalyser) on everything the ring holds. The result is read back as the nearest
// note's pitch class and the deviation from it in semitones, relative to the Calibration
// parameter (the A above middle C, 410-480 Hz).
//
// Threads: ProcessReplacing on the audio thread: copies, never allocates, never locks (the
// wake-up is a semaphore post). The analysis on the worker, which the unit starts and stops.
// GetDspValue reads the last analysis from any thread without a lock (each value is one atomic
// word). Parameter operations (the float-parameter base) and ClearDspRam come from control
// threads; a clear takes effect at the sample where it was asked for.
class CDWFXQuinceVst : public CDWFXFloatParamVst
{
public:
    static constexpr float kMinCalibration = 410.0f;
    static constexpr float kMaxCalibration = 480.0f;
    static constexpr float kDefaultCalibration = 440.0f;

    explicit CDWFXQuinceVst (audioMasterCallback audioMaster);
    ~CDWFXQuinceVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    // 0: detected frequency in Hz (0 when none); 1: pitch class 0-11 (C = 0) or -1;
    // 2: deviation from that note in semitones, -0.5 .. +0.5, or -0.5 when none.
    void GetDspValue (int index, float* out) override;
    void GetNumDspValues (int which, int* out) override;
    void InitializeDspRam() override;
    void ClearDspRam() override;

    // Any thread: whether the worker has analysed every period the audio thread has handed over, so
    // that GetDspValue answers for all the signal up to the last analysis point.
    bool IsAnalysisCurrent() const noexcept;

private:
    // Input samples between two wake-ups of the worker: one analysis period.
    static constexpr int kWakeInterval = CDWFXQuinceAnalyser::kHop * CDWFXQuinceAnalyser::kDecimation;
    static constexpr int kRingSize = 1 << 15; // 0.74 s at 44.1 kHz

    void FormatValue (int index, float value, bool withUnit, char* text) const override;

    void RunWorker();
    // Worker: analyses what the ring holds, clearing the analyser where a clear was asked for.
    void Drain() noexcept;
    void Publish (double frequency) noexcept;

    std::atomic<float> m_fFrequency { 0.0f };
    std::atomic<float> m_fNote { -1.0f };
    std::atomic<float> m_fDeviation { -0.5f };

    // Audio thread to worker.
    juce::AbstractFifo m_cFifo { kRingSize };
    std::vector<float> m_afRing;
    std::atomic<std::uint64_t> m_uWritten { 0 };  // samples ever written into the ring
    std::atomic<std::uint64_t> m_uHandedOver { 0 }; // m_uWritten at the last wake-up
    std::atomic<std::uint64_t> m_uConsumed { 0 }; // samples the worker has analysed
    std::atomic<std::uint64_t> m_uClearAt { 0 };  // the first sample after the last clear
    std::atomic<int> m_iClearRequests { 0 };
    int m_iClearsDone = 0; // worker

    CDWFXQuinceAnalyser m_cAnalyser; // worker
    std::atomic<bool> m_bExit { false };
    sem_t m_sWake;
    std::thread m_cWorker;
};
