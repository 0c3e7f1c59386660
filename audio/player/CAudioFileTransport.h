/*
 * Defines one interface for transports, with defaults that do nothing: an optional command that a
 * derived class leaves alone returns false or the present value, while the pure virtual members
 * have to be supplied. The state queries work from a single atomic word that derived classes set.
 * Events go from NotifyListeners through the listener owner base to whoever has registered.
 */
#pragma once

#include "audio/player/CAudioFileTransportListener.h"
#include "base/CHVLListenerOwner.h"

#include <atomic>

class CDynamicControlParams;
class CMarker;

// The transport that owners and views program against. State: 0 stopped or paused, 1 playing,
// 4 fast forward, 5 rewind, 6 a play-from segment, 7 a play-to segment.
//
// Threads: listeners are added and removed from any thread and called on the thread that raised
// the event; the state is a single atomic word.
class CAudioFileTransport : public CHVLListenerOwner<CAudioFileTransportListener>
{
public:
    // The numbers matter, since IsPlaying compares them directly; 2 has no name here but counts as
    // not playing.
    enum State { kStopped = 0, kPlaying = 1, kFastForward = 4, kRewind = 5, kPlayingFrom = 6, kPlayingTo = 7 };

    ~CAudioFileTransport() override = default;

    juce::CriticalSection& ObtainCriticalSection() override { return m_mListenerCritical; }

    virtual int Process (float** input, float** output, unsigned int frames) = 0;
    virtual bool Play() { return false; }
    virtual bool Pause() { return false; }
    virtual bool Stop() = 0;
    virtual bool FastForward() { return false; }
    virtual bool Rewind() { return false; }
    virtual bool PlayFrom() { return false; }
    virtual bool PlayTo() { return false; }
    // Without an override nothing moves, and the caller gets the present time back.
    virtual double SetCurTimeSecond (double) { return GetCurTimeSecond(); }
    virtual double SetCurPositionPercent (double) { return GetCurPositionPercent(); }
    virtual bool SetContinuousPlayback (bool) { return false; }
    // Scans and preview segments count as playing too.
    virtual bool IsPlaying() const { const int s = m_iState; return s != 0 && s != 2; }
    // Pausing also gives state 0, so the time tells the two apart: state 0 at 12 seconds is
    // neither playing nor stopped.
    virtual bool IsStopped() const { return m_iState == 0 && ! (GetCurTimeSecond() > 0.0); }
    virtual bool IsPlayingFrom() const { return m_iState == kPlayingFrom; }
    virtual void GetPeakLeveldB (float* levels) = 0;
    virtual bool IsClippedInternally (int) const { return false; }
    virtual double GetCurTimeSecond() const = 0;
    virtual double GetCurPositionPercent() const = 0;
    virtual double GetBufferFilledPercent() const = 0;
    virtual bool GetContinuousPlayback() const { return false; }
    virtual bool WantsNextSong() { return false; }
    virtual bool WantsPreviousSong() { return false; }
    virtual bool CanEjectCurrentSong() const { return true; }
    virtual CMarker* GetMarkerPtr() = 0;
    virtual bool JumpToMarker (int) { return false; }
    virtual bool JumpToNextMarker() { return false; }
    virtual bool JumpToPreviousMarker() { return false; }
    virtual int GetCurrentMarkerIndex() const = 0;
    // Null unless overridden, so a caller has to check before use.
    virtual CDynamicControlParams* GetDynamicControlParamsPtr() { return nullptr; }

    int GetState() const noexcept { return m_iState; }

protected:
    template <typename Fn>
    void NotifyListeners (Fn&& fn) { CallListeners (std::forward<Fn> (fn)); }

    std::atomic<int> m_iState { kStopped };
};
