/*
 * Boosts lows and highs of a stereo signal with two shelving sections in series per channel.
 * Design turns Mix and the sample rate into coefficients and publishes them in atomic slots under
 * a version number. At the start of each block TakeOverCoefficients copies a complete set into
 * m_adCoeff, and the sample loop reads only that copy. New coefficients leave the filter states
 * alone; only a clear request zeroes them.
 */
#include "effects/extraction/CDWFXLoudnessVst.h"

#include "base/CHVLMath.h"
#include "effects/extraction/ExtractionUnitHelpers.h"

#include <cmath>
#include <cstring>

namespace
{

// RBJ shelving section with slope 1, normalised, in the feedback-added form.
void DesignShelf (bool high, double hz, double gainDb, double fs, double c[5]) noexcept
{
    // A is the square root of the shelf's linear gain, so 6 dB gives about 1.41. At 0 dB A is 1
    // and the numerator equals the denominator, so the section passes its input unchanged.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double w = kHVLTwoPi<double> * hz / fs;
    const double cw = std::cos (w);
    const double beta = 2.0 * std::sqrt (A) * std::sin (w) / 2.0 * std::sqrt (2.0);
    const double s = high ? -1.0 : 1.0; // the high shelf mirrors the signs of the cosine terms

    const double b0 = A * ((A + 1.0) - s * (A - 1.0) * cw + beta);
    const double b1 = s * 2.0 * A * ((A - 1.0) - s * (A + 1.0) * cw);
    const double b2 = A * ((A + 1.0) - s * (A - 1.0) * cw - beta);
    const double a0 = (A + 1.0) + s * (A - 1.0) * cw + beta;
    const double a1 = -s * 2.0 * ((A - 1.0) + s * (A + 1.0) * cw);
    const double a2 = (A + 1.0) + s * (A - 1.0) * cw - beta;

    c[0] = b0 / a0;
    c[1] = b1 / a0;
    c[2] = b2 / a0;
    c[3] = -a1 / a0;
    c[4] = -a2 / a0;
}
} // namespace

const tagParamDesc CDWFXLoudnessVst::sm_amParamDesc[kNumParams] = {
    { kParamKindNumber, "Mix", "", 101, 1.0f, 0.0f, 100.0f, 0.0f, 0 },
};

CDWFXLoudnessVst::CDWFXLoudnessVst (audioMasterCallback audioMaster)
    : CDWFXFloatParamVst (audioMaster, "Loudness", sm_amParamDesc, kNumParams, kNumParams)
{
    setNumInputs (2);
    setNumOutputs (2);
    setUniqueID (AEffectFourCC ("LOUD"));
    Design();
    // Takes the first set here, so that m_adCoeff is filled before any block runs.
    TakeOverCoefficients();
}

CDWFXLoudnessVst::~CDWFXLoudnessVst() = default;

void CDWFXLoudnessVst::Design() noexcept
{
    const double fs = GetSampleRate() > 0.0f ? GetSampleRate() : 44100.0;
    // Mix 50 gives 6 * 50 / 100 = 3 dB for both shelves.
    const double gainDb = kMaxBoostDb * ParamValue (kMix) / 100.0;

    // Each slot's release store keeps the odd version ahead of it (no fences: the thread
    // sanitizer cannot follow them).
    const unsigned version = m_uCoeffVersion.load (std::memory_order_relaxed);
    // The version is loaded and stored in separate steps, so calls to Design must not overlap. An
    // odd number marks the set as unfinished until the final store makes it even again.
    m_uCoeffVersion.store (version + 1, std::memory_order_relaxed);
    for (int section = 0; section < kNumSections; ++section)
    {
        double c[5];
        DesignShelf (section == kHighShelf, section == kHighShelf ? kHighHz : kLowHz, gainDb, fs, c);
        for (int k = 0; k < 5; ++k)
            m_afCoeff[section][k].store (static_cast<float> (c[k]), std::memory_order_release);
    }
    m_uCoeffVersion.store (version + 2, std::memory_order_release);
}

void CDWFXLoudnessVst::TakeOverCoefficients() noexcept
{
    const unsigned before = m_uCoeffVersion.load (std::memory_order_acquire);
    // An odd version is a set still being written, an equal one is already in use; both keep the
    // current copy. m_uTakenVersion starts at ~0u, which is odd and so matches no finished set.
    if ((before & 1u) != 0 || before == m_uTakenVersion)
        return;

    double c[kNumSections][5];
    for (int section = 0; section < kNumSections; ++section)
        for (int k = 0; k < 5; ++k)
            c[section][k] = m_afCoeff[section][k].load (std::memory_order_acquire);
    // A slot of a newer set, read above, makes this read see that set's odd version or later.
    if (m_uCoeffVersion.load (std::memory_order_relaxed) != before)
        return; // rewritten meanwhile: the next block takes the finished set

    std::memcpy (m_adCoeff, c, sizeof (c));
    m_uTakenVersion = before;
}

void CDWFXLoudnessVst::SetSampleRate (float)
{
    // The argument is not used: Design asks GetSampleRate(), so the result follows the rate
    // reported at the time of this call.
    Design();
}

void CDWFXLoudnessVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr)
        return;

    if (TakeClearRequest())
        for (auto& channel : m_aState)
            for (SExtBiquadState& state : channel)
                state = {};

    TakeOverCoefficients();
    const auto& c = m_adCoeff;

    for (int channel = 0; channel < 2; ++channel)
    {
        const float* x = in[channel];
        float* y = out[channel];
        // A channel with a missing buffer is skipped, its output and filter state left as they
        // are.
        if (x == nullptr || y == nullptr)
            continue;
        for (int i = 0; i < numSamples; ++i)
        {
            double v = ExtFiniteOrZero (x[i]);
            for (int section = 0; section < kNumSections; ++section)
            {
                const double* k = c[section];
                v = m_aState[channel][section].Process (v, k[0], k[1], k[2], k[3], k[4]);
            }
            y[i] = static_cast<float> (v);
        }
    }
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXLoudnessVst::ParameterChanged (int)
{
    Design();
}

void CDWFXLoudnessVst::FormatValue (int, float value, bool, char* text) const
{
    // Shows the 0-100 range as 0.0-10.0, so 50 reads "5.0".
    ExtFormat (text, "%.1f", static_cast<double> (value) * 0.1);
}
