#pragma once

#include "audio/player/CRealTimeWake.h"
#include "base/CHVLRingBuffer.h"
#include "engine/RFEngineRate.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class CAudioFilePlayerPcmOutput;
class CAudioPlayerInput;

// A short file looping between 0 and its loop end: a playback engine decodes it, a decode thread
// pulls from the engine into a ring and seeks back at the loop end, and the audio callback copies
// from the ring. The base of the audition riff player and the drum pattern player.
//
// Threads: Process on the audio thread (no lock, no allocation: the ring is single-producer
// single-consumer, and resets wait until the audio side is out of it). The decode thread runs one
// pass at a time under the pass lock; LoadFile, SetPlaying and destruction take the same lock on
// the controlling thread. The decode thread starts only once the derived object is whole: each
// derived constructor calls StartDecoding last.
class CRFLoopPlayer : protected juce::Thread
{
public:
    static constexpr int kBlockSize = 8192;
    static constexpr int kNumChannels = 2;
    static constexpr int kRingCapacity = kBlockSize + std::max (2 * kBlockSize, kBlockSize + 32768);
    static constexpr int kRefillBelow = 32767;
    static constexpr double kSampleRate = kRFEngineRate;

    ~CRFLoopPlayer() override;

    // Audio thread: overwrites out with the next frames, silence when stopped or starved.
    void ProcessLoop (float** out, int frames) noexcept;

    bool IsLoopPlaying() const noexcept { return m_bPlaying.load (std::memory_order_acquire); }
    bool HasFile() const noexcept;
    // Frames decoded and waiting for the audio side.
    int GetBufferedFrames() const noexcept { return m_ring.GetFillCount(); }

protected:
    // passLock guards each decode pass and the control operations; null: a lock of its own.
    CRFLoopPlayer (const juce::String& threadName, int priority, juce::CriticalSection* passLock);

    // Opens path and loops it up to endOffset frames of its own rate (the whole file when below 1);
    // false, with the previous file kept, when no reader opens it.
    bool LoadFile (const juce::String& path, long long endOffset);
    // Empties the ring, rewinds and gates the audio side.
    void SetPlaying (bool playing);
    // Starts the decode thread; the last step of every derived constructor.
    void StartDecoding();
    // Stops the decode thread; every derived destructor calls it first.
    void Shutdown();

private:
    void run() override;
    enum class Pass { kDecoded, kNothingToDo, kTryAgain };
    Pass DecodePass();
    void ResetRing();

    juce::CriticalSection m_ownPassLock;
    juce::CriticalSection& m_passLock;
    int m_iPriority;
    CHVLRingBuffer<float> m_ring;
    std::vector<std::vector<float>> m_aDecode;
    std::vector<float*> m_ppDecode;
    std::unique_ptr<CAudioFilePlayerPcmOutput> m_pEngine;
    std::unique_ptr<CAudioPlayerInput> m_pReader;
    std::atomic<double> m_dLoopEnd { 0.0 };
    std::atomic<bool> m_bBusy { false };
    std::atomic<bool> m_bPlaying { false };
    std::atomic<int> m_iInProcess { 0 };
    CRealTimeWake m_wake; // the audio side, a load, a play or stop, or shut-down
    bool m_bShutDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFLoopPlayer)
};
