#pragma once

#include "audio/player/CAudioFilePlayerPcmOutput.h"
#include "audio/player/CElastiqueMCIf.h"
#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "audio/player/CRFAudioPlayerSettings.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "audio/player/CRFAudioPlayerWorkflow.h"
#include "audio/player/CRFSeqPlayer.h"
#include "audio/player/CRealTimeWake.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLRingBuffer.h"
#include "base/CHVLSingleton.h"
#include "engine/CRFAudioProcessRecorder.h"
#include "engine/CRFAudioProcessSource.h"
#include "engine/RFEngineRate.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

class AudioEffectX;
class CRFAudioPlayerRecording;
class CRFEffectManager;

// The song player: one song of the library playing along with the guitar. The player thread
// decodes the song through the playback engine, runs the part-extraction unit over it (only while
// part extraction is on; its first L outputs after a start are dropped, so nothing waits for it)
// and keeps two time-aligned rings filled (dry, and part-extracted, or the dry signal again while
// part extraction is off). From these it runs the stretcher ahead of playback: it reads from the
// ring that is heard, drops as much from the other, stretches and shifts, and writes the result
// with the song position of every frame into the output ring. Process, on the audio thread, only
// copies out of that ring.
//
// Positions are kept in frames at the engine rate and follow what is heard: the stretcher's
// latency and the run-ahead do not count, so a song ends when its last frame has been output and a
// loop pass is sample-exact. A seek drops the run-ahead. A tempo, pitch or part-extraction change
// while the song is heard is made again from a frame just ahead of the heard one into the second
// output ring, and the audio thread crossfades into it there (so it is heard within a few device
// blocks, without a gap); while nothing is heard it is a seek to the heard position.
//
// Threads: control operations from any thread under the manager lock;
// run() on the player thread; Process on the audio thread. The
// player thread hands frames over through the lock-free rings and raises the busy flag (waiting
// out the block in flight) while it resets them. Process takes no lock and wakes the player
// thread through a semaphore. Values Process reads are single atomic words.
class CRFAudioPlayerManager : public CHVLSingleton<CRFAudioPlayerManager>,
                              public CHVLListenerOwner<CRFAudioPlayerManagerListener>,
                              public juce::Thread,
                              public juce::MessageListener,
                              public CRFAudioProcessSource,
                              public CRFAudioProcessRecorder,
                              public CRFSeqPlayerListener
{
public:
    static constexpr int kSampleRate = kRFEngineRate;
    static constexpr int kChannels = 2;
    static constexpr int kReadBlock = 9216;
    static constexpr int kKitBlock = 17408;
    static constexpr int kChunk = 512;     // output frames handed to the stretcher at once
    // Output the player thread keeps ready: at least this, and two device blocks.
    static constexpr int kRunAhead = 8192;
    static constexpr int kOutCapacity = 32768;
    static constexpr int kWakeFrames = 4096;
    static constexpr int kInputMargin = 4096;  // input kept beyond the stretcher's estimate, but at the end
    static constexpr int kSwitchMargin = 1024;  // output frames from the heard one to a change's switch
    static constexpr int kCrossfade = 128;      // output frames of the crossfade into a change
    static constexpr int kPublishFrames = 1024; // output of a change made before the audio thread may switch
    static constexpr int kPreRoll = 2048;       // input the stretcher runs on, unheard, before a change's first frame
    static constexpr int kFillLimit = 18432;
    static constexpr int kFillAll = 1 << 20;  // FillPlayerBuffer: until the rings reach their target
    enum { kStatusStopped = 0, kStatusPlaying = 2, kStatusPaused = 3 };
    enum { kMessageEndOfSongRecording = 123456, kMessageEndOfSong = 234567 };

    ~CRFAudioPlayerManager() override;

    // Asks the player thread to leave and wakes it from its wait; false when it did not stop in time.
    bool StopPlayerThread (int timeoutMs);

    juce::CriticalSection& ObtainCriticalSection() override { return m_mListenerCritical; }

    // The preferences the player loads at construction and saves at destruction; set before the
    // player is created. May stay null (defaults, nothing saved).
    static void SetSettingsStore (CRFAudioPlayerSettings* settings) noexcept { sm_pSettings = settings; }
    void SavePlayerSettingsToPrefs();

    // Whether a marker of the song names a program (never for the factory demo song).
    bool isAutoChangeAssigned() const;

    // Set by the application right after construction; may stay null.
    void SetWorkflow (CRFAudioPlayerWorkflow* workflow) noexcept { m_pWorkflow = workflow; }
    // The recording half, set by the application before the audio device starts and cleared
    // after it stopped; Play tells it that playback starts, Pause and Stop that it ends.
    void SetRecording (CRFAudioPlayerRecording* recording) noexcept;
    CRFAudioPlayerRecording* GetRecording() const noexcept { return m_pRecording; }
    // Set by the application before any song is loaded; resolves the markers' program ids.
    void SetItemResolver (CRFSeqItemResolver* resolver) noexcept { m_pResolver = resolver; }
    // Message thread: a marker's program was refused.
    void AlertItemNotCompatible();

    // Loading. SetSong with null clears the song; false when no reader opens the song's file.
    bool SetSong (std::shared_ptr<CRFAudioPlayerSong> song, bool playWhenLoaded);
    void ClearSong();
    bool isSongEmpty (bool countLoading) const;
    bool IsLoading() const noexcept { return m_bLoading; }
    juce::Uuid GetSongID() const;
    // The song that plays (null without one) and the store of its pitch, tempo, loop and markers
    // into it, as the player does before it lets a song go.
    std::shared_ptr<CRFAudioPlayerSong> GetSong() const;
    void StoreSongAttributes();
    // Tells the listeners that the song's descriptive attributes (name, artist, ...) changed.
    void NotifySongAttributesUpdated();

    // Transport.
    void Play();
    void Pause();
    void Stop();
    int GetPlayingStatus() const noexcept { return m_iPlayingStatus; }

    // Position, in seconds of song time.
    double SetCurPositionBySecond (double seconds);
    double GetCurPositionAsSecond() const;
    double GetTotalTimeAsSecond() const noexcept { return m_iSongFrames.load() / (double) kSampleRate; }
    double GetCurPositionAsPercent() const;
    // The pending seek position when one is set, else the current one.
    double GetStartPositionAsSecond() const;

    // AB loop and modes.
    double SetABStartPositionBySecond (double seconds);
    double SetABEndPositionBySecond (double seconds, bool reseek);
    // The whole song again, as after loading a song without loop markers.
    void ClearABRange();
    // The same by percent of the song length (the end with reseek).
    double SetABStartPositionByPercent (double percent) { return SetABStartPositionBySecond (percent * 0.01 * GetTotalTimeAsSecond()); }
    double SetABEndPositionByPercent (double percent) { return SetABEndPositionBySecond (percent * 0.01 * GetTotalTimeAsSecond(), true); }
    double GetABStartPositionAsSecond() const noexcept { return m_iABStart.load() / (double) kSampleRate; }
    double GetABEndPositionAsSecond() const noexcept { return m_iABEnd.load() / (double) kSampleRate; }
    bool IsABEnabled() const noexcept { return m_bAB; }
    void EnableAB (bool on);
    void ToggleAB() { EnableAB (! m_bAB); }
    void SetRepeatMode (int mode);
    int GetRepeatMode() const noexcept { return m_iRepeatMode; }
    void EnableShuffle (bool on);
    bool IsShuffleEnabled() const noexcept { return m_bShuffle; }
    void EnableAutoChange (bool on);
    bool IsAutoChangeEnabled() const noexcept { return m_bAutoChange; }

    // Tempo and pitch: no lock, no event; Process takes them at its next block. Non-finite ratios
    // are refused; both are limited to the stretcher's range.
    void SetPitchRatio (double ratio);
    double GetPitchRatio() const noexcept { return m_dPitchRatio; }
    void SetTempoRatio (double ratio);
    double GetTempoRatio() const noexcept { return m_dTempoRatio; }
    void setPitchChangeEnabled (bool on) noexcept;
    void setTempoChangeEnabled (bool on) noexcept;

    // Markers of the song in place (nothing, -1 or null without one), under the manager lock.
    int AddSeqData (double time, const juce::Uuid& effectId, const juce::Uuid& vuskId, int vuskOnOff, int flags,
                    bool selected, bool enableAutoChange);
    bool RemoveSeqData (int index);
    void ChangeSeqDataTime (int index, double time);
    void SetSeqEffectID (int index, const juce::Uuid& id);
    void SetSeqVuskID (int index, const juce::Uuid& id);
    void SelectSeqData (int index, bool exclusive);
    int GetNumSeqData (bool excludeLoopMarkers) const;
    int GetSeqDataIndex (const juce::Uuid& id) const;
    // A copy: the list may change once the lock is released.
    bool GetSeqDataByIndex (int index, tagRFSeqData& marker) const;
    bool GetSeqDataByID (const juce::Uuid& id, tagRFSeqData& marker) const;
    // The list itself, for callers that hold the manager lock (ObtainManagerLock).
    CRFSeqPlayer* GetSeqPlayer() const noexcept { return m_pSeq.get(); }
    juce::CriticalSection& ObtainManagerLock() noexcept { return m_mManagerLock; }

    // Audio thread: the song's next frames at the engine rate, zeros when nothing plays.
    void Process (float** buffers, int numSamples) override;
    // Audio thread: a player that does not play starts `offset` frames into the next block, as if
    // Play had come then (the count-in's start of the song); Play, Pause and Stop take over from it.
    void StartAt (int offset) noexcept override;
    // Audio thread: the master mix, handed on to the recording half.
    void masterOutputRecording (const float** buffers, int numChannels, int numSamples) override;

    // Whether a song or a seek is still waiting for the player thread.
    bool IsBusy() const;
    // Frames buffered ahead of Process: the output ready for it and, once that is topped up, the
    // decoded input behind it.
    int GetBufferedFrames() const noexcept;
    // The song's end has been read and its output is all made.
    bool IsReaderAtEnd() const noexcept { return m_bReaderEnd && m_bMadeEnd; }
    int GetPartExtractionLatency() const noexcept { return m_iLatency; }
    // Output frames heard as zeros while the song ran: what the stretcher could not give, and what
    // the audio thread found missing in the output ring.
    long long GetStretcherShortfall() const noexcept { return m_pKit->GetShortfallFrames() + m_iUnderrun.load(); }

private:
    friend class CHVLSingleton<CRFAudioPlayerManager>;
    CRFAudioPlayerManager();

    void run() override;
    void handleMessage (const juce::Message& message) override;

    void OnRFSeqPlayerCurDataIndexChanged (CRFSeqPlayer*, int index, juce::Uuid id) override;
    void OnRFSeqPlayerDataAdded (CRFSeqPlayer*, int index, juce::Uuid id) override;
    void OnRFSeqPlayerDataRemoved (CRFSeqPlayer*, int index, juce::Uuid id) override;
    void OnRFSeqPlayerDataChanged (CRFSeqPlayer*, int index, juce::Uuid id) override;
    void OnRFSeqPlayerSelectedDataChanged (CRFSeqPlayer*, int index, juce::Uuid id) override;
    void MoveLoopMarker (int flag, double seconds);
    void LoadPlayerSettingsFromPrefs();
    void BuildMarkers (const juce::XmlElement* seq);

    void CheckSongChange();
    void CheckTimeChange();
    // Decodes into the rings (count blocks at most) and runs the output ahead.
    void FillPlayerBuffer (int count);
    void FillRings (int count);
    void ClearPlayerBuffer();
    void HoldAudioThread() noexcept;
    void ReleaseAudioThread() noexcept;
    void WriteRings (float** dry, int frames);
    void FlushPartExtraction();
    void PrimeKit();
    void ApplyKitRatios() noexcept;
    void RequestSeekFrames (long long frame);
    // The new status, told to the listeners when it changed; the cue start is over. Under the manager lock.
    void EnterPlayingStatus (int status);
    // The song's item takes the library's locks, and the library's callers ask the player under
    // them: the item is read and written only without the manager lock. What goes into it is
    // captured under the lock and stored after.
    struct SongState
    {
        std::shared_ptr<CRFAudioPlayerSong> song;
        double pitch = 1.0, tempo = 1.0, start = 0.0, end = 0.0;
        std::unique_ptr<juce::XmlElement> seq;
    };
    SongState CaptureSongState() const;
    static void StoreSongState (SongState state);

    // Player thread: stretches into the output ring up to its target.
    void RunAhead();
    int RunAheadTarget() const noexcept;
    // One piece of output; false when it has to wait (for input, or for a seek it asked for).
    bool MakeChunk (int n) noexcept;
    // A ratio changed: made again at once while nothing is heard, else on the player thread.
    void RebuildRunAhead() noexcept;
    // Player thread: starts making the output again into the other ring, from a chunk boundary a
    // little ahead of the heard frame; false when the heard ring holds no such boundary yet.
    bool StartSwitch();
    void TakeSwitchResult();
    void PublishSwitch() noexcept;
    void ResetRender (long long frame, long long total);
    // Runs the stretcher over the pre-roll, its output dropped; false while it waits for input.
    bool RunPreRoll() noexcept;
    // Audio thread: frames of one output ring with their positions; crossfades into a change.
    int TakeOut (int side, float** dest, int n) noexcept;
    int ReadOut (float** buffers, int numSamples) noexcept;
    bool RenderDiffers() const noexcept;
    void CurrentRatios (float& stretch, float& pitch) const noexcept;
    int ReadKitInput (float** dest, int frames, bool bypassed) noexcept;
    static int PullKitInput (void* context, float** dest, int frames);
    // A seek that re-makes the loop: the frames made before it stop at the loop end.
    void RequestLoopSeekFrames (long long frame);
    long long EndFrame() const noexcept { return m_bAB ? m_iABEnd.load() : m_iSongFrames.load(); }
    long long StartFrame() const noexcept { return m_bAB ? m_iABStart.load() : 0; }
    bool IsPartExtractionBypassed() const noexcept;
    static long long ToFrames (double seconds) noexcept;

    inline static CRFAudioPlayerSettings* sm_pSettings = nullptr;

    // Collaborators.
    CRFEffectManager* m_pEffectManager = nullptr;
    AudioEffectX* m_pPartExtraction = nullptr;
    CRFAudioPlayerWorkflow* m_pWorkflow = nullptr;
    CRFSeqItemResolver* m_pResolver = nullptr;
    std::atomic<CRFAudioPlayerRecording*> m_pRecording { nullptr };
    std::atomic<int> m_iRecordingCalls { 0 };
    // Calls the recording half, if any; SetRecording waits for a call in progress.
    template <typename Fn>
    void CallRecording (Fn&& fn)
    {
        m_iRecordingCalls.fetch_add (1);
        if (auto* recording = m_pRecording.load())
            fn (*recording);
        m_iRecordingCalls.fetch_sub (1);
    }
    std::unique_ptr<CRFSeqPlayer> m_pSeq;
    bool m_bMovingLoopMarker = false; // under the manager lock
    std::unique_ptr<CAudioFilePlayerPcmOutput> m_pEngine;
    std::unique_ptr<CAudioPlayerInput> m_pReader;
    CElastiqueMCIf* m_pKit = nullptr;
    std::unique_ptr<CHVLRingBuffer<float>> m_pDryRing, m_pWetRing;
    std::shared_ptr<CRFAudioPlayerSong> m_pSong;

    // Song and transport. Positions in frames.
    juce::Uuid m_uuidSong { juce::Uuid::null() }, m_uuidOriginal { juce::Uuid::null() };
    std::atomic<long long> m_iSongFrames { 0 };
    std::atomic<int> m_iPlayingStatus { kStatusStopped };
    std::atomic<int> m_iRepeatMode { 0 };
    std::atomic<bool> m_bShuffle { false }, m_bAB { false }, m_bAutoChange { true };
    std::atomic<long long> m_iABStart { 0 }, m_iABEnd { 0 };
    std::atomic<long long> m_iCurFrame { 0 };        // song frame of the next output frame
    std::atomic<long long> m_iPendingSeek { -1 };

    std::atomic<double> m_dPitchRatio { 1.0 }, m_dTempoRatio { 1.0 }, m_dStretch { 1.0 };
    std::atomic<bool> m_bPitchChange { false }, m_bTempoChange { false };

    // The pending song, with what the player thread needs of its item read ahead.
    struct NextInput
    {
        std::unique_ptr<CAudioPlayerInput> reader;
        std::shared_ptr<CRFAudioPlayerSong> song;
        juce::Uuid id { juce::Uuid::null() }, originalId { juce::Uuid::null() };
        juce::var pitch, tempo;
        std::unique_ptr<juce::XmlElement> seq;
        long long frames = 0;
        bool play = false;
    } m_next;

    // Flags.
    std::atomic<bool> m_bBusy { false }, m_bEnd { false }, m_bReaderEnd { false }, m_bLoading { false };
    // A seek restarted the stretcher: it is primed once the rings have frames, before any output.
    std::atomic<bool> m_bPrimeKit { false };

    // Process state (audio thread).
    std::atomic<int> m_iStartCue { -1 };             // StartAt's offset for the next block
    std::atomic<bool> m_bCueStarted { false };       // playing from StartAt until Play, Pause or Stop
    void ProcessFrom (float** buffers, int numSamples);
    int m_iFramesSinceWake = 0;
    std::atomic<long long> m_iOutRead { 0 };         // output frames taken since the last reset
    std::atomic<int> m_iDeviceBlock { 0 };
    std::atomic<long long> m_iUnderrun { 0 };
    // Nothing heard yet since the last reset: missing output is the refill, not a gap.
    std::atomic<bool> m_bRefill { true };

    // Run-ahead state (player thread). Two output rings, each with the song frame after every
    // output frame: the audio thread reads one; a change is made into the other.
    std::unique_ptr<CHVLRingBuffer<float>> m_apOutRing[2];
    std::unique_ptr<CHVLRingBuffer<long long>> m_apPosRing[2];
    std::atomic<int> m_iReadSide { 0 };              // the ring heard (audio thread; player under the busy flag)
    std::atomic<int> m_iWriteSide { 0 };             // the ring made into (player thread)
    // The handover of a change: the player makes it (building), hands it over at an output frame
    // (published), and the audio thread switches there or finds it too late (rejected).
    enum { kSwitchIdle, kSwitchBuilding, kSwitchPublished, kSwitchDone, kSwitchRejected };
    std::atomic<int> m_iSwitchState { kSwitchIdle };
    std::atomic<long long> m_iSwitchAt { -1 };       // output frame count at which the other ring is heard
    int m_iFadeLeft = 0;                             // audio thread: crossfade frames still to mix
    int m_iRetryMargin = kSwitchMargin;
    bool m_bSwitchAgain = false;
    int m_iPreRoll = 0;                              // input frames of pre-roll the stretcher has still to deliver
    // Chunk ends of each ring's output (output frame count, song frame after it), newest last.
    struct ChunkEnd { long long total = 0, frame = 0; };
    static constexpr int kChunkHistory = 128;
    ChunkEnd m_aChunkEnds[2][kChunkHistory];
    int m_aiChunkCount[2] {};
    void AddChunkEnd (int side, long long total, long long frame) noexcept;
    long long m_iMadeFrame = 0;                      // song frame after the last frame made
    long long m_iMadeTotal = 0;                      // output frames made since the last reset
    std::atomic<long long> m_iEndAt { -1 };          // output frame count at which the song ends
    // While a jump back to the loop start waits for the player thread: the loop end, past which
    // the audio thread plays none of what the rings still hold (-1: no such jump).
    std::atomic<long long> m_iLoopCut { -1 };
    std::atomic<bool> m_bMadeEnd { false };
    int m_iEmptyBlocks = 0;
    std::atomic<bool> m_bLastBypass { true };        // the part-extraction state the output is made with
    long long m_iFedToKit = 0;
    bool m_bPullBypassed = true, m_bPullFlush = false;
    long long m_iHeard = 0;                          // input frames the stretcher gave out since the last reset
    // The ratios the stretcher was last set to, and whether nothing of its output has been heard
    // since the last reset (cleared by the audio thread).
    std::atomic<float> m_fKitStretch { 1.0f }, m_fKitPitch { 1.0f };
    double m_dKitAdvance = 1.0;
    std::atomic<bool> m_bKitFresh { false };

    int m_iLatency = 8192;
    // Part extraction on the player thread.
    bool m_bUnitRunning = false;
    int m_iUnitDrop = 0, m_iUnitOwed = 0;
    int m_iFillTarget = kFillLimit;
    // Not the singleton's class lock: the singleton deletes the player under that one, and the
    // destructor must be able to join a player thread that is waiting for the manager lock.
    juce::CriticalSection m_mManagerLock;
    std::atomic<bool> m_bInProcess { false };
    CRealTimeWake m_wake;

    // Work buffers.
    std::vector<float> m_afRead, m_afWet, m_afMade, m_afFade;
    std::vector<long long> m_aiMadePos;
    float* m_apMade[kChannels] {};
    float* m_apRead[kChannels] {};
    float* m_apWet[kChannels] {};
    float* m_apFade[kChannels] {};
    float m_afFadeIn[kCrossfade] {};                 // equal-power gains of the new output

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioPlayerManager)
};
