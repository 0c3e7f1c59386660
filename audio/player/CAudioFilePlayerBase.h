#pragma once

#include "audio/player/CRealTimeWake.h"
#include "audio/base/CThread.h"
#include "audio/file/CAudioPlayerInput.h"
#include "audio/file/CMarker.h"
#include "audio/player/CAudioFileTransport.h"
#include "audio/player/CDynamicControl.h"

#include <atomic>
#include <cstdint>

// Transport logic of the playback engine: play, pause, stop, scanning, the two preview segments,
// seeks, marker jumps and continuous mode, over a reader thread and ring that the derived class
// supplies.
//
// Threads: control calls come from the owner's threads and the message thread; Process from the
// owner's pull thread; Run on the reader thread. Shared state and counters are single atomic
// words; the derived class's locks order the rest.
class CAudioFilePlayerBase : public CThread, public CAudioFileTransport
{
public:
    explicit CAudioFilePlayerBase (int channels);
    ~CAudioFilePlayerBase() override = default;

    // The caller keeps the input and must not delete it before ejecting it.
    virtual void SetPlayerInput (CAudioPlayerInput* input);
    virtual void EjectInputFile();
    virtual float SetOutputSampleRate (float rate);

    bool Play() override;
    bool Pause() override;
    bool Stop() override;
    bool FastForward() override;
    bool Rewind() override;
    bool PlayFrom() override;
    bool PlayTo() override;
    // The seek; clears a pending marker jump and returns the new current time.
    double SetCurTimeSecond (double seconds) override;
    double SetCurPositionPercent (double percent) override;
    bool SetContinuousPlayback (bool on) override { m_bContinuous = on; return m_bContinuous; }
    CDynamicControlParams* GetDynamicControlParamsPtr() override { return &m_output; }
    double GetCurTimeSecond() const override;
    double GetCurPositionPercent() const override;
    void GetPeakLeveldB (float* levels) override;
    bool GetContinuousPlayback() const override { return m_bContinuous; }
    bool WantsNextSong() override { return m_bContinuous && ReachedEndOfAudioFile(); }
    bool WantsPreviousSong() override;
    virtual bool IsBusy() const;
    CMarker* GetMarkerPtr() override { return &m_marker; }
    bool JumpToMarker (int index) override;
    bool JumpToNextMarker() override;
    bool JumpToPreviousMarker() override;
    int GetCurrentMarkerIndex() const override;

    int Process (float** input, float** output, unsigned int frames) override;

    CAudioPlayerInput* GetPlayerInput() const noexcept { return m_pInput; }
    unsigned short GetNumChannels() const noexcept { return m_usNumChannels; }

protected:
    virtual unsigned int ProcessPlay (float** output, unsigned int frames) = 0;
    virtual unsigned int ProcessPlayFrom (float** output, unsigned int frames);
    virtual unsigned int ProcessPlayTo (float** output, unsigned int frames);
    virtual void SetupConverter() = 0;
    virtual void FillSilence (float** output, unsigned int frames, unsigned int offset) = 0;
    virtual int GetThreadPriority() const = 0;
    virtual bool ReachedEndOfAudioFile() const = 0;

    // The pull's half of the scanning: counters of the audio side.
    void AdvanceScan() noexcept;
    unsigned int ProcessSegment (float** output, unsigned int frames, bool playFrom);

    std::atomic<CAudioPlayerInput*> m_pInput { nullptr };
    // Wakes the reader thread: there is room in the ring, a seek, or a stop.
    CRealTimeWake m_readerWake;
    CDynamicControl m_output;
    unsigned short m_usNumChannels;
    std::atomic<unsigned int> m_uInputSampleRate { 2822400 };
    std::atomic<float> m_fOutputSampleRate { 44100.0f };
    std::atomic<unsigned int> m_uPlayedSinceScan { 0 };
    std::atomic<unsigned int> m_uWrittenSinceScan { 0 };
    std::atomic<double> m_dTimeBase { 0.0 };
    std::atomic<std::int64_t> m_iFramesPlayed { 0 };
    std::atomic<bool> m_bBuffering { true };
    std::atomic<bool> m_bContinuous { false };
    std::atomic<int> m_iSegmentLeft { 0 };
    std::atomic<double> m_dPlayFromStart { 0.0 };
    std::atomic<double> m_dMarkerJumpTime { -1.0 };
    CMarker m_marker;
};
