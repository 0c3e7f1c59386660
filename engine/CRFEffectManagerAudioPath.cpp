// The audio-thread side of the effect manager: the stage switch, the guitar chain run, the apply
// step and the fan-out to every unit.
#include "engine/CRFEffectManager.h"

#include "effects/framework/CDWFXVst.h"

#include <cstring>

namespace
{
// Stage buffers may overlap (a stage in place), hence memmove.
void copyChannels (float** in, float** out, int channels, int numSamples) noexcept
{
    if (numSamples <= 0 || in == nullptr || out == nullptr)
        return;

    for (int c = 0; c < channels; ++c)
        if (in[c] != nullptr && out[c] != nullptr && in[c] != out[c])
            std::memmove (out[c], in[c], sizeof (float) * (size_t) numSamples);
}

void clearChannels (float** out, int channels, int numSamples) noexcept
{
    if (numSamples <= 0 || out == nullptr)
        return;

    for (int c = 0; c < channels; ++c)
        if (out[c] != nullptr)
            std::memset (out[c], 0, sizeof (float) * (size_t) numSamples);
}

void copy (const float* from, float* to, int numSamples) noexcept
{
    if (numSamples > 0 && from != to)
        std::memmove (to, from, sizeof (float) * (size_t) numSamples);
}
} // namespace

// A missing in-line unit passes its channels through; a missing source unit (channelsIfMissing < 0)
// writes silence, so nothing feeds the mix that no unit produced.
void CRFEffectManager::RunSingle (AudioEffectX* unit, float** in, float** out, int numSamples, int channelsIfMissing)
{
    if (unit != nullptr)
        unit->processReplacing (in, out, numSamples);
    else if (channelsIfMissing > 0)
        copyChannels (in, out, channelsIfMissing, numSamples);
    else
        clearChannels (out, -channelsIfMissing, numSamples);
}

void CRFEffectManager::Process (int stage, float** in, float** out, int numSamples)
{
    switch (stage)
    {
        case kUnitGuitarChain:
            ProcessGuitarFx (in, out, numSamples);
            break;

        case kUnitHpf:
            RunSingle (m_pHpf.get(), in, out, numSamples, 1);
            if (! m_bTunerBypass.load (std::memory_order_relaxed) && m_pTuner != nullptr)
                m_pTuner->processReplacing (out, out, numSamples);
            break;

        case kUnitPickup:
            if (m_bPickupOn.load (std::memory_order_relaxed))
                RunSingle (m_pPickup.get(), in, out, numSamples, 1);
            else
                copyChannels (in, out, 1, numSamples);
            break;

        case kUnitMetronome:      RunSingle (m_pMetronome.get(), in, out, numSamples, -1); break;
        case kUnitGuitarCanceler: copyChannels (in, out, 2, numSamples); break; // run by the player's thread
        case kUnitVocalEcho:      RunSingle (m_pVocalEcho.get(), in, out, numSamples, -2); break;

        case kUnitLoudness:
            if (m_bPsrOn.load (std::memory_order_relaxed))
                RunSingle (m_pLoudness.get(), in, out, numSamples, 2);
            else
                copyChannels (in, out, 2, numSamples);
            break;

        case kUnit3chMixer:   RunSingle (m_apMixer[0].get(), in, out, numSamples, -2); break;
        case kUnit5chMixer:   RunSingle (m_apMixer[1].get(), in, out, numSamples, -2); break;
        case kUnitEmphasis:   RunSingle (m_pEmphasis.get(), in, out, numSamples, 1); break;
        case kUnitDeEmphasis: RunSingle (m_pDeEmphasis.get(), in, out, numSamples, 2); break;

        case kUnitTuner:
            if (m_pTuner != nullptr)
                m_pTuner->processReplacing (in, out, numSamples);
            break;

        default: // the count-in stage runs nothing
            break;
    }
}

void CRFEffectManager::ProcessGuitarFx (float** in, float** out, int n)
{
    copy (in[0], out[0], n);
    copy (in[1], out[1], n);

    if (m_bEffectProcessRunning.load (std::memory_order_relaxed))
    {
        bool mono = false;

        for (int p = 0; p < kNumModules; ++p)
        {
            const int m = m_aiOrder[(size_t) p].load (std::memory_order_relaxed);
            if (m < 0 || m >= kNumModules)
                continue;

            AudioEffectX* unit = m_apActiveUnit[(size_t) m].load (std::memory_order_acquire);
            if (unit == nullptr || ! m_abConnected[(size_t) m].load (std::memory_order_relaxed))
                continue;

            const bool stereo = m_abStereo[(size_t) m].load (std::memory_order_relaxed);
            // A mono module finds the side input in its right channel, a stereo one in a third channel.
            copy (in[2], stereo ? out[2] : out[1], n);
            mono = ! stereo;

            unit->processReplacing (out, out, n);

            for (int q = p + 1; q < kNumModules; ++q)
            {
                const int next = m_aiOrder[(size_t) q].load (std::memory_order_relaxed);
                if (next < 0 || next >= kNumModules || ! m_abConnected[(size_t) next].load (std::memory_order_relaxed))
                    continue;

                const bool nextStereo = m_abStereo[(size_t) next].load (std::memory_order_relaxed);
                if (! stereo && nextStereo)
                {
                    copy (out[0], out[1], n);
                    mono = false;
                }
                else if (stereo && ! nextStereo)
                {
                    float* l = out[0];
                    float* r = out[1];
                    for (int i = 0; i < n; ++i)
                        l[i] = r[i] = (l[i] + r[i]) * 0.5f;
                    mono = true;
                }
                break;
            }
        }

        if (mono)
            copy (out[0], out[1], n);
    }

    PostProcessGuitarFx (in, out, n);
}

void CRFEffectManager::PostProcessGuitarFx (float**, float**, int)
{
    if (m_iPendingApply.load (std::memory_order_acquire) > 0)
    {
        // Never wait for the message thread: a busy lock leaves the request for the next block.
        const juce::ScopedTryLock lock (m_mEffectCritical);
        if (lock.isLocked())
        {
            m_iPendingApply.fetch_sub (1, std::memory_order_acq_rel);
            TakeOverPendingUnitWork();

            const auto& program = std::as_const (*m_pCurrentFX).program();
            m_bPickupOn.store (! m_cPickupSettings.bypass, std::memory_order_relaxed);

            for (int k = 0; k < kNumModules; ++k)
            {
                const auto m = (size_t) k;
                m_abConnected[m].store (program.modules[m].connected, std::memory_order_relaxed);
                m_aiOrder[m].store (program.order[m], std::memory_order_relaxed);

                if (m_abPendingSwitch[m].exchange (false, std::memory_order_acq_rel))
                    m_apActiveUnit[m].store (m_apStandbyUnit[m].load (std::memory_order_acquire), std::memory_order_release);
            }
        }
    }

    m_bEffectProcessRunning.store (m_bEffectProcessEnabled.load (std::memory_order_relaxed), std::memory_order_relaxed);
}

void CRFEffectManager::DoSomethingInProcess (int)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    m_iPendingApply.fetch_add (1, std::memory_order_acq_rel);
}

void CRFEffectManager::enableEffectProcess (bool on)
{
    m_bEffectProcessEnabled = on;
    CallListeners ([this, on] (CRFEffectListener& listener)
    {
        if (on)
            listener.effectProcessStarted (this);
        else
            listener.effectProcessStopped (this);
    });
}

template <typename Fn>
void CRFEffectManager::ForEachUnit (Fn&& fn)
{
    // The active instances are among the model lists, so every unit is reached once.
    const auto each = [&fn] (auto& list)
    {
        for (auto& unit : list)
            if (unit != nullptr)
                fn (*unit);
    };

    each (m_apPedalFx1);
    each (m_apPedalFx2);
    each (m_apAmp);
    each (m_apCabinet);
    each (m_apModulation);
    each (m_apDelay);
    each (m_apReverb);
    each (m_apMixer);

    for (auto* unit : { &m_pCountingStart, &m_pTuner, &m_pNoiseReduction, &m_pHpf, &m_pPickup, &m_pMetronome,
                        &m_pGuitarCanceler, &m_pVocalEcho, &m_pLoudness, &m_pEmphasis, &m_pDeEmphasis,
                        &m_pProgramLevel })
        if (*unit != nullptr)
            fn (**unit);
}

void CRFEffectManager::SetBlockSize (int blockSize)
{
    ForEachUnit ([blockSize] (AudioEffectX& unit) { unit.setBlockSize (blockSize); });
}

void CRFEffectManager::SetSampleRate (double sampleRate)
{
    ForEachUnit ([sampleRate] (AudioEffectX& unit) { unit.setSampleRate ((float) sampleRate); });
}

void CRFEffectManager::Resume()
{
    ForEachUnit ([] (AudioEffectX& unit) { unit.resume(); });
}

void CRFEffectManager::Suspend()
{
    ForEachUnit ([] (AudioEffectX& unit) { unit.suspend(); });
}

void CRFEffectManager::RestartMetronome() noexcept
{
    // A clear request is one atomic store; the unit takes it at the start of its next block.
    if (auto* metronome = dynamic_cast<CDWFXVst*> (m_pMetronome.get()))
        metronome->ClearDspRam();
}
