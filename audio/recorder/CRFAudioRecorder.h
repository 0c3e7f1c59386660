#pragma once

#include "base/CHVLRingBuffer.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

// The side that turns command numbers into actions (the application's command manager). The
// recorder posts command 200 through it when a recording reaches its length limit.
class CRFRecorderCommandSink
{
public:
    virtual ~CRFRecorderCommandSink() = default;
    virtual void PostRecorderCommand (int commandId) = 0; // any thread
};

// Records audio that a time-critical producer pushes into a file written on a thread of its own.
// The producer copies into a lock-free ring; the writer thread takes blocks of 1024 frames out and
// hands them to the format's Write.
//
// Threads: Push on one producer thread at a time (the audio callback or an importer). Write runs on
// the writer thread "CRFAudioRecorder" only. Creation, Start, Stop and destruction on a controlling
// thread; destruction must not overlap a Push.
class CRFAudioRecorder : public juce::Thread
{
public:
    static constexpr int kBlockSize = 1024;
    static constexpr int kRingCapacity = 65536;
    static constexpr int kLimitReachedCommand = 200;

    CRFAudioRecorder (const juce::String& path, double sampleRate, int numChannels, double maxMinutes);
    ~CRFAudioRecorder() override;

    virtual bool IsSuccessfullyCreated() const = 0;

    void Start();
    // Never blocks, allocates or locks; returns the frames accepted.
    int Push (const float* const* channels, int frames) noexcept;
    // Ends the writer thread after it has written everything in the ring.
    void Stop();

    const juce::String& GetPath() const noexcept { return m_sPath; }
    double GetSampleRate() const noexcept { return m_dSampleRate; }
    int GetNumChannels() const noexcept { return m_iNumChannels; }
    int GetMaxFrames() const noexcept { return m_iMaxFrames; }
    int GetFreeFrames() const noexcept { return m_pRing->GetFreeCount(); }
    bool IsLimitReached() const noexcept { return m_bLimitReached.load (std::memory_order_acquire); }
    // True once a write or the completion of the file failed; the file is then incomplete.
    bool HasWriteError() const noexcept { return m_bWriteError.load (std::memory_order_acquire); }

    // Where command 200 goes; the application sets it at start-up (null: nowhere).
    static void SetCommandSink (CRFRecorderCommandSink* sink) noexcept;

protected:
    // Writes frames of every channel; false on a failure, after which no more blocks are passed.
    virtual bool Write (float** channels, int frames) = 0;
    // Completes the file; false when that failed. Derived destructors call CloseOutput.
    virtual bool Close() = 0;

    // Stops the thread and completes the output once; every derived destructor calls it first.
    void CloseOutput();
    void MarkWriteError() noexcept { m_bWriteError.store (true, std::memory_order_release); }

private:
    void run() override;
    int TakeBlock (int frames) noexcept;
    void WriteBlock (int frames);

    juce::String m_sPath;
    double m_dSampleRate;
    int m_iNumChannels;
    int m_iBlockSize = kBlockSize;
    std::unique_ptr<CHVLRingBuffer<float>> m_pRing;
    int m_iReadIndex = 0;
    std::vector<std::vector<float>> m_aBlockStorage;
    std::vector<float*> m_ppBlockBuffers;
    int m_iMaxFrames;
    int m_iPushedFrames = 0;
    std::atomic<bool> m_bLimitReached { false };
    std::atomic<bool> m_bWriteError { false };
    bool m_bClosed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioRecorder)
};

// Makes the recorder of a format: "PCM", "WAVE", "AIFF", "AAC" or "MP3" (exact case). Null for any
// other name or when the output cannot be created. The writer thread is not started.
std::unique_ptr<CRFAudioRecorder> RFCreateAudioRecorder (const juce::String& format, const juce::String& path,
                                                         double sampleRate, int numChannels, double maxMinutes);
