/*
 * Allocates one block of floats for the common words, a model's work area and its delay memory,
 * and connects parameters, tap tempo and audio blocks to the model's own hooks. A parameter change
 * reaches ApplyValue already in range, and an audio block goes through ProcessReplacing to Render.
 * ClearDspRam wipes the delay memory and then calls ClearState, which is why parameters are
 * applied before it. For the tap, NotifyDsp arms and measures, and GetDspValue reports the waiting
 * state and the lamp.
 */
#include "effects/modulation/CDWFXTimeFxVst.h"
#include "effects/modulation/TimeFxDsp.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Multipliers for the tapped interval. FormatValue uses the same index for m_asFactorValueString,
// so the two orders have to match.
constexpr double kFactorValues[CDWFXVst::kNumFactorValues] = {
    1.0 / 6.0, 0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0, 4.0 / 3.0, 1.5, 2.0, 3.0, 4.0
};

double SystemClock() { return juce::Time::getMillisecondCounterHiRes(); }

// Rounds bytes up to whole 16-byte units and returns the size in 4-byte words: 100 bytes become 7
// units, or 28 words.
std::size_t AlignedWords (std::size_t bytes) noexcept { return (bytes + 15u) / 16u * 4u; }
} // namespace

CDWFXTimeFxVst::CDWFXTimeFxVst (audioMasterCallback audioMaster, const STimeFxModel& model,
                                std::size_t workAreaBytes, std::size_t memoryFloats)
    : CDWFXIntParamVst (audioMaster, model.name), m_rModel (model), m_nMemoryFloats (memoryFloats), m_pTapClock (&SystemClock)
{
    jassert (model.numParams <= kMaxParams && model.numUser <= model.numParams);
    setNumInputs (kNumInputs);
    setNumOutputs (kNumInputs);
    setUniqueID (model.uniqueId);

    const std::size_t areaWords = AlignedWords (workAreaBytes);
    const std::size_t totalWords = static_cast<std::size_t> (DspRam::kUnitAreaWord) + 3u + areaWords + memoryFloats;
    // The trailing parentheses zero the block, so work-area fields start at 0 until a model sets
    // them. This class owns the block and frees it in the destructor.
    m_pDspRam = new float[totalWords]();
    InitializeCommonRam();
    UpdateParamIntCoef();
    // The work area starts at word 129; the delay memory follows it on a 16-byte boundary.
    m_pMemory = m_pDspRam + DspRam::kUnitAreaWord + 3 + areaWords;

    // The jassert above does nothing in release builds; this limit still keeps the copy inside
    // m_amParamDesc.
    const int rows = std::min (model.numParams, static_cast<int> (kMaxParams));
    for (int i = 0; i < rows; ++i)
    {
        m_amParamDesc[i] = model.params[i].desc;
        // The first row with the flag wins. A model with several tap-tempo speeds has to choose
        // between them in its own OnTapTempo.
        if ((m_amParamDesc[i].dwFlags & kParamFlagTapTempo) != 0 && m_iTapParam < 0)
            m_iTapParam = i;
        if (model.params[i].text == ETimeFxText::kFactor)
            m_iFactorParam = i;
    }
    // Defaults are not applied here: the derived part does not exist yet, so its ApplyValue and
    // ClearState could not be reached. Derived constructors call ApplyDefaults once their work
    // area is placed.
    SetParamTable (m_amParamDesc, rows, model.numUser);
}

CDWFXTimeFxVst::~CDWFXTimeFxVst()
{
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}

void CDWFXTimeFxVst::ApplyDefaults()
{
    CDWFXIntParamVst::ApplyDefaults();
    // Comes after the defaults so that ClearState can snap to the new targets.
    ClearDspRam();
}

// ---- Parameters ---------------------------------------------------------------------------

int CDWFXTimeFxVst::GetValue (int index) const noexcept
{
    const tagParamDesc* row = GetParamDesc (index);
    if (row == nullptr)
        return 0;
    // The stored value may lie outside the row's range, so readers get it clamped here and the
    // store itself is left as it is.
    const int lo = static_cast<int> (row->fMin);
    const int hi = static_cast<int> (row->fMax);
    return std::clamp (m_aiParamValue[index], lo, hi);
}

// The base has stored the value as given; the DSP gets it in range.
void CDWFXTimeFxVst::ApplyParameter (int index, int)
{
    ApplyValue (index, GetValue (index));
}

// ---- Texts --------------------------------------------------------------------------------

// rowUnit is the row's unit or null (no unit); the text takes it from the row's own field,
// which bounds its length.
void CDWFXTimeFxVst::FormatValue (int index, int value, const char* rowUnit, char* text) const
{
    if (text == nullptr)
        return;
    const STimeFxParam& p = m_rModel.params[index];
    const tagParamDesc& d = m_amParamDesc[index];
    const char* unit = rowUnit != nullptr ? d.szUnit : "";
    // Also keeps the list lookup below inside the names for the row's range.
    const int v = std::clamp (value, static_cast<int> (d.fMin), static_cast<int> (d.fMax));

    switch (p.text)
    {
        case ETimeFxText::kTenths:
            std::snprintf (text, kTextSize, "%.1f%.8s", static_cast<double> (static_cast<float> (v) * 0.1f), unit);
            break;
        case ETimeFxText::kInt:
            std::snprintf (text, kTextSize, "%d%.8s", v, unit);
            break;
        case ETimeFxText::kSpeed:
        {
            const float hz = TimeFx::SpeedHz (v + p.arg);
            // Slow speeds get a second decimal so neighbouring rows can be told apart: 0.8 Hz
            // reads 0.80, while 5 Hz reads 5.0.
            std::snprintf (text, kTextSize, hz < 1.5f ? "%.2f%.8s" : "%.1f%.8s", static_cast<double> (hz), unit);
            break;
        }
        case ETimeFxText::kList:
            std::snprintf (text, kTextSize, "%.24s%.8s", p.names != nullptr ? p.names[v - static_cast<int> (d.fMin)] : "", unit);
            break;
        case ETimeFxText::kFactor:
            std::snprintf (text, kTextSize, "%s", m_asFactorValueString[std::clamp (v, 0, kNumFactorValues - 1)]);
            break;
        case ETimeFxText::kSigned:
            // p.arg is the value shown as zero: with an offset of 24, a stored 36 reads +12 and 24
            // reads +0.
            std::snprintf (text, kTextSize, "%+d%.8s", v - p.arg, unit);
            break;
    }
}

// ---- Tap tempo ----------------------------------------------------------------------------

void CDWFXTimeFxVst::SetTapClock (TapClock clock) noexcept
{
    // Null brings back the system clock, so Now() has a function to call. A replacement has to
    // count in milliseconds too.
    m_pTapClock = clock != nullptr ? clock : &SystemClock;
}

double CDWFXTimeFxVst::Now() const noexcept { return m_pTapClock(); }

double CDWFXTimeFxVst::TapFactor() const noexcept
{
    // Without a factor row the tapped interval is used unchanged.
    return m_iFactorParam >= 0 ? kFactorValues[std::clamp (GetValue (m_iFactorParam), 0, kNumFactorValues - 1)] : 1.0;
}

void CDWFXTimeFxVst::OnTapTempo (double) {}

// 0 arms (the first press), 1 is the tap that sets the tempo from the interval since the arm,
// 2 cancels. A tap after the window has lapsed, or without an arm, sets nothing.
void CDWFXTimeFxVst::NotifyDsp (int index, void*)
{
    if (m_iTapParam < 0)
        return;
    switch (index)
    {
        case 0:
            // The time is stored before the flag, so a thread that sees the tap armed also sees
            // the time that belongs to it.
            m_dTapArmedAt.store (Now());
            m_bTapArmed.store (true);
            break;
        case 1:
            // The exchange uses up the arm in one step, so two taps cannot both set a tempo from
            // it.
            if (m_bTapArmed.exchange (false))
            {
                const double interval = Now() - m_dTapArmedAt.load();
                // With a factor of 0.5, an interval of 600 ms is passed on as 300 ms. The window
                // is checked against the raw interval, before the factor.
                if (interval > 0.0 && interval <= kTapWindowMs)
                    OnTapTempo (interval * TapFactor());
            }
            break;
        case 2:
            m_bTapArmed.store (false);
            break;
        default: break;
    }
}

// 0: 1 while an armed tap waits (0 once it has lapsed, so the host cancels it);
// 1: the tap lamp, lit for the first half of every tempo period.
void CDWFXTimeFxVst::GetDspValue (int index, float* out)
{
    // A model without a tap parameter leaves *out untouched, as does an index other than 0 or 1.
    if (out == nullptr || m_iTapParam < 0)
        return;
    if (index == 0)
    {
        bool waiting = m_bTapArmed.load() && Now() - m_dTapArmedAt.load() <= kTapWindowMs;
        // Asking has a side effect: a lapsed arm is dropped here, so a later tap sets nothing.
        if (! waiting)
            m_bTapArmed.store (false);
        *out = waiting ? 1.0f : 0.0f;
    }
    else if (index == 1)
    {
        *out = static_cast<float> (m_iLamp.load (std::memory_order_relaxed));
    }
}

void CDWFXTimeFxVst::GetNumDspValues (int, int* out)
{
    if (out != nullptr)
        *out = m_iTapParam >= 0 ? 2 : 0;
}

// ---- State and processing -----------------------------------------------------------------

void CDWFXTimeFxVst::InitializeDspRam()
{
    // Values are applied again first, then the state is cleared onto the resulting targets, and
    // the initialized flag is set last.
    InitializeCommonRam();
    for (int i = 0; i < GetNumParamDescRows(); ++i)
        ApplyValue (i, GetValue (i));
    ClearDspRam();
    SetStateOfInitialize (true);
}

void CDWFXTimeFxVst::ClearDspRam()
{
    // Old audio has to go before ClearState resets the write positions, or the taps would replay
    // it. With no delay memory the range is empty.
    std::fill (m_pMemory, m_pMemory + m_nMemoryFloats, 0.0f);
    ClearState();
    m_fLampPhase = 0.0f;
}

// The accumulating form: the replacing result of each chunk is added to out.
void CDWFXTimeFxVst::Process (float** in, float** out, int numSamples)
{
    if (in == nullptr || out == nullptr)
        return;
    for (int done = 0; done < numSamples; done += kScratchFrames)
    {
        const int n = std::min (kScratchFrames, numSamples - done);
        float* chunkIn[2] = { in[0] + done, in[1] + done };
        // Rendering goes to the scratch buffers because ProcessReplacing would overwrite what out
        // already holds. Longer blocks are cut into pieces of at most kScratchFrames.
        float* chunkOut[2] = { m_afScratch[0], m_afScratch[1] };
        ProcessReplacing (chunkIn, chunkOut, n);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                out[c][done + i] += m_afScratch[c][i];
    }
}

void CDWFXTimeFxVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr)
        return;
    DspFlushInputBlock (in[0], numSamples);
    DspFlushInputBlock (in[1], numSamples);
    Render (in, out, numSamples);

    const float period = m_fLampPeriod.load (std::memory_order_relaxed);
    // The period is in samples; below 1 there is no usable tempo and the lamp stays off.
    if (period >= 1.0f)
    {
        // Advances once per block, so the lamp is as precise as the block length, and fmod copes
        // with blocks longer than a period. At 2 Hz and 48 kHz the period is 24000 and the lamp is
        // lit below 12000.
        m_fLampPhase = std::fmod (m_fLampPhase + static_cast<float> (numSamples), period);
        m_iLamp.store (m_fLampPhase < 0.5f * period ? 1 : 0, std::memory_order_relaxed);
    }
    else
    {
        m_iLamp.store (0, std::memory_order_relaxed);
    }
}
