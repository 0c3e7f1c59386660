#pragma once

#include "audio/base/CRingBufferPcm.h"
#include "audio/player/CAudioFilePlayerBase.h"
#include "audio/player/CRealTimeFsConverterPcmOutput.h"
#include "base/CCriticalSection.h"

// The playback engine: a reader thread decodes the input ahead into a 262,144-frame ring,
// converting to the output rate on the way in; Process pulls frames out through the output chain.
// A mono input is heard on both channels. A read error drops the input and never plays what the
// failed read left in the buffer.
//
// Threads: see CAudioFilePlayerBase. Lock order: reader lock, then ring lock. The reader lock
// covers the input's position and data; the ring lock the pull's read and the seek's reset. The
// reader writes the ring holding only the reader lock (single writer, single reader). What other
// threads ask of the input's position (frames left, a read error) is published under the reader
// lock as atomic words, so nothing reads the input's own state outside that lock.
class CAudioFilePlayerPcmOutput : public CAudioFilePlayerBase
{
public:
    static constexpr unsigned int kRingFrames = 262144;
    static constexpr unsigned int kReadFrames = 16384;
    static constexpr unsigned int kMaxStepFrames = 1023;
    static constexpr unsigned int kRefillThreshold = 65536;
    static constexpr unsigned int kSlowDriveRefillThreshold = 196608;

    explicit CAudioFilePlayerPcmOutput (int channels);
    ~CAudioFilePlayerPcmOutput() override;

    int StartThread (int priority) override;
    double SetCurTimeSecond (double seconds) override;
    double GetBufferFilledPercent() const override { return m_ring.GetBufferFilledPercent(); }
    unsigned int GetBufferFilledSamples() const noexcept { return m_ring.GetBufferFilledSamples(); }

protected:
    int Run() override;
    unsigned int ProcessPlay (float** output, unsigned int frames) override;
    void SetupConverter() override;
    void FillSilence (float** output, unsigned int frames, unsigned int offset) override;
    int GetThreadPriority() const override { return 3; }
    bool ReachedEndOfAudioFile() const override;

private:
    void WriteToBuffer();
    void DropInputAfterReadError();
    // With the reader lock held (or the reader thread stopped).
    void PublishInputState (CAudioPlayerInput& input) noexcept;

    std::atomic<double> m_dConverterRatio { 1.0 };
    std::atomic<std::int64_t> m_iFramesRead { 0 };
    std::atomic<unsigned int> m_uRefillThreshold { kRefillThreshold };
    std::atomic<long long> m_llInputFramesLeft { 0 };
    std::atomic<bool> m_bInputReadError { false };
    CCriticalSection m_mReaderLock;
    CCriticalSection m_mRingLock;
    CRingBufferPcm m_ring;
    CSimpleBufferPcm m_readBuffer;
    CSimpleBufferPcm m_conversionBuffer;
    CRealTimeFsConverterPcmOutput m_converter;
};
