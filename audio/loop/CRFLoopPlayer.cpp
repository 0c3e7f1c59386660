#include "audio/loop/CRFLoopPlayer.h"

#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CRFAudioFile.h"
#include "audio/player/CAudioFilePlayerPcmOutput.h"

#include <cmath>
#include <cstring>

namespace
{
// The decode thread looks again this often when the ring is full or the engine is buffering.
constexpr int kIdleWaitMs = 5;
constexpr int kFullWaitMs = 1000;

juce::Thread::Priority PriorityFor (int level)
{
    return level >= 6 ? juce::Thread::Priority::high : juce::Thread::Priority::normal;
}
} // namespace

CRFLoopPlayer::CRFLoopPlayer (const juce::String& threadName, int priority, juce::CriticalSection* passLock)
    : juce::Thread (threadName),
      m_passLock (passLock != nullptr ? *passLock : m_ownPassLock),
      m_iPriority (priority),
      m_ring (kNumChannels, kRingCapacity),
      m_aDecode (kNumChannels, std::vector<float> (kBlockSize, 0.0f)),
      m_pEngine (std::make_unique<CAudioFilePlayerPcmOutput> (kNumChannels))
{
    for (auto& channel : m_aDecode)
        m_ppDecode.push_back (channel.data());

    m_pEngine->SetOutputSampleRate (static_cast<float> (kSampleRate));
    m_pEngine->SetContinuousPlayback (true);
}

void CRFLoopPlayer::StartDecoding()
{
    if (! m_bShutDown && ! isThreadRunning())
        startThread (PriorityFor (m_iPriority));
}

CRFLoopPlayer::~CRFLoopPlayer()
{
    jassert (m_bShutDown);
    Shutdown();
}

void CRFLoopPlayer::Shutdown()
{
    if (m_bShutDown)
        return;

    m_bShutDown = true;
    SetPlaying (false);
    signalThreadShouldExit();
    m_wake.Signal();
    stopThread (-1);

    const juce::ScopedLock pass (m_passLock);
    m_bBusy = true;
    m_pEngine->Stop();
    m_pEngine->EjectInputFile();
    m_pEngine.reset();
    m_pReader.reset();
}

bool CRFLoopPlayer::HasFile() const noexcept
{
    return m_pReader != nullptr;
}

void CRFLoopPlayer::ResetRing()
{
    // Keep the audio side out, wait until it has left, then empty the ring.
    m_bBusy.store (true, std::memory_order_seq_cst);
    while (m_iInProcess.load (std::memory_order_seq_cst) != 0)
        juce::Thread::yield();
    m_ring.Reset();
}

bool CRFLoopPlayer::LoadFile (const juce::String& path, long long endOffset)
{
    if (path.isEmpty())
        return false;

    std::unique_ptr<CAudioPlayerInput> reader (RFCreateAudioPlayerInput (path.toWideCharPointer()));
    if (reader == nullptr)
        return false;

    const juce::ScopedLock pass (m_passLock);
    ResetRing();
    m_pEngine->Stop();
    m_pEngine->EjectInputFile();
    m_pReader = std::move (reader);
    m_pEngine->SetPlayerInput (m_pReader.get());
    m_pEngine->Play();

    const double rate = m_pReader->GetSampleRate() > 0 ? static_cast<double> (m_pReader->GetSampleRate()) : kSampleRate;
    m_dLoopEnd = endOffset >= 1 ? static_cast<double> (endOffset) / rate : m_pReader->GetTotalTimeSecond();
    m_bBusy = false;
    m_wake.Signal();
    return true;
}

void CRFLoopPlayer::SetPlaying (bool playing)
{
    {
        const juce::ScopedLock pass (m_passLock);
        ResetRing();
        if (m_pEngine != nullptr && m_pReader != nullptr)
            m_pEngine->SetCurTimeSecond (0.0);
        m_bPlaying = playing;
        m_bBusy = false;
    }
    m_wake.Signal();
}

void CRFLoopPlayer::ProcessLoop (float** out, int frames) noexcept
{
    m_iInProcess.fetch_add (1, std::memory_order_seq_cst);
    int copied = 0;

    if (! m_bBusy.load (std::memory_order_seq_cst) && m_bPlaying.load (std::memory_order_acquire))
        copied = m_ring.Read (out, frames);

    m_iInProcess.fetch_sub (1, std::memory_order_seq_cst);

    if (copied > 0 && m_ring.GetFillCount() <= kRefillBelow)
        m_wake.Signal(); // no lock: a semaphore post

    for (int channel = 0; channel < kNumChannels; ++channel)
        if (copied < frames)
            std::memset (out[channel] + copied, 0, sizeof (float) * static_cast<size_t> (frames - copied));
}

CRFLoopPlayer::Pass CRFLoopPlayer::DecodePass()
{
    // Tried, not waited for: a control operation holds the lock only briefly; the thread looks
    // again soon.
    const juce::ScopedTryLock pass (m_passLock);

    if (! pass.isLocked())
        return Pass::kTryAgain;

    if (m_pReader == nullptr || m_bBusy || m_ring.GetFillCount() > kRefillBelow)
        return Pass::kNothingToDo;

    // Rounded, not truncated: a loop end in seconds comes back as whole frames.
    const long long remaining = std::llround ((m_dLoopEnd.load() - m_pEngine->GetCurTimeSecond()) * kSampleRate);
    const int wanted = remaining > 0 ? static_cast<int> (std::min<long long> (kBlockSize, remaining)) : 0;
    const int got = wanted > 0 ? m_pEngine->Process (nullptr, m_ppDecode.data(), static_cast<unsigned int> (wanted)) : 0;

    if (got > 0)
        m_ring.Write (m_ppDecode.data(), std::min (got, m_ring.GetFreeCount()));

    // The loop end is reached only once every frame before it was delivered.
    if (remaining <= 0 || (remaining <= kBlockSize && got >= remaining))
        m_pEngine->SetCurTimeSecond (0.0);

    // The file ended before the loop end: start it again.
    if (m_pEngine->WantsNextSong())
    {
        m_pEngine->SetCurTimeSecond (0.0);
        m_pEngine->Play();
    }

    return got > 0 ? Pass::kDecoded : Pass::kTryAgain;
}

void CRFLoopPlayer::run()
{
    while (! threadShouldExit())
    {
        const Pass pass = DecodePass();

        // With the ring full (or nothing loaded) sleep until the audio side or a control wakes the
        // thread; while the engine is still buffering, look again soon.
        if (pass != Pass::kDecoded)
            m_wake.Wait (pass == Pass::kNothingToDo ? kFullWaitMs : kIdleWaitMs);
    }
}
