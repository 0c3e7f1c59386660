/*
 * Translates the host's entry points and the vendorSpecific commands into virtual unit operations,
 * whose defaults here mostly do nothing or return a neutral value, so a unit overrides just what
 * it supports. The rest is shared equipment for units: bounded text copies, filter designers that
 * work at the current sample rate, the common part of the DSP RAM and the descriptor table lookup.
 * The designers read the rate when called, so their results must be computed again after it
 * changes.
 */
#include "effects/framework/CDWFXVst.h"

#include "base/CHVLMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
int IndexArgument (long long index) noexcept
{
    // A plain cast could fold a huge index onto a valid row; -1 is one that GetParamDesc refuses.
    return index >= INT_MIN && index <= INT_MAX ? static_cast<int> (index) : -1;
}

// The descriptor field carried in the option argument; -1 when it names none.
int FieldArgument (float opt) noexcept
{
    // NaN fails both comparisons and gives -1. A fraction is cut off, so 2.7 names field 2.
    return opt >= 0.0f && opt <= static_cast<float> (kParamDescFieldFlag2) ? static_cast<int> (opt) : -1;
}
} // namespace

CDWFXVst::CDWFXVst (audioMasterCallback audioMaster)
    : AudioEffectX (audioMaster, kNumPrograms, kNumSdkParams)
{
    canProcessReplacing (true);
    setProgramName ("Default");
}

CDWFXVst::~CDWFXVst() = default;

// ---- Entry points -------------------------------------------------------------------------

void CDWFXVst::setSampleRate (float sampleRate)
{
    // The base class stores the rate first, so a SetSampleRate override that designs filters
    // already gets the new one from GetSampleRate.
    AudioEffectX::setSampleRate (sampleRate);
    SetSampleRate (sampleRate);
}

void CDWFXVst::setBlockSize (int blockSize)
{
    AudioEffectX::setBlockSize (blockSize);
    SetBlockSize (blockSize);
}

void CDWFXVst::setParameter (int index, float value) { SetParameter (index, value, 0); }
float CDWFXVst::getParameter (int index) { return GetParameter (index); }
void CDWFXVst::getParameterName (int index, char* text) { GetParameterName (index, text); }
void CDWFXVst::getParameterDisplay (int index, char* text) { GetParameterDisplay (index, text); }
void CDWFXVst::getParameterLabel (int index, char* text) { GetParameterLabel (index, text); }
bool CDWFXVst::getEffectName (char* name) { return GetEffectName (name); }
bool CDWFXVst::getProductString (char* text) { return GetProductString (text); }
int CDWFXVst::getVendorVersion() { return GetVendorVersion(); }
void CDWFXVst::suspend() { Suspend(); }
void CDWFXVst::resume() { Resume(); }
// Denormals are flushed for the whole block; the units' own input flush and quantisation
// keep their states far above that range anyway.
void CDWFXVst::process (float** inputs, float** outputs, int numSamples)
{
    juce::ScopedNoDenormals noDenormals;
    Process (inputs, outputs, numSamples);
}

void CDWFXVst::processReplacing (float** inputs, float** outputs, int numSamples)
{
    juce::ScopedNoDenormals noDenormals;
    ProcessReplacing (inputs, outputs, numSamples);
}

// Results travel through ptr and the return value is 0 for every command, known or not. Commands
// that read or write through ptr are skipped when it is null; NotifyDsp passes it on unchecked, so
// an override must cope with null.
long long CDWFXVst::vendorSpecific (int command, long long index, void* ptr, float opt)
{
    const int i = IndexArgument (index);

    switch (command)
    {
        case kDWFXSetParameterFromGui:
            if (ptr != nullptr)
                SetParameterFromGui (i, *static_cast<const float*> (ptr));
            break;
        case kDWFXGetParameterFromGui:
            if (ptr != nullptr)
                GetParameterFromGui (i, static_cast<float*> (ptr));
            break;
        case kDWFXGetParameterDescription:
        {
            const int field = FieldArgument (opt);
            // The row check applies only once a table is registered. Without one the call still
            // goes through, for a unit that overrides GetParameterDescription and answers by
            // itself.
            const bool outsideTable = m_pParamDescTable != nullptr && GetParamDesc (i) == nullptr;
            if (ptr != nullptr && field >= 0 && ! outsideTable)
                GetParameterDescription (i, field, ptr);
            break;
        }
        case kDWFXGetParameterString:
            if (ptr != nullptr)
                GetParameterString (i, static_cast<char*> (ptr));
            break;
        case kDWFXGetDspValue:
            if (ptr != nullptr)
                GetDspValue (i, static_cast<float*> (ptr));
            break;
        case kDWFXGetNumParameters:
            if (ptr != nullptr)
                GetNumParameters (i, static_cast<int*> (ptr));
            break;
        case kDWFXGetNumDspValues:
            if (ptr != nullptr)
                GetNumDspValues (i, static_cast<int*> (ptr));
            break;
        case kDWFXNotifyDsp:                  NotifyDsp (i, ptr); break;
        case kDWFXSetExpPedalMinMaxParameter: SetExpPedalMinMaxParameter (8, i); break;
        case kDWFXInitializeDspRam:           InitializeDspRam(); break;
        case kDWFXClearDspRam:                ClearDspRam(); break;
        // The host can only withdraw the initialised state here; setting it is left to the unit,
        // for instance at the end of its InitializeDspRam.
        case kDWFXSetStateOfInitialize:       SetStateOfInitialize (false); break;
        case kDWFXGetParameterValueString:
            // The value to format arrives in opt, because ptr is taken by the text buffer.
            if (ptr != nullptr)
                GetParameterValueString (i, opt, static_cast<char*> (ptr));
            break;
        default: break;
    }
    return 0;
}

// ---- Unit operations: defaults ------------------------------------------------------------

void CDWFXVst::SetParameterFromGui (int, float) {}
void CDWFXVst::GetParameterFromGui (int, float*) {}

void CDWFXVst::GetParameterDescription (int index, int field, void* out)
{
    if (const tagParamDesc* desc = GetParamDesc (index))
        WriteParamDescField (*desc, field, out);
}

void CDWFXVst::GetNumParameters (int, int*) {}
void CDWFXVst::GetParameterString (int, char*) {}
void CDWFXVst::GetParameterValueString (int, float, char*) {}
void CDWFXVst::GetDspValue (int, float*) {}
void CDWFXVst::GetNumDspValues (int, int*) {}
void CDWFXVst::NotifyDsp (int, void*) {}
void CDWFXVst::SetExpPedalMinMaxParameter (int, int) {}
void CDWFXVst::InitializeDspRam() {}
void CDWFXVst::ClearDspRam() {}
void CDWFXVst::SetParameter (int, float, int) {}
float CDWFXVst::GetParameter (int) { return 0.0f; }
void CDWFXVst::GetParameterLabel (int, char*) {}
void CDWFXVst::GetParameterDisplay (int, char*) {}
void CDWFXVst::GetParameterName (int, char*) {}
bool CDWFXVst::GetEffectName (char*) { return true; }
bool CDWFXVst::GetProductString (char*) { return true; }
int CDWFXVst::GetVendorVersion() { return 0; }
void CDWFXVst::SetBlockSize (int) {}
void CDWFXVst::Suspend() {}
void CDWFXVst::Resume() {}
void CDWFXVst::SetSampleRate (float) {}
float CDWFXVst::GetSampleRate() { return getSampleRate(); }
bool CDWFXVst::IsDspRamInitialized() { return m_bDspRamInitialized.load(); }
void CDWFXVst::SetStateOfInitialize (bool initialized) { m_bDspRamInitialized.store (initialized); }

// ---- Text helpers -------------------------------------------------------------------------

void CDWFXVst::Strcpy (char* dst, int size, const char* src) noexcept
{
    if (dst == nullptr || size <= 0)
        return;
    if (src == nullptr)
        src = "";
    // One byte is kept for the terminator: with size 8 a text of 10 characters is cut to 7. Source
    // and destination must not overlap.
    const std::size_t length = std::min (std::strlen (src), static_cast<std::size_t> (size - 1));
    std::memcpy (dst, src, length);
    dst[length] = '\0';
}

void CDWFXVst::Strncpy (char* dst, int size, const char* src, int n) noexcept
{
    if (dst == nullptr || size <= 0 || n <= 0)
        return;
    // Unlike Strcpy this fills the rest of the limit with zeros, and writes no terminator when the
    // source is at least min (size, n) long.
    std::strncpy (dst, src != nullptr ? src : "", static_cast<std::size_t> (std::min (size, n)));
}

void CDWFXVst::FormatValueText (char* text, const char* format, float value, const char* unit) noexcept
{
    if (text == nullptr)
        return;
    // The format must take exactly one double. The result is the length the full text would have
    // had, which can exceed the buffer.
    const int written = std::snprintf (text, kTextSize, format, static_cast<double> (value));
    if (written < 0)
    {
        *text = '\0';
        return;
    }
    // The unit is appended only if at least one character still fits before the terminator; Strcpy
    // cuts it to the space left.
    if (unit != nullptr && written < kTextSize - 1)
        Strcpy (text + written, kTextSize - written, unit);
}

// ---- Coefficient designers ----------------------------------------------------------------

void CDWFXVst::CalculateHpfCoeffs (float fc, SEQCoefficients* c)
{
    const double w = kHVLTwoPi<double> * fc / GetSampleRate();
    const double a = std::exp (-w);
    const double b0 = (a + 1.0) * 0.5;
    *c = { static_cast<float> (b0), static_cast<float> (-b0), 0.0f, static_cast<float> (a), 0.0f };
}

void CDWFXVst::CalculateLpfCoeffs (float fc, SEQCoefficients* c)
{
    const double w = kHVLTwoPi<double> * fc / GetSampleRate();
    const double a = std::exp (-w);
    *c = { static_cast<float> (1.0 - a), 0.0f, 0.0f, static_cast<float> (a), 0.0f };
}

void CDWFXVst::CalculatePEqCoeffs (float fc, float gainDb, float q, SEQCoefficients* c)
{
    // At 0 dB numerator and denominator would cancel anyway; the exact pass-through leaves no
    // rounding residue.
    if (gainDb == 0.0f)
    {
        *c = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
        return;
    }
    const double w = kHVLTwoPi<double> * fc / GetSampleRate();
    const double g = HVLDbToGain<double> (gainDb);
    // Scaling q by the gain swaps numerator and denominator between equal boost and cut. With q =
    // 1, a gain of 2 uses 1 and a gain of 0.5 uses 0.5, and the two filters in series cancel.
    const double qq = gainDb < 0.0f ? g * q : q; // a cut narrows so boost and cut mirror
    const double sw = std::sin (w);
    const double a1 = 4.0 * qq * std::cos (w) / (2.0 * qq + sw);
    const double a2 = -(2.0 * qq - sw) / (2.0 * qq + sw);
    // The filter is the input plus (g - 1) times a band-pass that is 1 at fc and 0 at DC and
    // Nyquist, so the gain is g at fc and 1 at both ends.
    const double k = (1.0 + a2) * (g - 1.0);
    *c = { static_cast<float> (1.0 + k / 2.0), static_cast<float> (-a1), static_cast<float> (-k / 2.0 - a2),
           static_cast<float> (a1), static_cast<float> (a2) };
}

void CDWFXVst::CalculateHighSEq1Coeffs (float fc, float gainDb, SEQCoefficients* c)
{
    const double w = kHVLTwoPi<double> * fc / GetSampleRate();
    // The depth is taken as an attenuation for either sign, so v is at most 1: about 0.5 for both
    // +6 and -6 dB. The sign only selects which side of the fraction gets which root.
    const double v = HVLDbToGain<double> (-std::fabs (gainDb));
    // The value -m is the bilinear-transform root for a corner at fc. It serves as the pole of a
    // boost and as the zero of a cut.
    const double m = (std::sin (w) - 1.0) / std::cos (w);
    const double k = (m + 1.0) * v;
    const double d = (1.0 - m) + k;
    double b0, b1, a1;
    if (gainDb > 0.0f)
    {
        // The exact reciprocal of the cut below. Both have unity gain at DC; at Nyquist the boost
        // reaches 1 / v and the cut v.
        b0 = d / (2.0 * v);
        b1 = b0 * ((m - 1.0) + k) / (k - (m - 1.0));
        a1 = -m;
    }
    else
    {
        b0 = 2.0 * v / d;
        b1 = m * b0;
        a1 = -((m - 1.0) + k) / (k - (m - 1.0));
    }
    *c = { static_cast<float> (b0), static_cast<float> (b1), 0.0f, static_cast<float> (a1), 0.0f };
}

void CDWFXVst::CalculateHighSEq2Coeffs (float fc, float gainDb, SEQCoefficients* c)
{
    const double w = kHVLTwoPi<double> * fc / GetSampleRate();
    const double v = HVLDbToGain<double> (-std::fabs (gainDb));
    const double m = (std::sin (w) - 1.0) / std::cos (w);
    // Here the second root lies above fc, at about fc / v, whereas in CalculateHighSEq1Coeffs it
    // lies below, at about v * fc. For 6 dB this shelf rises or falls between fc and roughly 2 fc,
    // the other between half of fc and fc.
    const double r = (1.0 + m) - (m - 1.0) * v;
    const double s = (1.0 + m) + (m - 1.0) * v;
    double b0, b1, a1;
    if (gainDb > 0.0f)
    {
        b0 = 2.0 * v / r;
        b1 = m * b0;
        a1 = -s / r;
    }
    else
    {
        b0 = r / (2.0 * v);
        b1 = s * b0 / r;
        a1 = -m;
    }
    // Up to this point the shelf has unity gain at Nyquist and the inverse gain at DC. Scaling the
    // feedforward terms brings DC to 1 and moves the whole change to the high end; the feedback
    // term must stay unscaled.
    const float gain = HVLDbToGain (gainDb);
    *c = { static_cast<float> (b0) * gain, static_cast<float> (b1) * gain, 0.0f, static_cast<float> (a1), 0.0f };
}

void CDWFXVst::CalculateBpfCoeffs (float fc, float q, SEQCoefficients* c)
{
    const double w = kHVLTwoPi<double> * fc / GetSampleRate();
    const double sw = std::sin (w);
    // The same poles as in CalculatePEqCoeffs for a boost, whose band-pass part this is.
    const double a1 = 4.0 * q * std::cos (w) / (2.0 * q + sw);
    const double a2 = -(2.0 * q - sw) / (2.0 * q + sw);
    const double b0 = (1.0 + a2) * 0.5;
    // b0 (x[n] - x[n-2]): zeros at DC and Nyquist, unity at fc.
    *c = { static_cast<float> (b0), 0.0f, static_cast<float> (-b0), static_cast<float> (a1), static_cast<float> (a2) };
}

float CDWFXVst::CalculateTimeConstantCoeff (float ms)
{
    // The coefficient raised to the number of samples in ms gives 0.001, a decay of 60 dB in that
    // time. For 10 ms at 44100 Hz that is 441 samples and about 0.9845. A time of 0 makes the
    // exponent infinite and the coefficient 0.
    return static_cast<float> (std::pow (0.001, 1.0 / (GetSampleRate() * ms * 0.001)));
}

// ---- DSP RAM ------------------------------------------------------------------------------

float CDWFXVst::SmoothingCoeff()
{
    // The same -60 dB rule with a fixed 40 ms: 1764 samples at 44100 Hz, giving about 0.9961.
    return static_cast<float> (std::pow (0.001, 1.0 / (GetSampleRate() * 40.0 * 0.001)));
}

void CDWFXVst::InitializeCommonRam()
{
    if (m_pDspRam == nullptr)
        return;
    std::memcpy (m_pDspRam, DspRam::kConstantsImage, sizeof DspRam::kConstantsImage);
    std::memcpy (m_pDspRam + DspRam::kCommonWord, DspRam::kCommonImage, sizeof DspRam::kCommonImage);
    // Written after both images, so the value for the current sample rate is the one that remains.
    DspStoreFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff, SmoothingCoeff());
}

void CDWFXVst::UpdateParamIntCoef()
{
    // Refreshes the rate-dependent word alone, leaving the rest of the RAM as it is.
    if (m_pDspRam != nullptr)
        DspStoreFloat (m_pDspRam + DspRam::kCommonSmoothingCoeff, SmoothingCoeff());
}

void CDWFXVst::AddEventFloat (int delay, void* dst, float value) noexcept
{
    // Only an event that is due now is carried out; a positive delay leaves dst unchanged.
    if (delay <= 0 && dst != nullptr)
        DspStoreFloat (dst, value);
}

void CDWFXVst::AddEventInt (int delay, void* dst, int value) noexcept
{
    if (delay <= 0 && dst != nullptr)
        DspStoreInt (dst, value);
}

// ---- Descriptor table ---------------------------------------------------------------------

void CDWFXVst::SetParamDescTable (const tagParamDesc* table, int numRows) noexcept
{
    // The table is kept by pointer, so it must stay alive as long as rows are looked up.
    m_pParamDescTable = table;
    m_iNumParamDescRows = table != nullptr && numRows > 0 ? numRows : 0;
}

const tagParamDesc* CDWFXVst::GetParamDesc (int index) const noexcept
{
    // The common bounds check: callers take null as the sign of an index outside the table, and a
    // row count of 0 makes every index one.
    if (m_pParamDescTable == nullptr || index < 0 || index >= m_iNumParamDescRows)
        return nullptr;
    return m_pParamDescTable + index;
}
