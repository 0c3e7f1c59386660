/*
 * Plays a mono signal through one amplifier model, using the circuit values of its voicing row.
 * Knob changes only store atomic targets; ProcessReplacing cuts a block into short runs, has
 * UpdateControls glide the knobs and refresh the gains at each interval, and passes each run to
 * ProcessRun. There the input and output filters work at the host rate, with the valve stages,
 * tone stack and power stage between them at the oversampled rate. ConfigureCircuit must come
 * before audio and again when the rate changes; it ends by clearing the signal state, which makes
 * the next block refresh the controls first.
 */
#include "effects/amps/CDWFXAmpVst.h"

#include "base/CHVLMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kKnobSteps = 101;
// Knob values are stored and shown within +-kMaxKnobValue.
constexpr int kMaxKnobValue = 1000000;

// Paired with AmpParam by index in the constructor, so both must keep the same order.
const char* const kParamNames[kNumAmpParams] = { "Gain", "GlowcoreGain", "Treble", "Middle",
                                                 "Bass", "Output", "Presence" };

// Keeps the table lookup in range: -1 gives row 0 and 25 gives row 18. The constructor calls it
// twice because the base class needs the name before m_iModel exists.
int ClampModel (int model) noexcept
{
    return std::max (0, std::min (model, kNumAmpModels - 1));
}

// 10^(db/20) as exp of a float constant; HVLDbToGain differs in the last bits and the amps keep theirs.
float DecibelsToGain (float db) noexcept
{
    // The constant is ln(10) / 20, so 6 dB gives exp(0.691), about 2.0.
    return std::exp (db * 0.11512925f);
}

// The clean models are trimmed up by as much as 35 dB to match the others at their default knobs; with
// every knob up they would leave the amp at absurd levels. Above +12 dBFS, far beyond any usual
// setting, the output bends smoothly into a ceiling of +18 dBFS; below it nothing changes.
float OutputCeiling (float y) noexcept
{
    constexpr float knee = 4.0f, room = 4.0f;
    const float a = std::fabs (y);
    // tanh has slope 1 at zero, so the bend joins the straight part without a corner. An input of
    // 8 gives 4 + 4 * tanh(1), about 7.05, and the result stays within 8 either way.
    return a <= knee ? y : std::copysign (knee + room * std::tanh ((a - knee) / room), y);
}
} // namespace

CDWFXAmpVst::CDWFXAmpVst (audioMasterCallback audioMaster, int model)
    : CDWFXIntParamVst (audioMaster, sm_amAmpVoicings[ClampModel (model)].szEffectName),
      m_iModel (ClampModel (model)),
      m_cVoicing (sm_amAmpVoicings[m_iModel])
{
    setNumInputs (1);
    setNumOutputs (1);
    setUniqueID (m_cVoicing.iUniqueId);

    m_pDspRam = new float[DspRam::kUnitAreaWord] {};
    InitializeCommonRam();
    UpdateParamIntCoef();

    for (int i = 0; i < kNumAmpParams; ++i)
    {
        tagParamDesc& row = m_aParamDesc[i];
        row = tagParamDesc { kParamKindNumber, "", "", kKnobSteps, 1.0f, 0.0f, 100.0f,
                             m_cVoicing.afDefault[i], kParamFlagExpPedal };
        Strcpy (row.szName, tagParamDesc::kNameSize, kParamNames[i]);
    }
    SetParamTable (m_aParamDesc, kNumAmpParams, kNumAmpParams);

    ConfigureCircuit();
    ApplyDefaults();
    // Start on the stored targets, so the first block does not glide in from other knob positions.
    SnapControls();
}

CDWFXAmpVst::~CDWFXAmpVst()
{
    delete[] m_pDspRam;
}

// ---- Circuit ------------------------------------------------------------------------------

void CDWFXAmpVst::ConfigureCircuit()
{
    const double fs = GetSampleRate();
    m_fConfiguredRate = static_cast<float> (fs);
    // Only the valve stages, tone stack and power stage take this higher rate; the filters set
    // further down run outside the oversampler and use fs.
    const double fsOver = fs * CAmpOversampler::kFactor;
    const tagAmpVoicing& v = m_cVoicing;

    for (int s = 0; s < v.nStages; ++s)
        m_acStage[s].Configure (v.aStage[s], fsOver);
    m_cToneStack.SetParts (v.cToneStack, fsOver);
    m_cPower.Configure (v.fPowerNegClip, v.fSag, fsOver);
    m_fLevelTrim = DecibelsToGain (v.fLevelDb);

    // The stack's loss at its centre setting, averaged over the guitar band, is made up.
    double logSum = 0.0;
    for (double f : { 200.0, 1000.0, 3000.0 })
        logSum += std::log (CAmpToneStack::AnalogMagnitude (v.cToneStack, 0.5, 0.5, 0.5, f));
    // Averaging logarithms gives the inverse of the geometric mean: magnitudes of 0.1, 0.2 and 0.4
    // average to 0.2, so the norm is 5.
    m_fToneNorm = std::exp (-logSum / 3.0);

    m_fInputHpfPole = static_cast<float> (std::exp (-kHVLTwoPi<double> * v.fInputHpfHz / fs));
    m_fBrightCoeff = static_cast<float> (1.0 - std::exp (-kHVLTwoPi<double> * v.fBrightHz / fs));
    m_fOutputHpfPole = static_cast<float> (std::exp (-kHVLTwoPi<double> * 25.0 / fs));
    const double w = kHVLTwoPi<double> * v.fPresenceHz / fs;
    m_fPresenceM = (std::sin (w) - 1.0) / std::cos (w);

    ResetSignalState();
}

void CDWFXAmpVst::ResetSignalState() noexcept
{
    m_cOversampler.Reset();
    for (CAmpTriodeStage& stage : m_acStage)
        stage.Reset();
    m_cToneStack.Reset();
    m_cPower.Reset();
    m_fInHpfIn = m_fInHpfOut = 0.0f;
    m_fBrightLp = 0.0f;
    m_fPresenceX1 = m_fPresenceY1 = 0.0f;
    m_fOutHpfIn = m_fOutHpfOut = 0.0f;
    // Zero makes the next block call UpdateControls before its first sample, so gains computed for
    // an earlier configuration are not used.
    m_iControlCountdown = 0;
    m_iSilentSamples = 0;
}

void CDWFXAmpVst::SnapControls() noexcept
{
    for (int i = 0; i < kNumAmpParams; ++i)
        m_afSmoothed[i] = m_afTarget[i].load (std::memory_order_relaxed);
}

void CDWFXAmpVst::UpdateControls (bool glide) noexcept
{
    // The 40 ms glide of the knobs, taken kControlInterval samples at a time.
    const float k = glide ? DspLoadFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff) : 1.0f;
    // One update stands for a whole interval, so the per-sample factor is raised to that power:
    // 0.999 over 16 samples would leave 0.984 of the distance to the target.
    float kStep = 1.0f;
    for (int i = 0; i < kControlInterval; ++i)
        kStep *= k;
    for (int i = 0; i < kNumAmpParams; ++i)
    {
        // Without glide the smoothed value is its own target and stays put; only the gains below
        // are recomputed.
        const float target = glide ? m_afTarget[i].load (std::memory_order_relaxed) : m_afSmoothed[i];
        m_afSmoothed[i] = target + (m_afSmoothed[i] - target) * kStep;
    }

    const tagAmpVoicing& v = m_cVoicing;
    const float gain = m_afSmoothed[kAmpParamGain];
    const float lessGain = 1.0f - gain;
    // Stored less 1 because ProcessRun adds the lifted highs to the full signal. A 6 dB lift at
    // half gain shrinks to 1.5 dB, giving 0.19; at full gain it is 0.
    m_fBright = DecibelsToGain (v.fBrightDb * lessGain * lessGain) - 1.0f;

    const float gainDb = v.fGainLoDb + (v.fGainHiDb - v.fGainLoDb) * gain;
    m_fGainPot = DecibelsToGain (gainDb);
    const float powerDb = v.fPowerLoDb + (v.fPowerHiDb - v.fPowerLoDb) * m_afSmoothed[kAmpParamGlowcoreGain];
    // Part of the gain pot's change is undone here, after the preamp. With a pot at -19.2 dB and a
    // makeup of 0.3, the power stage gets 5.76 dB more, so turning Gain changes distortion more
    // than loudness.
    m_fPowerDrive = static_cast<float> (m_fToneNorm) * DecibelsToGain (powerDb - v.fMakeup * gainDb);

    m_cToneStack.SetControls (m_afSmoothed[kAmpParamTreble], m_afSmoothed[kAmpParamMiddle],
                              m_afSmoothed[kAmpParamBass]);

    // Presence: less negative feedback at the top, a first-order high shelf.
    const double presenceDb = v.fPresenceMaxDb * m_afSmoothed[kAmpParamPresence];
    const double vv = HVLDbToGain (-presenceDb);
    const double m = m_fPresenceM;
    const double kk = (m + 1.0) * vv;
    const double b0 = ((1.0 - m) + kk) / (2.0 * vv);
    m_fPresenceB0 = static_cast<float> (b0);
    m_fPresenceB1 = static_cast<float> (b0 * ((m - 1.0) + kk) / (kk - (m - 1.0)));
    m_fPresenceA1 = static_cast<float> (-m);

    const float output = m_afSmoothed[kAmpParamOutput];
    m_fOutputGain = 1.4f * output * output * m_fLevelTrim;
}

void CDWFXAmpVst::ProcessRun (const float* in, float* out, int numSamples) noexcept
{
    constexpr int factor = CAmpOversampler::kFactor;
    // Sized for one control interval, so numSamples must not exceed kControlInterval;
    // ProcessReplacing keeps to this by limiting each run to the countdown.
    float over[kControlInterval * factor];
    const float inputGain = m_cVoicing.fInputGain;

    for (int n = 0; n < numSamples; ++n)
    {
        const float x = DspFlushInput (in[n]) * inputGain;
        const float hp = m_fInputHpfPole * (m_fInHpfOut + x - m_fInHpfIn);
        m_fInHpfIn = x;
        m_fInHpfOut = hp;
        m_fBrightLp += m_fBrightCoeff * (hp - m_fBrightLp);
        // What the low-pass leaves over is the treble, and only that part is lifted.
        m_cOversampler.Upsample (hp + m_fBright * (hp - m_fBrightLp), over + n * factor);
    }

    const int numOver = numSamples * factor;
    m_acStage[0].ProcessBlock (over, numOver, 1.0f);
    // The gain pot sits between the first two stages, so it sets how hard the second is driven but
    // not the first.
    m_acStage[1].ProcessBlock (over, numOver, m_fGainPot);
    if (m_cVoicing.nStages > 2)
        m_acStage[2].ProcessBlock (over, numOver, 1.0f);
    m_cToneStack.ProcessBlock (over, numOver);
    m_cPower.ProcessBlock (over, numOver, m_fPowerDrive);

    for (int n = 0; n < numSamples; ++n)
    {
        const float y = m_cOversampler.Downsample (over + n * factor);
        const float presence = m_fPresenceB0 * y + m_fPresenceB1 * m_fPresenceX1 - m_fPresenceA1 * m_fPresenceY1;
        m_fPresenceX1 = y;
        m_fPresenceY1 = presence;
        // Blocks the constant offset that asymmetric valve curves can produce.
        const float dc = m_fOutputHpfPole * (m_fOutHpfOut + presence - m_fOutHpfIn);
        m_fOutHpfIn = presence;
        m_fOutHpfOut = dc;
        out[n] = dc;
    }
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXAmpVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    if (TakeClearRequest())
        ResetSignalState();

    const float* src = in[0];
    float* dst = out[0];
    float inputPeak = 0.0f;
    // Measured before any output is written, since the host may pass the same buffer for both.
    for (int i = 0; i < numSamples; ++i)
        inputPeak = std::max (inputPeak, std::fabs (src[i]));

    int done = 0;
    while (done < numSamples)
    {
        // The countdown carries over between blocks, so the glide speed does not depend on the
        // host's block size. With an interval of 16, a block of 40 starting at zero runs 16, 16
        // and 8, and leaves 8 for the next.
        if (m_iControlCountdown == 0)
        {
            UpdateControls();
            m_iControlCountdown = kControlInterval;
        }
        const int run = std::min (numSamples - done, m_iControlCountdown);
        ProcessRun (src + done, dst + done, run);
        for (int i = done; i < done + run; ++i)
            dst[i] = OutputCeiling (dst[i] * m_fOutputGain);
        done += run;
        m_iControlCountdown -= run;
    }
    m_cToneStack.FlushTinyStates();

    // A tail that has faded 180 dB below full scale is cut, so silence ends in exact zeros.
    float outputPeak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
        outputPeak = std::max (outputPeak, std::fabs (dst[i]));
    constexpr float inaudible = 1.0e-9f;
    if (inputPeak > inaudible || outputPeak > inaudible)
        m_iSilentSamples = 0;
    else if ((m_iSilentSamples += numSamples) >= kSilenceToReset)
    {
        // The reset would zero the countdown and shift the control updates, so it is put back.
        const int countdown = m_iControlCountdown;
        ResetSignalState();
        m_iControlCountdown = countdown;
        m_iSilentSamples = 0;
    }
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXAmpVst::ApplyParameter (int index, int value)
{
    m_aiParamValue[index] = std::clamp (value, -kMaxKnobValue, kMaxKnobValue);
    // Relaxed order is enough, as each target is read on its own and nothing else is published
    // with it.
    m_afTarget[index].store (CParameter::RegulateFromInt (value, kKnobSteps, 0), std::memory_order_relaxed);
}

void CDWFXAmpVst::FormatValue (int, int value, const char* unit, char* text) const
{
    // Steps 0..100 read as 0.0 to 10.0, so 55 shows as 5.5.
    FormatValueText (text, "%.1f", static_cast<float> (std::clamp (value, -kMaxKnobValue, kMaxKnobValue)) * 0.1f, unit);
}

// ---- Unit ---------------------------------------------------------------------------------

void CDWFXAmpVst::InitializeDspRam()
{
    InitializeCommonRam();
    ResetSignalState();
    SnapControls();
    SetStateOfInitialize (true);
}

void CDWFXAmpVst::SetSampleRate (float sampleRate)
{
    // The base has stored the rate; GetSampleRate answers it. The engine sets the same rate at
    // every device start, which needs no new circuit.
    UpdateParamIntCoef();
    // Rebuilding would also clear the filters and cut off a sounding tail, so an unchanged rate
    // stops here.
    if (sampleRate == m_fConfiguredRate)
        return;
    ConfigureCircuit();
}
