/*
 * Pulls blocks from a source player and hands them to the derived class's Write on the converter's
 * own thread. RunThread starts that thread through a progress host, which reads progress and
 * status while the loop runs. CloseOutput then stops the thread, calls the derived Close and keeps
 * the combined result, so it belongs after RunThread and before the derived part is destroyed.
 */
#include "audio/converter/CRFAudioFileConverter.h"

#include "audio/converter/CRFBlockingProgressHost.h"
#include "audio/converter/CRFRawPcmAudioPlayer.h"
#include "audio/converter/CRFWavAudioPlayer.h"
#include "base/CHVLResource.h"

namespace
{
// Not owned: an installed host has to outlive the conversions that use it.
std::atomic<CRFProgressHost*> g_defaultHost { nullptr };

juce::String LocalizedOr (const juce::String& key, const juce::String& fallback)
{
    const juce::String text = CHVLResource::Text (key);
    return text.isNotEmpty() ? text : fallback;
}

// The endings are compared with case. A path with neither ending gives null, which run treats as a
// source of zero frames.
std::unique_ptr<CRFAudioPlayer> MakeSource (const juce::String& path)
{
    std::unique_ptr<CRFAudioPlayer> source;
    if (path.endsWith (".pcm"))
        source = std::make_unique<CRFRawPcmAudioPlayer> (path, CRFAudioFileConverter::kSampleRate, nullptr);
    else if (path.endsWith (".wav"))
        source = std::make_unique<CRFWavAudioPlayer> (path, CRFAudioFileConverter::kSampleRate, nullptr);

    if (source != nullptr)
        source->Initialize();
    return source;
}
} // namespace

void CRFAudioFileConverter::SetDefaultProgressHost (CRFProgressHost* host) noexcept
{
    g_defaultHost.store (host, std::memory_order_release);
}

CRFAudioFileConverter::CRFAudioFileConverter (const juce::String& sourcePath, const juce::String& destinationPath, bool deleteSource)
    : juce::Thread ("CRFAudioFileConverter"),
      m_sSourcePath (sourcePath),
      m_sDestinationPath (destinationPath),
      m_bDeleteSource (deleteSource),
      m_pSource (MakeSource (sourcePath)),
      m_aBlocks (kNumChannels, std::vector<int> (kBlockSize, 0))
{
    // These pointers refer to the vectors' storage, so the blocks must not be resized afterwards.
    for (auto& block : m_aBlocks)
        m_ppBlocks.push_back (block.data());
}

CRFAudioFileConverter::~CRFAudioFileConverter()
{
    // Derived destructors close their output first; this guards against one that did not.
    jassert (m_bClosed);
    // Skipped on the converter's own thread, which would otherwise wait for its own end.
    if (juce::Thread::getCurrentThread() != this)
        stopThread (-1);
    // Releases the source's open stream before the deletion, because some platforms refuse to
    // delete an open file.
    m_pSource.reset();

    if (m_bDeleteSource)
        juce::File (m_sSourcePath).deleteFile();
}

juce::String CRFAudioFileConverter::GetJobStatus() const
{
    const juce::ScopedLock hold (m_lock);
    return m_sStatus;
}

bool CRFAudioFileConverter::RunThread (int priority, CRFProgressHost* host)
{
    CRFBlockingProgressHost blocking;
    // The host given by the caller comes first, then the installed one, then the local one that
    // needs no window.
    if (host == nullptr)
        host = g_defaultHost.load (std::memory_order_acquire);
    if (host == nullptr)
        host = &blocking;

    return host->RunJob (*this, priority, LocalizedOr ("Common_Action_Cancel", "Cancel"), kCancelTimeoutMs);
}

bool CRFAudioFileConverter::CloseOutput()
{
    if (m_bClosed)
        return m_bCloseResult;

    m_bClosed = true;
    // The thread has to end before Close, or a block could still be written while the file is
    // being completed.
    if (juce::Thread::getCurrentThread() != this)
        stopThread (-1);

    // Close stands first in the condition so that the file is closed even after a write error,
    // which still makes the result false.
    m_bCloseResult = Close() && ! HasWriteError();
    return m_bCloseResult;
}

void CRFAudioFileConverter::run()
{
    // A missing, unopened or empty source ends the run here, without telling the listeners; it
    // also keeps the progress division below from dividing by zero.
    const int total = m_pSource != nullptr && m_pSource->IsSuccessfullyCreated() ? m_pSource->GetTotalFrames() : 0;
    if (total <= 0)
        return;

    {
        const juce::ScopedLock hold (m_lock);
        m_sStatus = LocalizedOr ("ImportData_Title", "Converting the recording");
    }

    int written = 0;
    while (! threadShouldExit())
    {
        const int n = m_pSource->FillBuffers (m_ppBlocks.data(), kBlockSize);

        if (n > 0 && ! HasWriteError() && ! Write (m_ppBlocks.data(), n))
            m_bWriteError.store (true, std::memory_order_release);

        written += std::max (0, n);
        m_iFramesWritten.store (written, std::memory_order_release);
        // With 65536 source frames, two full blocks give 32768 / 65536 = 0.5.
        m_dProgress.store (static_cast<double> (written) / total, std::memory_order_release);

        // A write error ends the run: the rest could not reach the file either.
        if (HasWriteError())
            break;

        // A short block marks the end of the source: 40000 frames arrive as 16384, 16384 and 7232.
        // A length that is an exact multiple of the block size ends with a block of 0.
        if (n < kBlockSize)
        {
            // Lasts up to 500 ms, but a stop request wakes the thread sooner.
            wait (500);
            break;
        }
    }

    // Reached after a cancel or a write error as well, so a listener cannot take the call as
    // success.
    CallListeners ([this] (CRFAudioFileConverterListener& l) { l.OnRFAudioFileConverterFinished (this); });
}
