/*
 * Mixes stereo input pairs into a master pair and an optional second pair that carries the
 * channels whose rec flag is on. Each input, the master and the second bus has one record with
 * four parameters, so a parameter index is 4 x channel + kind and the master and bus follow the
 * inputs. Control calls store targets and coefficients in the records; processReplacing copies
 * them at the start of a block, glides towards them per sample and writes smoothed values and
 * peaks back. Peaks flow the other way, and a reader asks for a restart through a flag.
 */
#include "engine/CMixerVstBase.h"

#include "base/CHVLDecibels.h"
#include "base/CHVLMath.h"
#include "engine/CMixerTables.h"
#include "engine/CParameterEx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Smoothing: the distance to the target shrinks by 2^bits over the given time.
constexpr int kVolumeBits = 23, kPanBits = 10, kMuteBits = 10, kRecBits = 0;
constexpr float kVolumeSeconds = 0.05f, kPanSeconds = 0.04f, kMuteSeconds = 0.04f;
// Values this small (-380 dB) are inaudible; snapping them to zero keeps a decay towards zero out
// of the slow denormal range.
constexpr float kDenormalFloor = 1e-19f;

// One-pole glide: the distance to the target is multiplied by coef on each call, so 0 jumps at
// once and values near 1 move slowly.
inline float smooth (float smoothed, float target, float coef) noexcept
{
    const float s = smoothed * coef + target * (1.0f - coef);
    return s < kDenormalFloor ? 0.0f : s;
}

inline float clampUnit (float v) noexcept { return std::min (1.0f, std::max (-1.0f, v)); }

inline int bitsOfKind (int kind) noexcept
{
    switch (kind)
    {
        case CMixerVstBase::kVolume: return kVolumeBits;
        case CMixerVstBase::kPan:    return kPanBits;
        case CMixerVstBase::kMute:   return kMuteBits;
        default:                     return kRecBits;
    }
}

// Solves coef^(sampleRate x seconds) = 2^-bits. For pan at 48000 Hz, 10 bits over 0.04 s is 1920
// samples, so coef is (1/1024)^(1/1920), about 0.9964.
inline float coefficientFor (int bits, float sampleRate, float seconds) noexcept
{
    return (float) std::pow (1.0 / std::ldexp (1.0, bits), 1.0 / ((double) sampleRate * seconds));
}

inline void copyText (char* dst, const char* src, std::size_t size) noexcept
{
    // strncpy fills the unused rest with zeros, so dst must really have size bytes, however short
    // the text is. It does not terminate a text that fills the limit, hence the explicit zero.
    std::strncpy (dst, src, size - 1);
    dst[size - 1] = 0;
}
} // namespace

// Rows are picked by index % 4, so their order must match the kind numbers. The VOLUME default of
// 101/127 falls on fader step 101, which is unity gain.
const CMixerVstBase::MixerParamDesc CMixerVstBase::sm_amMixerParamDesc[kNumKinds] {
    { 17, "VOLUME", "dB", 0, 0.001f, 0.0f, 1.0f, 101.0f / 127.0f },
    { 18, "PAN", "\n", 128, 1.0f, 0.0f, 127.0f, 64.0f },
    { 2, "MUTE", "\n", 0, 0.5f, 0.0f, 1.0f, 1.0f },
    { 2, "REC", "\n", 0, 0.5f, 0.0f, 1.0f, 1.0f },
};

CMixerVstBase::CMixerVstBase (audioMasterCallback host, int numInputChannels)
    : AudioEffectX (host, 1, 4 * std::clamp (numInputChannels, 0, kMaxInputChannels) + 8),
      m_iNumChannels (std::clamp (numInputChannels, 0, kMaxInputChannels)),
      m_aRecords ((size_t) m_iNumChannels + 2)
{
    setNumOutputs (4);
    canProcessReplacing (true);
    Initialize (m_iNumChannels + 2);
}

CMixerVstBase::~CMixerVstBase() = default;

int CMixerVstBase::GetUniqueId()
{
    return AEffectFourCC ("GMIX");
}

int CMixerVstBase::GetNumInputChannels()
{
    return m_iNumChannels;
}

int CMixerVstBase::clampIndex (int index) const noexcept
{
    return std::clamp (index, 0, getNumParams() - 1);
}

// Valid channels are the inputs, then m_iNumChannels for the master and m_iNumChannels + 1 for the
// second bus.
int CMixerVstBase::clampChannel (int channel) const noexcept
{
    return std::clamp (channel, 0, m_iNumChannels + 1);
}

void CMixerVstBase::setCoefficients (ChannelRecord& r, float sampleRate) noexcept
{
    r.volumeCoef = coefficientFor (kVolumeBits, sampleRate, kVolumeSeconds);
    r.panCoef = coefficientFor (kPanBits, sampleRate, kPanSeconds);
    r.muteCoef = coefficientFor (kMuteBits, sampleRate, kMuteSeconds);
}

void CMixerVstBase::Initialize (int count)
{
    count = std::clamp (count, 0, m_iNumChannels + 2);

    for (int c = 0; c < count; ++c)
    {
        auto& r = m_aRecords[(size_t) c];
        r.volume.reset (kDefaultVolume);
        r.volumeParam = kDefaultVolume;
        r.panLeft.reset (0.5f);
        r.panRight.reset (0.5f);
        r.panParam = 0.5f;
        r.mute.reset (1.0f);
        r.recFlag = 1.0f;
        r.peakLeft = 0.0f;
        r.peakRight = 0.0f;
        r.peakResetLeft = false;
        r.peakResetRight = false;
        setCoefficients (r, getSampleRate());

        // The real targets; the smoothed values glide to them from the start values above.
        setParameter (4 * c + kVolume, kDefaultVolume);
        // 126 x 0.5 + 0.5 truncates to position 63, where the pan law is 1.0 on both sides, so the
        // pan gains rise from 0.5 to 1.0 after a start.
        setParameter (4 * c + kPan, 0.5f);
        setParameter (4 * c + kMute, 1.0f);
        setParameter (4 * c + kRec, 1.0f);
    }
}

void CMixerVstBase::SetVolumeParameter (int channel, float x)
{
    auto& r = m_aRecords[(size_t) clampChannel (channel)];

    // The bottom of the fader targets the silence floor instead of 0, which leaves FormatVolume a
    // non-zero gain to convert to decibels. The stored parameter still reads back as exactly 0.
    if (2.0f * x <= kSilenceGain)
    {
        r.volumeParam = 0.0f;
        r.volume.target = kSilenceGain;
        return;
    }

    r.volumeParam = x;

    // The top of the fader is +6 dB, set directly without the interpolation and conversion below.
    if (x == 1.0f)
    {
        r.volume.target = 1.995262f;
        return;
    }

    const auto& fader = CMixerTables::fFaderCoefTableForVst;
    const float e = 127.0f * x;
    // Capping i at 126 keeps fader[i + 1] inside the table.
    const int i = std::clamp ((int) e, 0, CMixerTables::kNumFaderSteps - 2);
    // Interpolates linearly between two steps. For x = 0.5, e is 63.5, and the gain is the mean of
    // 0.371535 and 0.380189, which is 0.375862.
    const float gain = (e - (float) i) * fader[i + 1] + ((float) (i + 1) - e) * fader[i];
    r.volume.target = CParameterEx::value2dB2value (gain, 1.0f);
}

void CMixerVstBase::SetPanParameter (int channel, float x)
{
    auto& r = m_aRecords[(size_t) clampChannel (channel)];

    // Hard left keeps the far side at the silence floor, where the table itself would give 0; hard
    // right below does the same for the left side.
    if (x <= kSilenceGain)
    {
        r.panParam = 0.0f;
        r.panLeft.target = 1.0f;
        r.panRight.target = kSilenceGain;
        return;
    }

    r.panParam = x;

    if (x >= 1.0f)
    {
        r.panLeft.target = kSilenceGain;
        r.panRight.target = 1.0f;
        return;
    }

    // Rounds to the nearest of 127 positions. x = 0.75 gives position 95, with left 0.48 and right
    // 1.0; x = 64/127 gives 63.996, truncated to the centre position 63.
    const int k = std::clamp ((int) (126.0f * x + 0.5f), 0, CMixerTables::kNumPanPositions - 1);
    r.panLeft.target = CMixerTables::fPanCoefTable4[k];
    r.panRight.target = CMixerTables::fPanCoefTable4[CMixerTables::kNumPanPositions + k];
}

void CMixerVstBase::SetMuteParameter (int channel, float x)
{
    // A mute parameter of 1 means sound on.
    m_aRecords[(size_t) clampChannel (channel)].mute.target = CParameterEx::SwitchOn (x) ? 1.0f : 0.0f;
}

void CMixerVstBase::SetRecParameter (int channel, float x)
{
    m_aRecords[(size_t) clampChannel (channel)].recFlag = CParameterEx::SwitchOn (x) ? 1.0f : 0.0f;
}

void CMixerVstBase::setParameter (int index, float value)
{
    // Out-of-range indices act on the nearest valid parameter instead of being ignored. With three
    // inputs, index 13 is channel 3 (the master) and remainder 1 (the PAN row).
    index = clampIndex (index);
    value = std::clamp (value, 0.0f, 1.0f);
    const int channel = index / 4;

    switch (index % 4)
    {
        case kVolume: SetVolumeParameter (channel, value); break;
        case kPan:    SetPanParameter (channel, value); break;
        case kMute:   SetMuteParameter (channel, value); break;
        default:      SetRecParameter (channel, value); break;
    }
}

// Reports the values as set, not the gliding ones, so a host reads back a change at once even
// while the sound is still moving. Mute has no separate parameter copy: its target is already 0 or
// 1.
float CMixerVstBase::getParameter (int index)
{
    index = clampIndex (index);
    const auto& r = m_aRecords[(size_t) (index / 4)];

    switch (index % 4)
    {
        case kVolume: return r.volumeParam;
        case kPan:    return r.panParam;
        case kMute:   return r.mute.target;
        default:      return r.recFlag;
    }
}

void CMixerVstBase::SetParameterFromGui (int index, float value)
{
    // The row's fMin and fMax link the GUI range to the 0 to 1 range that setParameter accepts;
    // pan, for example, spans 0 to 127 there.
    const auto& d = sm_amMixerParamDesc[clampIndex (index) % 4];
    setParameter (index, CParameterEx::Regulate (value, d.fMin, d.fMax));
}

float CMixerVstBase::GetParameterFromGui (int index)
{
    const auto& d = sm_amMixerParamDesc[clampIndex (index) % 4];
    return CParameterEx::Convert (getParameter (index), d.fMin, d.fMax);
}

void CMixerVstBase::setSampleRate (float sampleRate)
{
    AudioEffectX::setSampleRate (sampleRate);

    // Coefficients encode a time in samples, so they must follow the rate. This also replaces
    // times set through SetCoefficient with the defaults.
    for (auto& r : m_aRecords)
        setCoefficients (r, sampleRate);
}

// Gives one parameter its own smoothing time in seconds while keeping its bit depth; it lasts
// until the next setSampleRate or Initialize.
void CMixerVstBase::SetCoefficient (int index, float sampleRate, float seconds)
{
    index = clampIndex (index);
    auto& r = m_aRecords[(size_t) (index / 4)];
    const int kind = index % 4;
    const float coef = coefficientFor (bitsOfKind (kind), sampleRate, seconds);

    switch (kind)
    {
        case kVolume: r.volumeCoef = coef; break;
        case kPan:    r.panCoef = coef; break;
        case kMute:   r.muteCoef = coef; break;
        default:      break; // rec is not smoothed
    }
}

void CMixerVstBase::GetParameterName (int channel, int kind, char* text)
{
    channel = clampChannel (channel);
    const char* name = sm_amMixerParamDesc[std::clamp (kind, 0, kNumKinds - 1)].szName;

    // Channel numbers in the text start at 1, so channel 0 reads "CH1 VOLUME". The precision of 16
    // bounds the table name, and snprintf bounds the whole text.
    if (channel < m_iNumChannels)
        std::snprintf (text, kParamTextSize, "CH%d %.16s", channel + 1, name);
    else if (channel == m_iNumChannels)
        std::snprintf (text, kParamTextSize, "MASTER %.16s", name);
    else
        std::snprintf (text, kParamTextSize, "OUT3/4 %.16s", name);
}

void CMixerVstBase::GetVolumeParamDisp (int channel, char* text)
{
    FormatVolume (channel, text, false);
}

void CMixerVstBase::FormatVolume (int channel, char* text, bool withUnit) const
{
    // The silence floor (-190 dB) reads as minus infinity.
    const float gain = m_aRecords[(size_t) clampChannel (channel)].volume.target;
    CHVLDecibels::Format (HVLGainToDb (gain), text, kParamTextSize, withUnit);
}

void CMixerVstBase::GetPanParamDisp (int channel, char* text)
{
    const float pan = m_aRecords[(size_t) clampChannel (channel)].panParam;
    // Uses the same rounding as SetPanParameter, so the text shows the position whose gains are in
    // use.
    CParameterEx::PanValueToString ((int) (126.0f * pan + 0.5f), text);
}

void CMixerVstBase::GetMuteParamDisp (int channel, char* text)
{
    // "ON" means muted.
    std::strcpy (text, m_aRecords[(size_t) clampChannel (channel)].mute.target == 0.0f ? "ON" : "OFF");
}

void CMixerVstBase::GetRecParamDisp (int channel, char* text)
{
    std::strcpy (text, m_aRecords[(size_t) clampChannel (channel)].recFlag == 1.0f ? "ON" : "OFF");
}

void CMixerVstBase::getParameterName (int index, char* text)
{
    index = clampIndex (index);
    GetParameterName (index / 4, index % 4, text);
}

void CMixerVstBase::getParameterDisplay (int index, char* text)
{
    index = clampIndex (index);
    const int channel = index / 4;

    switch (index % 4)
    {
        case kVolume: GetVolumeParamDisp (channel, text); break;
        case kPan:    GetPanParamDisp (channel, text); break;
        case kMute:   GetMuteParamDisp (channel, text); break;
        default:      GetRecParamDisp (channel, text); break;
    }
}

void CMixerVstBase::getParameterLabel (int index, char* text)
{
    // Writes the full size of the unit field, so text needs that much room even for a two-letter
    // unit.
    copyText (text, sm_amMixerParamDesc[clampIndex (index) % 4].szUnit, sizeof (MixerParamDesc::szUnit));
}

void CMixerVstBase::getProgramName (char* name)
{
    std::strcpy (name, "unused");
}

int CMixerVstBase::getVendorVersion()
{
    return 0x50000;
}

// Copies one field of the description as raw bytes; the type and size depend on field, so out must
// be large enough for the one requested. Fields beyond 7 read as the default value.
void CMixerVstBase::GetParameterDescription (int index, int field, void* out)
{
    if (out == nullptr)
        return;

    index = clampIndex (index);
    const auto& d = sm_amMixerParamDesc[index % 4];

    switch (std::clamp (field, 0, 7))
    {
        case 0: std::memcpy (out, &d.nKind, sizeof (d.nKind)); break;
        case 1:
        {
            // The name is built per channel instead of taken from the table row. The whole zeroed
            // buffer is copied, so out receives kParamTextSize bytes with defined content after
            // the text.
            char name[kParamTextSize] {};
            getParameterName (index, name);
            std::memcpy (out, name, sizeof (name));
            break;
        }
        case 2: std::memcpy (out, d.szUnit, sizeof (d.szUnit)); break;
        case 3: std::memcpy (out, &d.nSteps, sizeof (d.nSteps)); break;
        case 4: std::memcpy (out, &d.fStep, sizeof (d.fStep)); break;
        case 5: std::memcpy (out, &d.fMin, sizeof (d.fMin)); break;
        case 6: std::memcpy (out, &d.fMax, sizeof (d.fMax)); break;
        default: std::memcpy (out, &d.fDefault, sizeof (d.fDefault)); break;
    }
}

float CMixerVstBase::GetPeakLevel (int channel, int side)
{
    auto& r = m_aRecords[(size_t) clampChannel (channel)];

    // The audio thread restarts the peak at its next block.
    if (side < 1)
    {
        const float peak = r.peakLeft;
        // Only a request is stored here. processReplacing works on its own copy of the peak and
        // writes it back at the end of a block, so a zero stored from this thread could be
        // overwritten. Two reads with no block between them return the same peak.
        r.peakResetLeft = true;
        return peak;
    }

    const float peak = r.peakRight;
    r.peakResetRight = true;
    return peak;
}

void CMixerVstBase::GetDspValue (int index, float* out)
{
    if (out != nullptr)
        *out = GetPeakLevel (index / 2, index % 2);
}

void CMixerVstBase::GetNumDspValues (int, int* out)
{
    if (out != nullptr)
        *out = 1;
}

// Dispatches numbered host commands whose data passes through ptr, which is read or written as the
// type the command implies. The result is 0 for handled, unknown and null-pointer calls alike, so
// it tells the host nothing about success.
long long CMixerVstBase::vendorSpecific (int command, long long index, void* ptr, float opt)
{
    if (ptr == nullptr)
        return 0;

    // Clamping happens in 64 bits before the narrowing, so a huge index cannot wrap into a valid
    // one.
    const int i = (int) std::clamp<long long> (index, 0, getNumParams() - 1);
    // Levels have their own range of two per record: three inputs give 0 to 9, while parameters
    // run from 0 to 19.
    const int dspIndex = (int) std::clamp<long long> (index, 0, 2 * (m_iNumChannels + 2) - 1);

    switch (command)
    {
        case 0: SetParameterFromGui (i, *static_cast<float*> (ptr)); break;
        case 1: *static_cast<float*> (ptr) = GetParameterFromGui (i); break;
        case 2: GetParameterDescription (i, (int) opt, ptr); break;
        case 3:
        {
            // Display text and unit, as one text of at most 32 bytes; a level as every level reads.
            char display[kParamTextSize] {};
            if (i % 4 == kVolume)
            {
                FormatVolume (i / 4, display, true);
            }
            else
            {
                getParameterDisplay (i, display);
                std::strncat (display, sm_amMixerParamDesc[i % 4].szUnit, 8);
            }
            copyText (static_cast<char*> (ptr), display, kParamTextSize);
            break;
        }
        case 4: GetDspValue (dspIndex, static_cast<float*> (ptr)); break;
        case 5: *static_cast<int*> (ptr) = getNumParams(); break;
        default: break;
    }

    return 0;
}

// Runs in three stages: copy each record into local state, mix sample by sample on that state,
// then write the results back. Parameter changes made during a block are therefore heard from the
// next block on.
void CMixerVstBase::processReplacing (float** in, float** out, int numSamples)
{
    const int numRecords = m_iNumChannels + 2;
    const int master = m_iNumChannels;
    const int bus = m_iNumChannels + 1;

    // Working on a stack copy keeps the per-sample loop free of atomics and of aliasing with the buffers.
    std::array<BlockState, kMaxInputChannels + 2> state;

    for (int c = 0; c < numRecords; ++c)
    {
        auto& r = m_aRecords[(size_t) c];
        // The restart request must be taken before the peak is loaded into the local state below;
        // otherwise the old peak would be written back at the end of the block. The exchange reads
        // and clears the flag in one step, so a request arriving in between is not lost.
        if (r.peakResetLeft.exchange (false, std::memory_order_relaxed))
            r.peakLeft.store (0.0f, std::memory_order_relaxed);
        if (r.peakResetRight.exchange (false, std::memory_order_relaxed))
            r.peakRight.store (0.0f, std::memory_order_relaxed);

        auto& b = state[(size_t) c];
        b.volume = r.volume.target.load (std::memory_order_relaxed);
        b.panLeft = r.panLeft.target.load (std::memory_order_relaxed);
        b.panRight = r.panRight.target.load (std::memory_order_relaxed);
        b.mute = r.mute.target.load (std::memory_order_relaxed);
        b.volumeCoef = r.volumeCoef.load (std::memory_order_relaxed);
        b.panCoef = r.panCoef.load (std::memory_order_relaxed);
        b.muteCoef = r.muteCoef.load (std::memory_order_relaxed);
        b.volumeSmoothed = r.volume.smoothed;
        b.panLeftSmoothed = r.panLeft.smoothed;
        b.panRightSmoothed = r.panRight.smoothed;
        b.muteSmoothed = r.mute.smoothed;
        b.rec = r.recFlag.load (std::memory_order_relaxed) == 1.0f;
        b.peakLeft = r.peakLeft.load (std::memory_order_relaxed);
        b.peakRight = r.peakRight.load (std::memory_order_relaxed);
    }

    // Restart requests above are honoured even without outputs, but the smoothed values stay where
    // they were because nothing is written back.
    if (out == nullptr || out[0] == nullptr || out[1] == nullptr)
        return;

    std::array<const float*, 2 * kMaxInputChannels> inputs {};
    for (int c = 0; c < m_iNumChannels; ++c)
    {
        // A channel without both pointers adds nothing.
        const bool present = in != nullptr && in[2 * c] != nullptr && in[2 * c + 1] != nullptr;
        inputs[(size_t) (2 * c)] = present ? in[2 * c] : nullptr;
        inputs[(size_t) (2 * c + 1)] = present ? in[2 * c + 1] : nullptr;
    }

    // The second pair is optional. Without it, its peaks do not grow, but its gains keep gliding
    // and are up to date when the pair appears.
    const bool withBus = out[2] != nullptr && out[3] != nullptr;

    const auto mixOut = [] (BlockState& b, float sumL, float sumR, float& outL, float& outR)
    {
        // Clamping comes before the peak update, so master and bus peaks measured here stop at
        // 1.0: a sum of 1.5 at unity gain is output and metered as 1.0.
        outL = clampUnit (sumL * b.volumeSmoothed * b.panLeftSmoothed * b.mute);
        outR = clampUnit (sumR * b.volumeSmoothed * b.panRightSmoothed * b.mute);
        b.peakLeft = std::max (b.peakLeft, std::fabs (outL));
        b.peakRight = std::max (b.peakRight, std::fabs (outR));
    };

    for (int i = 0; i < numSamples; ++i)
    {
        // Every record advances once per sample, with or without input, so glide times do not
        // depend on which buffers are connected.
        for (int c = 0; c < numRecords; ++c)
        {
            auto& b = state[(size_t) c];
            b.volumeSmoothed = smooth (b.volumeSmoothed, b.volume, b.volumeCoef);
            b.panLeftSmoothed = smooth (b.panLeftSmoothed, b.panLeft, b.panCoef);
            b.panRightSmoothed = smooth (b.panRightSmoothed, b.panRight, b.panCoef);
            b.muteSmoothed = smooth (b.muteSmoothed, b.mute, b.muteCoef);
        }

        float masterL = 0.0f, masterR = 0.0f, busL = 0.0f, busR = 0.0f;

        for (int c = 0; c < m_iNumChannels; ++c)
        {
            const float* inL = inputs[(size_t) (2 * c)];
            if (inL == nullptr)
                continue;

            // Input channels use the volume and mute targets directly and the smoothed pan.
            auto& b = state[(size_t) c];
            const float gain = b.volume * b.mute;
            const float l = inL[i] * gain * b.panLeftSmoothed;
            const float r = inputs[(size_t) (2 * c + 1)][i] * gain * b.panRightSmoothed;

            // Channel signals are summed without a clamp, so the sum may pass 1.0 and be brought
            // back by the master volume before the limit in mixOut applies.
            masterL += l;
            masterR += r;
            // The rec flag only decides whether a channel reaches the second bus; the master gets
            // the channel either way.
            if (b.rec)
            {
                busL += l;
                busR += r;
            }

            // Input peaks are taken after gain and pan but before any limiting, so they can exceed
            // 1.0.
            b.peakLeft = std::max (b.peakLeft, std::fabs (l));
            b.peakRight = std::max (b.peakRight, std::fabs (r));
        }

        // Every input of this sample is read before any output is written, so buffers may be shared.
        float outL, outR;
        mixOut (state[(size_t) master], masterL, masterR, outL, outR);

        if (withBus)
        {
            float bL, bR;
            mixOut (state[(size_t) bus], busL, busR, bL, bR);
            out[2][i] = bL;
            out[3][i] = bR;
        }

        out[0][i] = outL;
        out[1][i] = outR;
    }

    // Carries the glide on into the next block without a jump. The peaks can be stored directly,
    // as the local copies started from the stored values and only grew.
    for (int c = 0; c < numRecords; ++c)
    {
        auto& r = m_aRecords[(size_t) c];
        const auto& b = state[(size_t) c];
        r.volume.smoothed = b.volumeSmoothed;
        r.panLeft.smoothed = b.panLeftSmoothed;
        r.panRight.smoothed = b.panRightSmoothed;
        r.mute.smoothed = b.muteSmoothed;
        r.peakLeft.store (b.peakLeft, std::memory_order_relaxed);
        r.peakRight.store (b.peakRight, std::memory_order_relaxed);
    }
}
