#pragma once

#include "audio/converter/CRFAudioFileConverterListener.h"
#include "audio/converter/CRFAudioPlayer.h"
#include "audio/converter/CRFProgressJob.h"
#include "base/CHVLListenerOwner.h"
#include "engine/RFEngineRate.h"

#include <atomic>
#include <memory>
#include <vector>

class CRFProgressHost;
class MetadataTag;

// Converts a recording (the raw capture or a WAVE file) into a file of another format on a thread
// of its own, behind a progress host with a cancel button. A failure of the writer or the disk is
// kept and makes the conversion fail; the destination is complete only after CloseOutput.
// Threads: construction, RunThread, CloseOutput and destruction on the controlling thread; the
// conversion on the converter's thread; progress and status readable from any thread.
class CRFAudioFileConverter : public juce::Thread,
                              public CHVLListenerOwner<CRFAudioFileConverterListener>,
                              public CRFProgressJob
{
public:
    static constexpr int kBlockSize = 16384;
    static constexpr int kNumChannels = 2;
    static constexpr double kSampleRate = kRFEngineRate;
    static constexpr int kCancelTimeoutMs = 10000;

    ~CRFAudioFileConverter() override;

    virtual bool IsSuccessfullyCreated() const = 0;

    // Runs the conversion through the host (the process-wide one when null): true when it ran to
    // its end, false when it was cancelled.
    bool RunThread (int priority, CRFProgressHost* host = nullptr);

    // Completes the destination file; true when everything was written. Called once, then again
    // answers the same.
    bool CloseOutput();

    // True once a block failed to reach the file; the conversion has then failed.
    bool HasWriteError() const noexcept { return m_bWriteError.load (std::memory_order_acquire); }
    int GetFramesWritten() const noexcept { return m_iFramesWritten.load (std::memory_order_acquire); }
    int GetSourceFrames() const noexcept { return m_pSource != nullptr ? m_pSource->GetTotalFrames() : 0; }
    const juce::String& GetDestinationPath() const noexcept { return m_sDestinationPath; }

    // The source file stays whatever the destructor would do: a take that did not convert is kept.
    void KeepSourceFile() noexcept { m_bDeleteSource = false; }

    juce::CriticalSection& ObtainCriticalSection() override { return m_lock; }

    juce::Thread& GetJobThread() override { return *this; }
    double GetJobProgress() const override { return m_dProgress.load (std::memory_order_acquire); }
    juce::String GetJobStatus() const override;

    // The host that conversions use unless given one; the views install theirs (null: run without
    // a window).
    static void SetDefaultProgressHost (CRFProgressHost* host) noexcept;

protected:
    CRFAudioFileConverter (const juce::String& sourcePath, const juce::String& destinationPath, bool deleteSource);

    // Writes one block of left-justified 32-bit samples; false on a failure.
    virtual bool Write (int** channels, int frames) = 0;
    // Completes the file; false when that failed.
    virtual bool Close() = 0;
    // Stamps and hands over the song's texts; false for a null record.
    virtual bool CopyMetadata (MetadataTag*) { return true; }

private:
    void run() override;

    juce::String m_sSourcePath;
    juce::String m_sDestinationPath;
    bool m_bDeleteSource;
    std::unique_ptr<CRFAudioPlayer> m_pSource;
    std::vector<std::vector<int>> m_aBlocks;
    std::vector<int*> m_ppBlocks;
    juce::CriticalSection m_lock;
    std::atomic<double> m_dProgress { 0.0 };
    std::atomic<int> m_iFramesWritten { 0 };
    std::atomic<bool> m_bWriteError { false };
    juce::String m_sStatus;
    bool m_bClosed = false;
    bool m_bCloseResult = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioFileConverter)
};

// The converter of a format: "AAC", "MP3", "AIFF" or "WAVE" (exact case); null for any other name
// or when the destination cannot be created. settings may carry the "BitRate" in kbit/s; metadata
// (may be null) is the song's record. The source is deleted with the converter when deleteSource.
std::unique_ptr<CRFAudioFileConverter> RFCreateAudioFileConverter (const juce::String& format, const juce::String& sourcePath,
                                                                   const juce::String& destinationPath, const juce::XmlElement* settings,
                                                                   MetadataTag* metadata, bool deleteSource);
