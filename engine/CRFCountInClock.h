#pragma once

#include <atomic>

// The count-in's one clock: engine frames counted on the audio thread from the first frame of the
// block that takes a Start. Beat k of the count lies on the first frame at or after k beats, as the
// metronome's clicks do; the song starts on the frame of the start beat. Views read the frame to
// show the count, so the numbers, the clicks and the song's start follow the same count.
//
// Threads: Start and Stop on the message thread; Advance on the audio thread, once per engine
// block; the getters on any thread. Lock-free: the audio thread takes a request word at the start
// of a block.
class CRFCountInClock
{
public:
    // Counts from the next block; the song starts `startBeat` beats after it. Returns the count's
    // number (0: refused).
    int Start (double framesPerBeat, int startBeat) noexcept;
    void Stop() noexcept;
    // Stops the count numbered `count` only, not one started after it.
    void Stop (int count) noexcept;

    struct Block
    {
        bool begins = false; // the count's first frame is this block's first frame
        int startAt = -1;    // the song's first frame within this block, or -1
    };
    // Audio thread: moves the clock over a block of `numFrames` engine frames.
    Block Advance (int numFrames) noexcept;

    // Frames since the count's first frame as of the last block, -1 while no count runs.
    long long GetFrame() const noexcept { return m_iFrame.load (std::memory_order_acquire); }
    // The beat the count is in, -1 while no count runs.
    int GetBeat() const noexcept;
    double GetFramesPerBeat() const noexcept { return m_dRequestedFramesPerBeat.load (std::memory_order_relaxed); }

    // The first frame at or after `beat` beats.
    static long long BeatFrame (double framesPerBeat, int beat) noexcept;

private:
    enum Request { kNone, kStart, kStop };

    std::atomic<int> m_iRequest { kNone };
    std::atomic<double> m_dRequestedFramesPerBeat { 0.0 };
    std::atomic<int> m_iRequestedStartBeat { 0 };
    std::atomic<long long> m_iFrame { -1 };
    int m_iCount = 0; // message thread: the number of the latest count

    // Audio-thread state.
    bool m_bRunning = false;
    long long m_iNow = 0;
    long long m_iStartFrame = -1;
};
