/*
 * Renders device audio in passes: each pass captures up to two input channels, converts them to
 * the engine rate, runs them with the song, audition and drum sources through the effect units,
 * and converts the master back for the device. Setting up a device means SetBlockSize and
 * SetSampleRate first, then Resume, which sizes every buffer from those two values. OnIOCallback
 * splits a device block into passes that fit these buffers, and ProcessChunk does the work.
 * Recorder lists are replaced whole rather than edited, with a block counter telling the editing
 * thread when the old list can go.
 */
#include "engine/CRFAudioProcessor.h"

#include "engine/CRFEffectManager.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace
{
constexpr int kFilterLength = 384;
constexpr int kCutoffHz = 22000;

// Does nothing when source and destination are the same; memmove also tolerates ranges that
// overlap.
void copySamples (const float* from, float* to, int n) noexcept
{
    if (n > 0 && from != to)
        std::memmove (to, from, sizeof (float) * (size_t) n);
}

void zeroSamples (float* to, int n) noexcept
{
    if (n > 0 && to != nullptr)
        std::memset (to, 0, sizeof (float) * (size_t) n);
}

// Faster device rates get fewer filter phases: 44100 and 48000 give 16, 96000 gives 8, 192000
// gives 4. Only the input converter uses this; the output converter stays at 16.
int inputPhasesFor (int deviceRate) noexcept
{
    if (deviceRate <= 48000)
        return 16;
    return deviceRate <= 96000 ? 8 : 4;
}
} // namespace

CRFAudioProcessor::CRFAudioProcessor()
    : m_upRecorderList (std::make_unique<RecorderList>()),
      m_pInputConverter (std::make_unique<CFsCwInterpolation> (2)),
      m_pOutputConverter (std::make_unique<CFsCwInterpolation> (2))
{
    m_pRecorderList = m_upRecorderList.get();
    m_pInputConverter->SetSideLobeAttenuation (kSideLobeAttenuation);
    m_pOutputConverter->SetSideLobeAttenuation (kSideLobeAttenuation);
    SetSampleRate ((double) kEngineRate);
}

CRFAudioProcessor::~CRFAudioProcessor() = default;

// A negative size becomes 0, which makes Resume compute a pass length of 0, and OnIOCallback then
// writes silence. The new size takes effect only at the next Resume.
void CRFAudioProcessor::SetBlockSize (int blockSize)
{
    m_uDeviceBlockCapacity = (std::uint32_t) std::max (blockSize, 0);
}

void CRFAudioProcessor::SetSampleRate (double sampleRate)
{
    m_dSampleRate = sampleRate;

    // The effects are told the engine rate whatever the device runs at, because they only see
    // converted samples.
    if (m_pEffect != nullptr)
        m_pEffect->SetSampleRate ((double) kEngineRate);

    // This is the same truncation IsDeviceAtEngineRate uses, so a fractional rate picks the
    // converter bypass consistently.
    const int deviceRate = (int) sampleRate;
    m_iInputPhases = inputPhasesFor (deviceRate);

    if (deviceRate > 0)
    {
        m_pOutputConverter->SetFilterCoeffs (kFilterLength, kEngineRate, (float) deviceRate, kCutoffHz, 16, 0.0);
        m_pInputConverter->SetFilterCoeffs (kFilterLength, deviceRate, (float) kEngineRate, kCutoffHz, m_iInputPhases, 0.0);
    }
}

void CRFAudioProcessor::Resume()
{
    if (m_dSampleRate > 0.0 && m_uDeviceBlockCapacity != 0)
    {
        // The extra 1.0 rounds up and leaves headroom for a pass that converts to one frame more
        // than the average. With equal rates, a 256-sample device block gives a capacity of 257.
        const float scaled = (float) m_uDeviceBlockCapacity * (float) kEngineRate;
        m_uEngineBlockCapacity = (std::uint32_t) ((double) scaled / m_dSampleRate + 1.0);
        if (m_pEffect != nullptr)
            m_pEffect->SetBlockSize ((int) m_uEngineBlockCapacity);
    }

    // The stereo pairs hold device-rate samples in some steps and engine-rate samples in others,
    // so they take the larger capacity. The work lanes only carry engine-rate samples and need no
    // more than the engine capacity.
    const size_t k = std::max (m_uDeviceBlockCapacity, m_uEngineBlockCapacity);
    m_afWork.assign ((size_t) kNumLanes * m_uEngineBlockCapacity, 0.0f);
    for (int c = 0; c < 2; ++c)
    {
        m_afInput[c].assign (k, 0.0f);
        m_afConverted[c].assign (k, 0.0f);
        m_afMaster[c].assign (k, 0.0f);
        m_afOutput[c].assign (2 * k, 0.0f);
        m_afRing[c].assign (kRingSize, 0.0f);
    }

    m_uRingWrite = 0;
    // The read position starts 8 frames behind the write position by unsigned wrap-around. Masked,
    // it is 131064, so the first 8 frames read are the ring's fresh zeros. This works because the
    // ring size is a power of two.
    m_uRingRead = (std::uint32_t) -kRingCushion;
    m_pInputConverter->Reset();
    m_pOutputConverter->Reset();

    // One pass must fit the engine lanes and the pairs whatever block the device delivers.
    m_iMaxChunk = (int) std::min (m_uDeviceBlockCapacity, m_uEngineBlockCapacity);
    // Shortens the pass until even the converter's largest possible output fits a lane; a longer
    // one would spill into the next lane. At the engine rate the frame count doesn't change, so
    // the minimum above is enough.
    if (! IsDeviceAtEngineRate())
        while (m_iMaxChunk > 0 && m_pInputConverter->GetMaxOutputFrames (m_iMaxChunk) > (int) m_uEngineBlockCapacity)
            --m_iMaxChunk;

    if (m_pEffect != nullptr)
        m_pEffect->Resume();
}

void CRFAudioProcessor::Clear (std::vector<float>& buffer) noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
}

// Clears the contents but keeps all sizes. The rings, their positions and the converters are left
// alone, since Resume resets them.
void CRFAudioProcessor::Suspend()
{
    Clear (m_afWork);
    for (int c = 0; c < 2; ++c)
    {
        Clear (m_afInput[c]);
        Clear (m_afConverted[c]);
        Clear (m_afMaster[c]);
        Clear (m_afOutput[c]);
    }

    if (m_pEffect != nullptr)
        m_pEffect->Suspend();
}

void CRFAudioProcessor::OnIOCallback (const float** input, int numInputChannels, float** output,
                                      int numOutputChannels, int numSamples)
{
    // The count turns odd here and even again at the end. It must change before the recorder list
    // is loaded: then either this block sees a newly published list, or PublishRecorders sees the
    // odd count and waits.
    m_uBlockSequence.fetch_add (1);

    const bool ready = m_iMaxChunk > 0 && m_pEffect != nullptr;
    // After processing is disabled, m_bProcessedLastBlock is still true, so one more block runs;
    // that block stores false and the following ones are zeroed.
    if ((! m_bProcessEnabled.load() && ! m_bProcessedLastBlock.load()) || ! ready)
    {
        for (int c = 0; c < numOutputChannels; ++c)
            zeroSamples (output[c], numSamples);
    }
    else
    {
        const RecorderList* recorders = m_pRecorderList.load();
        // A block longer than one pass is cut up: with a pass length of 256, 600 samples run as
        // 256, 256 and 88. All passes of the block use the same recorder list.
        for (int offset = 0; offset < numSamples; offset += m_iMaxChunk)
            ProcessChunk (input, numInputChannels, output, numOutputChannels, offset,
                          std::min (m_iMaxChunk, numSamples - offset), recorders);

        m_bProcessedLastBlock = m_bProcessEnabled.load();
    }

    m_uBlockSequence.fetch_add (1);
}

void CRFAudioProcessor::ProcessChunk (const float** input, int numInputChannels, float** output,
                                      int numOutputChannels, int offset, int n, const RecorderList* recorders)
{
    float* inL = m_afInput[0].data();
    float* inR = m_afInput[1].data();
    float* convL = m_afConverted[0].data();
    float* convR = m_afConverted[1].data();

    // Capture; a channel the device does not deliver keeps its zeros.
    if (numInputChannels > 0 && input[0] != nullptr)
        copySamples (input[0] + offset, inL, n);
    if (numInputChannels > 1 && input[1] != nullptr)
        copySamples (input[1] + offset, inR, n);

    // From here on, e counts engine-rate frames and n device samples. With conversion e may vary
    // from pass to pass, so every stage must be given e.
    int e = n;
    if (IsDeviceAtEngineRate())
    {
        copySamples (inL, convL, n);
        copySamples (inR, convR, n);
    }
    else
    {
        float* in[2] { inL, inR };
        float* conv[2] { convL, convR };
        e = m_pInputConverter->Process (in, conv, n);
    }

    const auto pull = [e] (CRFAudioProcessSource* source, float* l, float* r)
    {
        // A missing source must still clear its lanes, because they can hold signals from the
        // previous pass: the audition pair was last used for the mixer's second bus.
        if (source != nullptr)
        {
            float* lanes[2] { l, r };
            source->Process (lanes, e);
        }
        else
        {
            zeroSamples (l, e);
            zeroSamples (r, e);
        }
    };

    // Mono stages get a spare lane, which carries nothing, as a second channel: a unit that touches
    // its right channel never reaches past the pointer arrays.
    CRFEffectManager& fx = *m_pEffect;
    float* masterL = m_afMaster[0].data();
    float* masterR = m_afMaster[1].data();

    // The count-in clock: its first block restarts the metronome, so the clicks count from the
    // same frame, and the song starts on the frame of the beat after the count.
    const auto countIn = fx.GetCountInClock().Advance (e);
    if (countIn.begins)
        fx.RestartMetronome();
    // A negative startAt means no start falls in this pass. StartAt has to come before the pull
    // below, since the offset applies to the block about to be rendered.
    if (countIn.startAt >= 0 && m_pPlayer != nullptr)
        m_pPlayer->StartAt (countIn.startAt);
    pull (m_pPlayer, Lane (kLaneSongL), Lane (kLaneSongR));
    pull (m_pAudition, Lane (kLaneAuditionL), Lane (kLaneAuditionR));
    {
        // The first device channel feeds both sides of the first pair. The audition is consumed
        // here, before the guitar chain overwrites lanes 2 and 3.
        float* in[6] { convL, convL, Lane (kLaneAuditionL), Lane (kLaneAuditionR), nullptr, nullptr };
        float* out[4] { Lane (kLaneInputMixL), Lane (kLaneInputMixR), nullptr, nullptr };
        fx.Process (CRFEffectManager::kUnit3chMixer, in, out, e);
    }
    pull (m_pDrum, Lane (kLaneDrumsL), Lane (kLaneDrumsR));
    {
        float* in[2] { Lane (kLaneInputMixL), Lane (kLaneMonoSpare) };
        float* out[2] { Lane (kLaneGuitar), Lane (kLaneMonoSpare) };
        fx.Process (CRFEffectManager::kUnitHpf, in, out, e);
    }
    {
        // The output replaces the input mix in lane 4, which the high-pass stage has already read.
        // Moving this stage ahead of it would destroy its input.
        float* in[2] { Lane (kLaneGuitar), Lane (kLaneMonoSpare) };
        float* out[2] { Lane (kLaneEmphasised), Lane (kLaneMonoSpare) };
        fx.Process (CRFEffectManager::kUnitEmphasis, in, out, e);
    }
    {
        float* in[2] { Lane (kLaneEmphasised), Lane (kLaneMonoSpare) };
        float* out[2] { Lane (kLaneGuitar), Lane (kLaneMonoSpare) };
        fx.Process (CRFEffectManager::kUnitPickup, in, out, e);
    }
    {
        float* in[3] { Lane (kLaneGuitar), Lane (kLaneGuitar), Lane (kLaneEmphasised) };
        float* out[3] { Lane (kLaneChainL), Lane (kLaneChainR), Lane (kLaneChainSide) };
        fx.Process (CRFEffectManager::kUnitGuitarChain, in, out, e);
    }
    {
        // Writes over lanes 4 and 5, so the emphasised guitar and the chain's side output are gone
        // after this stage.
        float* in[2] { Lane (kLaneChainL), Lane (kLaneChainR) };
        float* out[2] { Lane (kLaneGuitarOutL), Lane (kLaneGuitarOutR) };
        fx.Process (CRFEffectManager::kUnitDeEmphasis, in, out, e);
    }

    // Recorders get the chain's output before de-emphasis. They must be called before the
    // five-channel mixer, which puts its second bus in these same lanes.
    const float* guitar[2] { Lane (kLaneChainL), Lane (kLaneChainR) };
    for (auto* recorder : *recorders)
        if (recorder != nullptr)
            recorder->guitarEffectRecording (guitar, 2, e);

    {
        float* in[2] { nullptr, nullptr };
        float* out[2] { Lane (kLaneMetronome), Lane (kLaneMetronomeSpare) };
        fx.Process (CRFEffectManager::kUnitMetronome, in, out, e);
    }
    {
        // The second device channel drives both echo inputs and doesn't enter the guitar path.
        float* in[2] { convR, convR };
        float* out[2] { Lane (kLaneEchoL), Lane (kLaneEchoR) };
        fx.Process (CRFEffectManager::kUnitVocalEcho, in, out, e);
    }
    {
        float* in[2] { Lane (kLaneSongL), Lane (kLaneSongR) };
        float* out[2] { Lane (kLaneLoudSongL), Lane (kLaneLoudSongR) };
        fx.Process (CRFEffectManager::kUnitLoudness, in, out, e);
    }
    {
        // The mono metronome lane is passed twice so that it fills a stereo pair.
        float* in[10] { Lane (kLaneGuitarOutL), Lane (kLaneGuitarOutR), Lane (kLaneEchoL), Lane (kLaneEchoR),
                        Lane (kLaneLoudSongL), Lane (kLaneLoudSongR), Lane (kLaneMetronome), Lane (kLaneMetronome),
                        Lane (kLaneDrumsL), Lane (kLaneDrumsR) };
        float* out[4] { masterL, masterR, Lane (kLaneBusL), Lane (kLaneBusR) };
        fx.Process (CRFEffectManager::kUnit5chMixer, in, out, e);
    }

    const float* master[2] { masterL, masterR };
    if (m_pRecorder != nullptr)
        m_pRecorder->masterOutputRecording (master, 2, e);
    for (auto* recorder : *recorders)
        if (recorder != nullptr)
            recorder->masterOutputRecording (master, 2, e);

    // Silencing comes after the recorder calls, so recorders still receive the real mix of this
    // pass. Clearing the enable flag here makes the following block the first that isn't
    // processed.
    if (m_bSilence.load())
    {
        zeroSamples (masterL, e);
        zeroSamples (masterR, e);
        m_bProcessEnabled = false;
    }

    float* outL = m_afOutput[0].data();
    float* outR = m_afOutput[1].data();

    if (IsDeviceAtEngineRate())
    {
        copySamples (masterL, outL, n);
        copySamples (masterR, outR, n);
    }
    else
    {
        float* in[2] { masterL, masterR };
        float* out[2] { outL, outR };
        const int m = m_pOutputConverter->Process (in, out, e);

        // The rings absorb the block-to-block difference between m and n.
        float* ringL = m_afRing[0].data();
        float* ringR = m_afRing[1].data();
        // The converter's m frames go into the ring before outL and outR are reused below for the
        // n frames the device needs. If the first pass yields 250 frames for a 256-sample block,
        // the write position is 250 and the read position ends at 248, still behind it.
        for (int i = 0; i < m; ++i, ++m_uRingWrite)
        {
            ringL[m_uRingWrite & kRingMask] = outL[i];
            ringR[m_uRingWrite & kRingMask] = outR[i];
        }
        for (int i = 0; i < n; ++i, ++m_uRingRead)
        {
            outL[i] = ringL[m_uRingRead & kRingMask];
            outR[i] = ringR[m_uRingRead & kRingMask];
        }
    }

    if (numOutputChannels > 0 && output[0] != nullptr)
        copySamples (outL, output[0] + offset, n);
    if (numOutputChannels > 1 && output[1] != nullptr)
        copySamples (outR, output[1] + offset, n);
}

// The new list is stored before the swap, after which the parameter owns the old one and frees it
// on return. A changed count is enough to stop waiting, as any later block loads the new list.
// Calling this from inside a block would wait forever for that same block to end.
void CRFAudioProcessor::PublishRecorders (std::unique_ptr<RecorderList> list)
{
    m_pRecorderList.store (list.get());
    std::swap (m_upRecorderList, list);

    // A block that started before the swap may still walk the old list: let it finish first.
    const std::uint32_t sequence = m_uBlockSequence.load();
    if ((sequence & 1u) != 0)
        while (m_uBlockSequence.load() == sequence)
            std::this_thread::yield();
}

// Edits a copy, so a running block can keep walking the current list; the lock keeps two edits
// from starting from the same list and losing one.
void CRFAudioProcessor::addRecorderCallback (CRFAudioProcessRecorder* recorder)
{
    const juce::ScopedLock lock (m_mRecorderEdit);
    auto list = std::make_unique<RecorderList> (*m_upRecorderList);
    list->push_back (recorder);
    PublishRecorders (std::move (list));
}

void CRFAudioProcessor::removeRecorderCallback (CRFAudioProcessRecorder* recorder)
{
    const juce::ScopedLock lock (m_mRecorderEdit);
    auto found = std::find (m_upRecorderList->begin(), m_upRecorderList->end(), recorder);
    // An unknown pointer leaves the published list untouched and waits for no block.
    if (found == m_upRecorderList->end())
        return;

    auto list = std::make_unique<RecorderList> (*m_upRecorderList);
    // The iterator belongs to the old list, so it is turned into an index before erasing from the
    // copy.
    list->erase (list->begin() + (found - m_upRecorderList->begin()));
    PublishRecorders (std::move (list));
}
