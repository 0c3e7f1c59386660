/*
 * Multiplies the input by a sine-like oscillator, runs the product through a two-pole low-pass and
 * adds the direct signal. ApplyParameter only writes four target words in the DSP RAM;
 * ProcessReplacing reads them once per block, glides to them sample by sample and keeps the
 * oscillator phase and filter state in the same area between blocks. A requested clear is carried
 * out at the start of a block, before that state is loaded.
 */
#include "effects/pedals/CDWFXPdlRingModulatorVst.h"

#include "effects/pedals/PdlUnitHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace
{
constexpr std::uint32_t kPanel = kParamFlagExpPedal;
// The output stage doubles the mix, so a level of this size leaves as 1.4125, about 3 dB above the
// input.
constexpr float kMixScale = 0.70626873f;
} // namespace

// Row order is the parameter index used in ApplyParameter. FILTER has 91 positions, so its
// conversion there must use 91 as well.
const tagParamDesc CDWFXPdlRingModulatorVst::sm_amPdlRingModulatorParamDesc[kNumParams] = {
    { kParamKindNumber, "DIRECT", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, kPanel },
    { kParamKindNumber, "EFFECT", "", 101, 1.0f, 0.0f, 100.0f, 100.0f, kPanel },
    { kParamKindNumber, "FILTER", "", 91, 1.0f, 0.0f, 90.0f, 43.0f, kPanel },
    { kParamKindNumber, "MANUAL", "", 101, 1.0f, 0.0f, 100.0f, 55.0f, kPanel },
};

// The values are assigned by position and must follow the member order of the area. Filter base
// plus span is 0.6993, the coefficient at a smoothed filter position of 1.
const SPdlRingModulatorArea CDWFXPdlRingModulatorVst::sm_mInitRamFxPdlRingModulator = {
    0.01199341f,  // filter base: about 84 Hz
    0.68734747f,  // filter span: up to about 5 kHz
    1.0f,         // effect gain
    1.0f,         // damping
    0.1813965f,   // oscillator scale: 4000 Hz at MANUAL 100
    0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f
};

CDWFXPdlRingModulatorVst::CDWFXPdlRingModulatorVst (audioMasterCallback audioMaster)
    : TPdlUnitVst (audioMaster, 1, "RING MODULATOR")
{
    StartModel (AEffectFourCC ("PRGM"), sm_mInitRamFxPdlRingModulator, sm_amPdlRingModulatorParamDesc, kNumParams,
                kNumParams);
    // Comes after the model is started with its image, so that the image's zeros do not replace
    // the default targets.
    ApplyDefaults();
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXPdlRingModulatorVst::ApplyParameter (int index, int v)
{
    SPdlRingModulatorArea& a = *m_pArea;

    switch (index)
    {
        // DIRECT and EFFECT share one curve and scale; the index only picks the target word.
        case kDirect:
        case kEffect:
        {
            const float p = CParameter::RegulateFromInt (v, 101, 0);
            m_afPosition[index] = p;
            AddEventFloat (0, index == kDirect ? &a.fTargetDirect : &a.fTargetEffect,
                           CParameter::Convert (CalculateCCurve (p), 0.0f, kMixScale));
            break;
        }
        case kFilter:
            m_afPosition[index] = CParameter::RegulateFromInt (v, 91, 0);
            AddEventFloat (0, &a.fTargetFilter, CalculateACurve (m_afPosition[index]));
            break;
        case kManual:
            m_afPosition[index] = CParameter::RegulateFromInt (v, 101, 0);
            AddEventFloat (0, &a.fTargetManual, CalculateACurve (m_afPosition[index]));
            break;
        default: break;
    }
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXPdlRingModulatorVst::FormatValue (int index, int value, const char* unit, char* text) const
{
    // FILTER alone passes an offset of 1.0.
    PdlFormatTenths (text, value, index == kFilter ? 1.0f : 0.0f, unit);
}

// ---- DSP RAM ------------------------------------------------------------------------------

void CDWFXPdlRingModulatorVst::InitializeDspRam()
{
    InitializeCommonRam();
    // The targets are not written here, so the knob settings survive.
    m_pArea->fOscillatorScale = m_pInitImage->fOscillatorScale;
    m_pArea->fLow = 0.0f;
    SetStateOfInitialize (true);
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXPdlRingModulatorVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    // Returns before the clear request is taken, so a pending clear waits for the next block that
    // has samples and buffers.
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;

    SPdlRingModulatorArea& a = *m_pArea;
    // Must come before the locals are loaded, because the store after the loop would put the old
    // state back. The smoothed levels are kept and do not glide in again.
    if (TakeClearRequest())
    {
        a.iPhase = 0;
        a.fBand = a.fLow = 0.0f;
    }

    const float k = DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff);
    const float directTarget = DspLoadFloat (&a.fTargetDirect);
    const float effectTarget = DspLoadFloat (&a.fTargetEffect);
    const float filterTarget = DspLoadFloat (&a.fTargetFilter);
    const float manualTarget = DspLoadFloat (&a.fTargetManual);
    const float filterBase = a.fFilterBase;
    const float filterSpan = a.fFilterSpan;
    const float damping = a.fDamping;
    // A full cycle is 2^32 phase steps, so at frequency 1 the oscillator makes 0.1813965 / 2 =
    // 0.0907 cycles per sample, which is 4000 Hz at 44.1 kHz.
    const float scale = a.fOscillatorScale * 2147483648.0f;

    float direct = a.fSmoothDirect;
    float effect = a.fSmoothEffect;
    float filter = a.fSmoothFilter;
    float manual = a.fSmoothManual;
    float frequency = a.fFrequency;
    float effectGain = a.fEffectGain;
    std::uint32_t phase = static_cast<std::uint32_t> (a.iPhase);
    float band = a.fBand;
    float low = a.fLow;
    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        direct = DspSmooth (direct, directTarget, k);
        effect = DspSmooth (effect, effectTarget, k);
        filter = DspSmooth (filter, filterTarget, k);
        manual = DspSmooth (manual, manualTarget, k);

        // The input is read before the output is written, so both may be one buffer; the flushed
        // sample is also stored back.
        const float x = DspFlushInput (input[i]);
        input[i] = x;

        // Parabolic sine of one cycle per wrap of the 32-bit phase; F is the previous sample's.
        phase += static_cast<std::uint32_t> (static_cast<std::int32_t> (frequency * scale));
        const float ph = static_cast<float> (static_cast<std::int32_t> (phase)) * (1.0f / 2147483648.0f);
        // ph runs from -1 to 1: 0.5 gives 4 * (0.5 - 0.25) = 1, and -0.5 gives -1.
        const float osc = DspLimit (4.0f * (ph - ph * std::fabs (ph)));

        // Very slow rates fade into no modulation at all.
        const float depth = DspLimit (256.0f * frequency);
        // At frequency 0 the depth is 0 and mod is 1, so the filter gets the plain input. At
        // 1/256, a smoothed manual of 0.0625, mod is the oscillator alone.
        const float mod = DspLimit (depth * osc + (1.0f - depth));
        // Squaring gives finer steps at low rates: manual 0.5 gives 0.25, or 1000 Hz at 44.1 kHz.
        // It counts from the next sample on, so it has to be saved between blocks.
        frequency = manual * manual;

        const float f = DspLimit (filterBase + filterSpan * filter);
        // State-variable filter: band is updated first and low uses the new band, so swapping the
        // two lines would change the response.
        band = DspQuantize (band + f * (effectGain * mod * x - damping * band - low));
        low = DspQuantize (low + f * band);
        effectGain = effect;

        // The sum is not limited, so loud input can exceed the range -1 to 1.
        output[i] = 2.0f * (direct * x + low);
    }

    a.fSmoothDirect = direct;
    a.fSmoothEffect = effect;
    a.fSmoothFilter = filter;
    a.fSmoothManual = manual;
    a.fFrequency = frequency;
    a.fEffectGain = effectGain;
    a.iPhase = static_cast<std::int32_t> (phase);
    a.fBand = band;
    a.fLow = low;
}
