#pragma once

#include "base/CHVLSingleton.h"
#include "engine/CFsCwInterpolation.h"
#include "engine/CRFAudioProcessRecorder.h"
#include "engine/CRFAudioProcessSource.h"
#include "engine/RFEngineRate.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CRFEffectManager;

// The master audio callback: runs every device block through the fixed stage order at the engine
// rate, converting the device input to it and the master mix back to the device rate.
//
// Threads: the setters, SetBlockSize, SetSampleRate, Resume and Suspend run under the audio device
// manager's lock while no block runs; OnIOCallback runs on the audio thread under the same lock.
// add/removeRecorderCallback and the three flags belong to the message thread: the audio thread
// reads an immutable snapshot of the callback list and the flags as atomics.
class CRFAudioProcessor : public CHVLSingleton<CRFAudioProcessor>
{
public:
    static constexpr int kEngineRate = kRFEngineRate;
    static constexpr int kNumLanes = 16;

    // The lanes of the work buffer. A lane can carry several signals in one pass, one after the
    // other in stage order: the names that share a number are those signals.
    enum WorkLane : int
    {
        kLaneGuitar = 0,            // the mono guitar after the high-pass stage, again after the pickup stage
        kLaneMonoSpare = 1,         // carries nothing: the second channel of the mono stages
        kLaneAuditionL = 2,         // the audition riff,
        kLaneAuditionR = 3,
        kLaneChainL = 2,            // then the guitar chain's output,
        kLaneChainR = 3,
        kLaneBusL = 2,              // then the five-channel mixer's second bus
        kLaneBusR = 3,
        kLaneInputMixL = 4,         // the three-channel mixer's output,
        kLaneInputMixR = 5,
        kLaneEmphasised = 4,        // then the emphasised guitar, also the chain's side input,
        kLaneChainSide = 5,         // with the chain's side output beside it,
        kLaneGuitarOutL = 4,        // then the de-emphasised chain output
        kLaneGuitarOutR = 5,
        kLaneMetronome = 6,         // the metronome click (mono)
        kLaneMetronomeSpare = 7,    // carries nothing: the metronome's second channel
        kLaneEchoL = 8,             // the vocal echo
        kLaneEchoR = 9,
        kLaneSongL = 10,            // the song from the player manager
        kLaneSongR = 11,
        kLaneLoudSongL = 12,        // the song after the loudness stage
        kLaneLoudSongR = 13,
        kLaneDrumsL = 14,           // the drum pattern
        kLaneDrumsR = 15,
    };
    static_assert (kLaneDrumsR + 1 == kNumLanes, "every lane has a name");
    static constexpr std::uint32_t kRingSize = 131072;
    static constexpr std::uint32_t kRingMask = kRingSize - 1;
    static constexpr int kRingCushion = 8;
    static constexpr double kSideLobeAttenuation = 85.0;

    ~CRFAudioProcessor() override;

    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    virtual void OnIOCallback (const float** input, int numInputChannels, float** output, int numOutputChannels,
                               int numSamples);
    virtual void SetBlockSize (int blockSize);
    virtual void SetSampleRate (double sampleRate);
    virtual void Resume();
    virtual void Suspend();

    void setEffect (CRFEffectManager* effect) noexcept { m_pEffect = effect; }
    void setPlayer (CRFAudioProcessSource* player) noexcept { m_pPlayer = player; }
    void setAudition (CRFAudioProcessSource* audition) noexcept { m_pAudition = audition; }
    void setRecorder (CRFAudioProcessRecorder* recorder) noexcept { m_pRecorder = recorder; }
    void setDrum (CRFAudioProcessSource* drum) noexcept { m_pDrum = drum; }

    // Message thread. A pointer added twice is held twice; removal takes the first entry and returns
    // once no block can still be calling the removed recorder.
    void addRecorderCallback (CRFAudioProcessRecorder* recorder);
    void removeRecorderCallback (CRFAudioProcessRecorder* recorder);

    std::uint32_t GetDeviceBlockCapacity() const noexcept { return m_uDeviceBlockCapacity; }
    std::uint32_t GetEngineBlockCapacity() const noexcept { return m_uEngineBlockCapacity; }
    double GetSampleRate() const noexcept { return m_dSampleRate; }
    int GetInputPhases() const noexcept { return m_iInputPhases; }

    // Once set, every block ends in silence and processing stops; nothing clears it.
    std::atomic<bool> m_bSilence { false };
    // Whether blocks are processed at all; clearing it stops processing after one more block.
    std::atomic<bool> m_bProcessEnabled { false };
    std::atomic<bool> m_bProcessedLastBlock { false };

private:
    friend class CHVLSingleton<CRFAudioProcessor>;
    CRFAudioProcessor();

    using RecorderList = std::vector<CRFAudioProcessRecorder*>;

    bool IsDeviceAtEngineRate() const noexcept { return (int) m_dSampleRate == kEngineRate; }
    float* Lane (WorkLane lane) noexcept { return m_afWork.data() + (size_t) lane * m_uEngineBlockCapacity; }
    void ProcessChunk (const float** input, int numInputChannels, float** output, int numOutputChannels,
                       int offset, int n, const RecorderList* recorders);
    void PublishRecorders (std::unique_ptr<RecorderList> list);
    static void Clear (std::vector<float>& buffer) noexcept;

    CRFEffectManager* m_pEffect = nullptr;
    CRFAudioProcessSource* m_pPlayer = nullptr;
    CRFAudioProcessSource* m_pAudition = nullptr;
    CRFAudioProcessRecorder* m_pRecorder = nullptr;
    CRFAudioProcessSource* m_pDrum = nullptr;

    // The audio thread reads m_pRecorderList; the message thread owns it through m_upRecorderList.
    std::unique_ptr<RecorderList> m_upRecorderList;
    std::atomic<const RecorderList*> m_pRecorderList { nullptr };
    std::atomic<std::uint32_t> m_uBlockSequence { 0 }; // odd while a block runs
    juce::CriticalSection m_mRecorderEdit;

    std::uint32_t m_uDeviceBlockCapacity = 0;
    std::uint32_t m_uEngineBlockCapacity = 0;
    int m_iMaxChunk = 0; // device samples one pass can take without overrunning the engine lanes
    double m_dSampleRate = 0.0;
    int m_iInputPhases = 16;

    std::vector<float> m_afWork;
    std::vector<float> m_afInput[2];
    std::vector<float> m_afConverted[2];
    std::vector<float> m_afMaster[2];
    std::vector<float> m_afOutput[2];
    std::vector<float> m_afRing[2];
    std::uint32_t m_uRingWrite = 0;
    std::uint32_t m_uRingRead = 0;

    std::unique_ptr<CFsCwInterpolation> m_pInputConverter;
    std::unique_ptr<CFsCwInterpolation> m_pOutputConverter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioProcessor)
};
