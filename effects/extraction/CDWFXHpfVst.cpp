/*
 * Runs one channel through a single biquad section whose coefficients Design computes at
 * construction and again on each sample rate change. Control calls don't touch the filter state:
 * they raise m_bClearPending, and the next valid block zeroes the state before filtering. The
 * coefficients are kept as floats and widened to double for each block.
 */
#include "effects/extraction/CDWFXHpfVst.h"

#include "base/CHVLMath.h"

#include <cmath>

CDWFXHpfVst::CDWFXHpfVst (audioMasterCallback audioMaster)
    : CDWFXVst (audioMaster)
{
    setNumInputs (1);
    setNumOutputs (1);
    setUniqueID (AEffectFourCC ("IHPF"));
    Design (GetSampleRate());
}

CDWFXHpfVst::~CDWFXHpfVst() = default;

void CDWFXHpfVst::Design (float sampleRate) noexcept
{
    const double fs = sampleRate > 0.0f ? sampleRate : 44100.0;
    const double w = kHVLTwoPi<double> * kCornerHz / fs;
    const double alpha = std::sin (w) / (2.0 * std::sqrt (0.5)); // Q = 1/sqrt(2)
    const double cw = std::cos (w);
    const double a0 = 1.0 + alpha;
    // b0 + b1 + b2 comes to zero, which is what blocks DC. a1 and a2 carry the opposite sign to
    // the textbook form, because the section adds its feedback.
    m_cCoeffs.b0 = static_cast<float> ((1.0 + cw) / 2.0 / a0);
    m_cCoeffs.b1 = static_cast<float> (-(1.0 + cw) / a0);
    m_cCoeffs.b2 = m_cCoeffs.b0;
    m_cCoeffs.a1 = static_cast<float> (2.0 * cw / a0);
    m_cCoeffs.a2 = static_cast<float> (-(1.0 - alpha) / a0);
}

void CDWFXHpfVst::SetSampleRate (float sampleRate)
{
    Design (sampleRate);
    m_bClearPending.store (true);
}

void CDWFXHpfVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;

    // The exchange reads and lowers the flag in one step, so a request raised later waits for the
    // next block.
    if (m_bClearPending.exchange (false))
        m_cState = {};

    const double b0 = m_cCoeffs.b0, b1 = m_cCoeffs.b1, b2 = m_cCoeffs.b2, a1 = m_cCoeffs.a1, a2 = m_cCoeffs.a2;
    const float* x = in[0];
    float* y = out[0];
    for (int i = 0; i < numSamples; ++i)
        y[i] = static_cast<float> (m_cState.Process (ExtFiniteOrZero (x[i]), b0, b1, b2, a1, a2));
}

void CDWFXHpfVst::GetNumParameters (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = 0;
}

void CDWFXHpfVst::ClearDspRam() { m_bClearPending.store (true); }

bool CDWFXHpfVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "HPF");
    return true;
}

bool CDWFXHpfVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "HPF");
    return true;
}
