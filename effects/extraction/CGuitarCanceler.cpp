#include "effects/extraction/CGuitarCanceler.h"

#include "base/CHVLMath.h"
#include "effects/extraction/ExtractionUnitHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Below this power a channel counts as silent when the position is estimated.
constexpr float kTinyPower = 1.0e-20f;
// Positions beyond +-2 (40 dB between the channels) are as far out as the image goes.
constexpr float kEdgeOfImage = 2.0f;

float RaisedCosine (float x) noexcept
{
    return 0.5f * (1.0f + std::cos (kHVLPi<float> * x));
}
} // namespace

const tagParamDesc CGuitarCanceler::sm_amParamDesc[kNumDescribedParams] = {
    { kParamKindSwitch, "Reduction/Extraction", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, kParamFlagSwitch },
    { kParamKindSwitch, "On/Off", "", 2, 1.0f, 0.0f, 1.0f, 1.0f, kParamFlagSwitch },
    { kParamKindList, "Beam Type", "", 6, 1.0f, 0.0f, 5.0f, 0.0f, 0 },
    { kParamKindNumber, "Beam Width", "", 100, 0.01f, 0.01f, 1.0f, 0.4f, 0 },
    { kParamKindNumber, "Beam Direction", "", 401, 0.01f, -2.0f, 2.0f, 0.0f, 0 },
    { kParamKindNumber, "Beam Gain", "", 201, 0.01f, 0.0f, 2.0f, 1.0f, 0 },
    { kParamKindHertz, "Band Min", "Hz", 200, 1.0f, 1.0f, 200.0f, 80.0f, 0 },
    { kParamKindHertz, "Band Max", "Hz", 2971, 1.0f, 30.0f, 3000.0f, 1600.0f, 0 },
    { kParamKindSwitch, "Algorithm", "", 2, 1.0f, 0.0f, 1.0f, 1.0f, kParamFlagSwitch },
    { kParamKindList, "PSR Version", "", 3, 1.0f, 1.0f, 3.0f, 3.0f, 0 },
};

const char* const CGuitarCanceler::sm_asBeamTypeString[kNumBeamTypes] = {
    "Cosine", "Flat", "Left Of", "Right Of", "Triangle", "Outside"
};

CGuitarCanceler::CGuitarCanceler (audioMasterCallback audioMaster)
    : CDWFXFloatParamVst (audioMaster, "Part Extraction", sm_amParamDesc, kNumDescribedParams, kNumUserParams),
      m_afWindow (kFftSize),
      m_acTime (kFftSize),
      m_acSpectrum (kFftSize),
      m_acLeft (kNumBins),
      m_acRight (kNumBins),
      m_afWeight (kNumBins),
      m_afGain (kNumBins),
      m_afPowerLeft (kNumBins),
      m_afPowerRight (kNumBins),
      m_afCross (kNumBins)
{
    setNumInputs (2);
    setNumOutputs (2);
    setUniqueID (AEffectFourCC ("GCAN"));
    setInitialDelay (kLatency);

    for (int c = 0; c < 2; ++c)
    {
        m_afInput[c].assign (kFftSize, 0.0f);
        m_afOverlap[c].assign (kFftSize, 0.0f);
        m_afReady[c].assign (kHop, 0.0f);
    }

    // Square-root periodic Hann for analysis and synthesis: their product overlaps to 2 at a
    // hop of a quarter frame, which the synthesis undoes.
    for (int i = 0; i < kFftSize; ++i)
        m_afWindow[static_cast<std::size_t> (i)] =
            std::sqrt (0.5f - 0.5f * std::cos (kHVLTwoPi<float> * static_cast<float> (i) / kFftSize));

    ClearHistory();
}

CGuitarCanceler::~CGuitarCanceler() = default;

// ---- Processing ---------------------------------------------------------------------------

void CGuitarCanceler::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr)
        return;

    if (TakeClearRequest())
        ClearHistory();

    int done = 0;
    while (done < numSamples)
    {
        const int length = std::min (numSamples - done, kHop - m_iHopPos);

        // Input first, so that in and out may be the same buffers.
        for (int c = 0; c < 2; ++c)
        {
            const float* src = in[c] + done;
            float* ring = m_afInput[c].data();
            int pos = m_iInputPos;
            for (int i = 0; i < length; ++i)
            {
                const float x = src[i];
                ring[pos] = std::isfinite (x) ? x : 0.0f; // one bad sample must not poison the frames
                pos = (pos + 1) & (kFftSize - 1);
            }
        }
        m_iInputPos = (m_iInputPos + length) & (kFftSize - 1);

        for (int c = 0; c < 2; ++c)
            std::memcpy (out[c] + done, m_afReady[c].data() + m_iHopPos, sizeof (float) * static_cast<std::size_t> (length));

        m_iHopPos += length;
        done += length;

        if (m_iHopPos == kHop)
        {
            ProcessFrame();
            m_iHopPos = 0;
        }
    }
}

void CGuitarCanceler::ProcessFrame() noexcept
{
    // The ring's oldest frame sits at the write position.
    for (int i = 0; i < kFftSize; ++i)
    {
        const int pos = (m_iInputPos + i) & (kFftSize - 1);
        const float w = m_afWindow[static_cast<std::size_t> (i)];
        m_acTime[static_cast<std::size_t> (i)] = { m_afInput[0][static_cast<std::size_t> (pos)] * w,
                                                   m_afInput[1][static_cast<std::size_t> (pos)] * w };
    }

    // Both channels in one complex transform: left in the real part, right in the imaginary.
    m_fft.perform (m_acTime.data(), m_acSpectrum.data(), false);

    const Settings s = ReadSettings();

    // Only the band (and one bin either side, for the smoothing across bins) needs positions.
    const int first = std::max (s.firstBin - 1, 0);
    const int last = std::min (s.lastBin + 1, kNumBins - 1);
    for (int k = first; k <= last; ++k)
    {
        const std::complex<float> a = m_acSpectrum[static_cast<std::size_t> (k)];
        const std::complex<float> b = std::conj (m_acSpectrum[static_cast<std::size_t> ((kFftSize - k) & (kFftSize - 1))]);
        m_acLeft[static_cast<std::size_t> (k)] = 0.5f * (a + b);
        const std::complex<float> d = 0.5f * (a - b);
        m_acRight[static_cast<std::size_t> (k)] = { d.imag(), -d.real() };
    }

    ComputeGains (s);

    // One real gain for both channels scales the packed spectrum at k and at N - k alike.
    for (int k = 0; k < kNumBins; ++k)
    {
        const float g = m_afGain[static_cast<std::size_t> (k)];
        m_acSpectrum[static_cast<std::size_t> (k)] *= g;
        if (k > 0 && k < kFftSize / 2)
            m_acSpectrum[static_cast<std::size_t> (kFftSize - k)] *= g;
    }

    m_fft.perform (m_acSpectrum.data(), m_acTime.data(), true);

    constexpr float overlapScale = 0.5f;
    for (int c = 0; c < 2; ++c)
    {
        float* acc = m_afOverlap[c].data();
        for (int i = 0; i < kFftSize; ++i)
        {
            const std::complex<float> y = m_acTime[static_cast<std::size_t> (i)];
            acc[i] += (c == 0 ? y.real() : y.imag()) * m_afWindow[static_cast<std::size_t> (i)] * overlapScale;
        }

        // The first hop is finished: no later frame reaches it.
        std::memcpy (m_afReady[c].data(), acc, sizeof (float) * kHop);
        std::memmove (acc, acc + kHop, sizeof (float) * (kFftSize - kHop));
        std::memset (acc + (kFftSize - kHop), 0, sizeof (float) * kHop);
    }
}

CGuitarCanceler::Settings CGuitarCanceler::ReadSettings() const noexcept
{
    Settings s {};
    s.extract = ParamValue (kReductionExtraction) >= 0.5f;
    s.on = ParamValue (kOnOff) >= 0.5f;
    s.hardBeam = ParamValue (kAlgorithm) < 0.5f;
    s.beamType = std::clamp (static_cast<int> (ParamValue (kBeamType)), 0, kNumBeamTypes - 1);
    s.version = std::clamp (static_cast<int> (ParamValue (kPsrVersion)), 1, 3);
    s.width = ParamValue (kBeamWidth);
    s.direction = ParamValue (kBeamDirection);
    s.gain = ParamValue (kBeamGain);

    // Band edges count analysis bins; crossed edges still name the band between them.
    const int a = ExtRoundToInt (ParamValue (kBandMin));
    const int b = ExtRoundToInt (ParamValue (kBandMax));
    s.firstBin = std::min (a, b);
    s.lastBin = std::min (std::max (a, b), kNumBins - 1);
    return s;
}

void CGuitarCanceler::ComputeGains (const Settings& s) noexcept
{
    float* weight = m_afWeight.data();
    float* gain = m_afGain.data();

    if (! s.on)
    {
        std::fill (gain, gain + kNumBins, 1.0f);
        return;
    }

    const int first = std::max (s.firstBin - 1, 0);
    const int last = std::min (s.lastBin + 1, kNumBins - 1);
    float* powerLeft = m_afPowerLeft.data();
    float* powerRight = m_afPowerRight.data();
    float* cross = m_afCross.data();
    for (int k = first; k <= last; ++k)
    {
        const std::complex<float> l = m_acLeft[static_cast<std::size_t> (k)];
        const std::complex<float> r = m_acRight[static_cast<std::size_t> (k)];
        powerLeft[k] = std::norm (l);
        powerRight[k] = std::norm (r);
        cross[k] = l.real() * r.real() + l.imag() * r.imag();
    }

    for (int k = first; k <= last; ++k)
    {
        float pl = powerLeft[k], pr = powerRight[k], lr = cross[k];
        if (s.version >= 3 && k > first && k < last)
        {
            // Position and phase agreement of the neighbourhood, not of the single bin: a partial
            // spreads over three bins of the window's main lobe, which then all go where it goes.
            pl = 0.25f * (powerLeft[k - 1] + powerLeft[k + 1]) + 0.5f * pl;
            pr = 0.25f * (powerRight[k - 1] + powerRight[k + 1]) + 0.5f * pr;
            lr = 0.25f * (cross[k - 1] + cross[k + 1]) + 0.5f * lr;
        }

        // Position in the image: log10 of the right-to-left magnitude ratio, negative = left.
        const float position = std::clamp (0.5f * std::log10 ((pr + kTinyPower) / (pl + kTinyPower)),
                                           -kEdgeOfImage, kEdgeOfImage);
        float w = BeamWeight (s.beamType, position, s.direction, s.width);

        if (s.version >= 2)
        {
            // A source placed in the image reaches both channels in phase; what arrives in
            // opposite phase (wide effects, room) belongs to no place. The phase only speaks
            // where both channels carry the bin.
            const float product = std::sqrt (pl * pr);
            const float agreement = product > kTinyPower ? lr / product : 1.0f;
            const float balance = 2.0f * product / (pl + pr + kTinyPower);
            w *= 1.0f - balance * (1.0f - std::max (agreement, 0.0f));
        }
        weight[k] = w;
    }

    const float outside = s.extract ? 0.0f : 1.0f;
    for (int k = 0; k < kNumBins; ++k)
    {
        if (k < s.firstBin || k > s.lastBin)
        {
            gain[k] = outside;
            continue;
        }

        float w = weight[k];
        if (s.hardBeam)
            w = w >= 0.5f ? 1.0f : 0.0f;
        else if (s.version >= 3)
        {
            // The weight is the share of the bin's power that lies in the beam; the gain that
            // keeps (or removes) that share is its square root, as an amplitude. A part sharing
            // bins with the beam's source then keeps what is its own.
            w = s.extract ? std::sqrt (w) : 1.0f - std::sqrt (std::max (0.0f, 1.0f - w));
        }

        float g;
        if (s.extract)
            g = std::min (1.0f, s.gain * w);
        else
            g = std::max (0.0f, 1.0f - s.gain * w);

        gain[k] = g;
    }
}

float CGuitarCanceler::BeamWeight (int beamType, float position, float direction, float width) noexcept
{
    const float x = (position - direction) / std::max (width, 0.01f);
    const float ax = std::abs (x);

    switch (beamType)
    {
        case kBeamCosine:   return ax < 1.0f ? RaisedCosine (x) : 0.0f;
        case kBeamFlat:     return ax <= 0.5f ? 1.0f : (ax < 1.0f ? RaisedCosine (2.0f * (ax - 0.5f)) : 0.0f);
        case kBeamLeftOf:   return x <= 0.0f ? 1.0f : (x < 1.0f ? RaisedCosine (x) : 0.0f);
        case kBeamRightOf:  return x >= 0.0f ? 1.0f : (x > -1.0f ? RaisedCosine (x) : 0.0f);
        case kBeamTriangle: return std::max (0.0f, 1.0f - ax);
        case kBeamOutside:  return ax < 1.0f ? 1.0f - RaisedCosine (x) : 1.0f;
        default:            return 0.0f;
    }
}

void CGuitarCanceler::ClearHistory() noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        std::fill (m_afInput[c].begin(), m_afInput[c].end(), 0.0f);
        std::fill (m_afOverlap[c].begin(), m_afOverlap[c].end(), 0.0f);
        std::fill (m_afReady[c].begin(), m_afReady[c].end(), 0.0f);
    }
    std::fill (m_afGain.begin(), m_afGain.end(), 1.0f);
    m_iInputPos = 0;
    m_iHopPos = 0;
}

void CGuitarCanceler::Suspend() { RequestClear(); }
void CGuitarCanceler::Resume() { RequestClear(); }

// ---- Parameters ---------------------------------------------------------------------------

void CGuitarCanceler::FormatValue (int index, float value, bool withUnit, char* text) const
{
    switch (index)
    {
        case kReductionExtraction: DspPadCopy (text, value >= 0.5f ? "Extraction" : "Reduction"); break;
        case kOnOff:               DspPadCopy (text, value >= 0.5f ? "On" : "Off"); break;
        case kAlgorithm:           DspPadCopy (text, value >= 0.5f ? "Soft" : "Hard"); break;
        case kBeamType:
            DspPadCopy (text, sm_asBeamTypeString[std::clamp (static_cast<int> (value), 0, kNumBeamTypes - 1)]);
            break;
        case kBeamWidth:
        case kBeamGain:            ExtFormat (text, "%d%%", ExtRoundToInt (value * 100.0f)); break;
        case kBeamDirection:
        {
            const int v = ExtRoundToInt (value * 100.0f);
            ExtFormat (text, v < 0 ? "L%03d" : (v > 0 ? "R%03d" : "C%03d"), std::abs (v));
            break;
        }
        case kBandMin:
        case kBandMax:
            ExtFormat (text, withUnit ? "%.2f Hz" : "%.2f", static_cast<double> (value) * 5.3833);
            break;
        case kPsrVersion:          ExtFormat (text, "%d", static_cast<int> (value)); break;
        default: break;
    }
}
