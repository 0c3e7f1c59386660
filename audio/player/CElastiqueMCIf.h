#pragma once

#include <rubberband/RubberBandStretcher.h>

#include <atomic>
#include <memory>
#include <vector>

// The song player's time-stretch and pitch-shift stage over Rubber Band's real-time engine.
// Output lags the input by a fixed latency in every mode. At stretch 1 and pitch 1 the stage is
// bypassed through a delay line of that latency, so the sound is untouched; leaving the bypass
// restarts the stretcher on the recent input so its output continues in time without a jump.
// A restart that a ratio change asks for is spread over the next blocks (the bypass plays on
// meanwhile), so that no block does the whole lead-in's work; Reset restarts at once.
//
// Threads: one caller; the song player calls it on its player thread, ahead of playback. Everything is allocated by
// CreateInstance; no call allocates afterwards as long as blocks stay within the size given there.
// GetShortfallFrames alone may be called from any thread.
class CElastiqueMCIf
{
public:
    // blockFrames: the largest output block asked for at once.
    static int CreateInstance (CElastiqueMCIf*& instance, int blockFrames, int channels, float sampleRate, int mode);
    static void DestroyInstance (CElastiqueMCIf*& instance);

    // stretch: output time / input time, limited to [0.5, 2]; pitch: frequency ratio, limited to
    // [0.5, 2] and written back. Non-finite values keep the previous setting. Returns 0.
    int SetStretchPitchQFactor (float stretch, float& pitch, bool formant);
    // The input frames ProcessData needs to deliver outFrames (at most the block size) of output.
    int GetFramesNeeded (int outFrames);
    // Input frames whose output has been delivered, less the latency.
    int GetTimePos() const noexcept;
    // Consumes count input frames and writes the frames of the last GetFramesNeeded request.
    int ProcessData (float** input, int count, float** output);

    // Writes frames of output (at most the block size), taking input from read as the stretcher
    // asks for it (getSamplesRequired), so that no block does more work than its hop needs and no
    // output falls short. read fills dest with up to count frames and returns how many; fewer
    // than asked ends the feeding. Returns the input frames taken.
    using InputSource = int (*) (void* context, float** dest, int count);
    int ProcessPull (InputSource read, void* context, int frames, float** output);
    // After a reset out of the bypass: takes input from read until the stretcher holds a block's
    // output, so that the first ProcessPull does no more work than any other. Returns the input
    // frames taken; 0 in the bypass.
    int Prime (InputSource read, void* context);
    void Reset();

    bool IsBypassed() const noexcept { return m_bBypass; }
    int GetLatency() const noexcept { return m_iLatency; }
    int GetMaxFramesNeeded() const noexcept { return m_iMaxInput; }
    // Output frames that had to be filled with zeros because the stretcher had too few.
    long long GetShortfallFrames() const noexcept { return m_iShortfall.load (std::memory_order_relaxed); }

    ~CElastiqueMCIf();

private:
    CElastiqueMCIf (int blockFrames, int channels, float sampleRate);

    void PushHistory (float* const* input, int count) noexcept;
    void RestartOnHistory();
    void BeginWarming();
    // Feeds the next part of the lead-in after a block's input arrived; ends the bypass once the
    // stretcher has caught up with the input.
    void AdvanceWarming (int blockFrames);
    void DropAfterLeadIn (long long leadIn);
    void WarmUp();
    void MeasureExtraDelay();
    void FeedStretcher (float* const* input, int count);
    // Reads and feeds until the stretcher holds `wanted` frames past what it drops, the source runs
    // short, or four inputs' worth went in; the frames read.
    int FeedUntil (int wanted, InputSource read, void* context);
    int Deliver (float* const* output, int frames);
    void ProcessBypass (float* const* input, int frames, float* const* output) noexcept;

    int m_iChannels;
    int m_iBlock;
    int m_iMaxInput;
    int m_iLatency = 0;
    int m_iExtraDelay = 0;      // the resampler's, beyond the stretcher's start delay
    int m_iSkip = 0;            // latency not to be heard as silence after a reset
    std::unique_ptr<RubberBand::RubberBandStretcher> m_pStretcher;

    double m_dStretch = 1.0;
    double m_dPitch = 1.0;
    bool m_bBypass = true;
    int m_iFadeLeft = 0;        // output frames of the crossfade into the bypass
    int m_iRequested = 0;
    int m_iToDrop = 0;          // stretcher output to discard after a restart
    bool m_bRestarted = false;  // no block processed since the restart
    bool m_bWarming = false;    // the stretcher is being fed its lead-in while the bypass plays
    long long m_iWarmFrom = 0;  // input index (of m_iFed's count) of the next lead-in frame
    long long m_iWarmFed = 0;   // lead-in frames fed so far
    // Input read ahead of what the bypass plays, while warming: after a restart the stretcher
    // wants more input than its start delay before its output reaches the bypass's position.
    int m_iAhead = 0;
    bool m_bAheadOpen = false;  // the block being processed read all it asked for, read-ahead too
    long long m_iFed = 0;       // input frames since the last reset
    double m_dTimePos = 0.0;    // input frames delivered, latency included
    std::atomic<long long> m_iShortfall { 0 }; // written by the caller's thread only

    // The last m_iHistory input frames per channel (a ring): the delay line of the bypass and the
    // lead-in of a restart.
    int m_iHistory;
    int m_iHistoryWrite = 0;
    std::vector<std::vector<float>> m_afHistory;
    std::vector<std::vector<float>> m_afScratch;
    std::vector<float*> m_apScratch;
    std::vector<const float*> m_apFeed;
    std::vector<std::vector<float>> m_afInput;
    std::vector<float*> m_apInput;
};
