/*
 * Runs a stereo delay loop over two ring buffers that lie one after the other in a single memory
 * block, and turns parameter values into the targets that steer it. ApplyValue and SetTaps write
 * targets into the shared work area; the render loops glide working copies of the levels, filters
 * and time towards them through SmoothTargets once per sample, but take the tap layout once per
 * block. Sound read from the rings is mixed with the input, passed through LoopFilter and written
 * back. Render chooses the loop by the model's character, and the hold loop hands over to the
 * tapped one while its switch is off.
 */
#include "effects/delay/CDWFXDlyVst.h"

#include "base/CHVLMath.h"

#include <algorithm>
#include <cmath>

using namespace TimeFx;

namespace
{
// Playback heads at a quarter, half, three quarters and all of TIME; each mode a set of them.
constexpr float kHeadFractions[4] = { 0.25f, 0.5f, 0.75f, 1.0f };
// Bit h stands for kHeadFractions[h]. Entry 8 is 10, binary 1010, so bits 1 and 3 select the heads
// at 0.5 and 1.0. No entry is 0, so a mode has at least one head.
constexpr int kHeadModes[12] = { 1, 2, 4, 8, 3, 6, 12, 5, 10, 7, 14, 15 };

// Only the first count fractions are used; SetTaps does not read the zeros behind them.
struct SRhythm
{
    float fractions[SDlyArea::kMaxTaps];
    int count;
};

// Tap patterns of one TIME (a beat).
constexpr SRhythm kRhythms[8] = {
    { { 1.0f }, 1 },                                 // quarter
    { { 0.75f }, 1 },                                // dotted eighth
    { { 0.5f, 1.0f }, 2 },                           // eighths
    { { 1.0f / 3.0f, 2.0f / 3.0f, 1.0f }, 3 },       // triplets
    { { 0.25f, 0.5f, 0.75f, 1.0f }, 4 },             // sixteenths
    { { 0.75f, 1.0f }, 2 },                          // dotted eighth and quarter
    { { 2.0f / 3.0f, 1.0f }, 2 },                    // shuffle
    { { 0.5f, 0.75f, 1.0f }, 3 },                    // gallop
};

// The swept cutoff is recomputed once in this many samples, which spares an exp2 and a coefficient
// calculation on the samples between.
constexpr int kSweepControlInterval = 16;
} // namespace

// The memory holds 2 << framesLog2 floats, one ring per channel. For 18 that is 524288 floats,
// with mask 262143. The mask replaces a modulo and works because the ring length is a power of
// two.
CDWFXDlyVst::CDWFXDlyVst (audioMasterCallback audioMaster, const STimeFxModel& model, const SDlyCharacter& character)
    : CDWFXTimeFxVst (audioMaster, model, sizeof (SDlyArea), std::size_t { 2 } << character.framesLog2),
      m_rCharacter (character),
      m_pArea (PlaceWorkArea<SDlyArea>()),
      m_uMask ((1u << character.framesLog2) - 1u)
{
    const float fs = Fs();
    // 1000 / (2 * pi * ms) turns a time constant into a corner frequency: 5 ms becomes about 31.8
    // Hz and 150 ms about 1.06 Hz. The sweep's follower below is built the same way.
    m_fDuckAttack = OnePolePole (1000.0f / (2.0f * kHVLPi<float> * 5.0f), fs);     // ~5 ms
    m_fDuckRelease = OnePolePole (1000.0f / (2.0f * kHVLPi<float> * 150.0f), fs);  // ~150 ms
    m_fSweepAttack = OnePolePole (1000.0f / (2.0f * kHVLPi<float> * 2.0f), fs);
    m_fSweepRelease = OnePolePole (1000.0f / (2.0f * kHVLPi<float> * 120.0f), fs);
    // The 0 is a placeholder: LoopFilter tests darkHz before it uses this pole.
    m_fDarkPole = character.darkHz > 0.0f ? OnePolePole (character.darkHz, fs) : 0.0f;
    DspStoreFloat (&m_pArea->loDampT, 1.0f); // open for the models without LO DAMP
    // Models without a row for heads, tap time or rhythm keep this single tap at the full TIME.
    const float one[1] = { 1.0f };
    SetTaps (one, 1, false);
}

CDWFXDlyVst::~CDWFXDlyVst() = default;

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXDlyVst::SetTaps (const float* fractions, int count, bool splitChannels)
{
    // Lays out the taps as fractions of TIME, so a change of TIME moves the whole pattern without
    // another call.
    SDlyArea& a = *m_pArea;
    count = std::clamp (count, 1, SDlyArea::kMaxTaps);
    // Dividing by the root of the count keeps the summed power of unrelated taps about level: four
    // taps get 0.5 each. The clamp above rules out a division by zero.
    const float gain = 1.0f / std::sqrt (static_cast<float> (count));
    float longest = 0.0f;
    // All slots are written, so none keeps a gain from an earlier, longer pattern. Unused ones get
    // gain 0.
    for (int k = 0; k < SDlyArea::kMaxTaps; ++k)
    {
        const bool used = k < count;
        const float f = used ? fractions[k] : 1.0f;
        DspStoreFloat (&a.tapFrac[k], f);
        // Two split taps go one to each side; otherwise every tap sounds on both.
        DspStoreFloat (&a.tapGainL[k], used ? (splitChannels ? (k == 0 ? 1.0f : 0.0f) : gain) : 0.0f);
        DspStoreFloat (&a.tapGainR[k], used ? (splitChannels ? (k == 0 ? 0.0f : 1.0f) : gain) : 0.0f);
        if (used)
            longest = std::max (longest, f);
    }
    // Feedback is taken from the longest tap, so a pattern starts again after its last tap. A
    // single tap at 0.75 therefore recirculates at 0.75 of TIME.
    DspStoreFloat (&a.fbFrac, longest);
    DspStoreInt (&a.numTaps, count);
}

// Stores targets for the render loops to pick up and leaves the audio thread's working values
// alone. The value is a whole number in the parameter's own units: milliseconds, percent or a list
// index, and t has a meaning for the percent roles alone.
void CDWFXDlyVst::ApplyValue (int index, int value)
{
    SDlyArea& a = *m_pArea;
    const float fs = Fs();
    const float t = static_cast<float> (value) / 100.0f;

    switch (Model().params[index].role)
    {
        case kDlyTime:
        {
            // Whole samples, so that a repeat lands on a sample instead of between two.
            const float samples = std::round (static_cast<float> (value) * 0.001f * fs);
            // The floor of one sample matters because the loops read before they write: the newest
            // stored sample lies at delay 1. At 44.1 kHz, 380 ms becomes 16758 samples.
            DspStoreFloat (&a.timeT, std::max (1.0f, samples));
            SetLampPeriod (samples);
            break;
        }
        case kDlyFeedback: DspStoreFloat (&a.feedbackT, t); break;
        case kDlyTone:
            // Open at 100; the corner falls towards 500 Hz as the knob goes down.
            DspStoreFloat (&a.toneT, OnePolePole (500.0f, fs) * std::sqrt (1.0f - t));
            break;
        case kDlyLoDamp:
            // Squaring gives the low end finer steps: 20 puts the corner at 40 Hz, 100 at 1000 Hz.
            // At 0 the pole is 1, which LoopFilter takes as its sign to skip the section.
            DspStoreFloat (&a.loDampT, OnePolePole (1000.0f * t * t, fs));
            break;
        case kDlyHeads:
        {
            // The set bits are gathered in rising order of fraction, so mask 10 yields 0.5 and 1.0
            // with a count of 2.
            const int mask = kHeadModes[std::clamp (value, 0, 11)];
            float fractions[4];
            int count = 0;
            for (int h = 0; h < 4; ++h)
                if ((mask & (1 << h)) != 0)
                    fractions[count++] = kHeadFractions[h];
            SetTaps (fractions, count, false);
            break;
        }
        case kDlyMix:
            DspStoreFloat (&a.dryT, MixDry (t));
            DspStoreFloat (&a.wetT, MixWet (t));
            break;
        // The LFO increment is in cycles per sample, hence the division by the sample rate.
        case kDlySpeed: DspStoreFloat (&a.lfoIncT, SpeedHz (value) / fs); break;
        case kDlySens: DspStoreFloat (&a.sensT, t); break;
        case kDlyDucking: DspStoreFloat (&a.duckT, t); break;
        case kDlyTapTime:
        {
            // The floor keeps the first tap at 1% of TIME when the knob is at 0: 5 ms for a TIME
            // of 500 ms. The split sends it left and the full TIME right.
            const float taps[2] = { std::max (0.01f, t), 1.0f };
            SetTaps (taps, 2, true);
            break;
        }
        case kDlyRhythm:
        {
            const SRhythm& r = kRhythms[std::clamp (value, 0, 7)];
            SetTaps (r.fractions, r.count, false);
            break;
        }
        case kDlyHold: DspStoreInt (&a.hold, value != 0 ? 1 : 0); break;
        case kDlyInput: DspStoreFloat (&a.inputT, t * t); break;
        default: break; // the factor is read when a tap arrives
    }
}

void CDWFXDlyVst::OnTapTempo (double periodMs)
{
    // A tapped period beyond the range is held at its end, so 6200 ms becomes 5000. Setting it as
    // a parameter change sends it along the same path as a turn of the TIME knob.
    const double ms = std::clamp (std::round (periodMs), 1.0, static_cast<double> (kMaxTimeMs));
    SetParameterFromGui (m_iTapParam, static_cast<float> (ms));
}

// ---- State --------------------------------------------------------------------------------

void CDWFXDlyVst::ClearState()
{
    // Working values start at their targets, so nothing glides in after a clear. The rings
    // themselves are not touched here.
    SDlyArea& a = *m_pArea;
    a.time = DspLoadFloat (&a.timeT);
    a.feedback = DspLoadFloat (&a.feedbackT);
    a.tone = DspLoadFloat (&a.toneT);
    a.loDamp = DspLoadFloat (&a.loDampT);
    a.dry = DspLoadFloat (&a.dryT);
    a.wet = DspLoadFloat (&a.wetT);
    a.input = DspLoadFloat (&a.inputT);
    a.sens = DspLoadFloat (&a.sensT);
    a.duck = DspLoadFloat (&a.duckT);
    for (int c = 0; c < 2; ++c)
    {
        a.toneZ[c] = a.hpX[c] = a.hpY[c] = a.darkZ[c] = 0.0f;
        a.svf[c] = SSvf();
    }
    a.env = a.duckEnv = a.lfo = 0.0f;
    // Starts the swept filter open until the first control step computes a cutoff from the
    // envelope.
    a.svfG = SvfG (20000.0f, Fs());
    a.w = 0;
    a.held = 0;
    a.holdStart = a.holdLen = a.holdPos = 0;
    a.revStart = 0;
    a.revLen = static_cast<std::uint32_t> (std::lround (a.time));
    a.revCount = 0;
}

void CDWFXDlyVst::SmoothTargets (float k) noexcept
{
    // Must run once per sample, since k is the smoothing factor of a single step.
    SDlyArea& a = *m_pArea;
    const float timeT = DspLoadFloat (&a.timeT);
    a.time = DspSmooth (a.time, timeT, k);
    // The glide alone would hover a fraction of a sample off its target. Reads would then keep
    // interpolating between neighbours, which dulls the highs a little more on each pass.
    if (std::fabs (a.time - timeT) < 1.0e-3f)
        a.time = timeT; // land exactly on the sample
    a.feedback = DspSmooth (a.feedback, DspLoadFloat (&a.feedbackT), k);
    a.tone = DspSmooth (a.tone, DspLoadFloat (&a.toneT), k);
    a.loDamp = DspSmooth (a.loDamp, DspLoadFloat (&a.loDampT), k);
    a.dry = DspSmooth (a.dry, DspLoadFloat (&a.dryT), k);
    a.wet = DspSmooth (a.wet, DspLoadFloat (&a.wetT), k);
    a.input = DspSmooth (a.input, DspLoadFloat (&a.inputT), k);
    a.sens = DspSmooth (a.sens, DspLoadFloat (&a.sensT), k);
    a.duck = DspSmooth (a.duck, DspLoadFloat (&a.duckT), k);
}

// Tone, low damping, the model's darkening and saturation on every pass through the loop.
float CDWFXDlyVst::LoopFilter (int c, float s) noexcept
{
    // Runs on the way into the memory, so the first repeat has been filtered once and the third
    // one three times. Both channels keep their own filter states.
    SDlyArea& a = *m_pArea;
    s = LowPass (a.toneZ[c], s, a.tone);
    if (a.loDamp < 1.0f) // at 1 the section is an open integrator: leave it out
        s = HighPass (a.hpX[c], a.hpY[c], s, a.loDamp);
    if (m_rCharacter.darkHz > 0.0f)
        s = LowPass (a.darkZ[c], s, m_fDarkPole);
    if (m_rCharacter.knee < 1.0f)
        s = SoftClip (s, m_rCharacter.knee);
    // Below -160 dB the repeats end; quantisation alone would keep the last step circulating.
    return DspQuantizeLimit (FlushTail (s));
}

// ---- Processing ---------------------------------------------------------------------------

void CDWFXDlyVst::Render (float** in, float** out, int numSamples)
{
    // kTapped and kCross both take the default branch.
    switch (m_rCharacter.kind)
    {
        case SDlyCharacter::kHold:    RenderHold (in, out, numSamples); break;
        case SDlyCharacter::kReverse: RenderReverse (in, out, numSamples); break;
        default:                      RenderTapped (in, out, numSamples); break;
    }
}

void CDWFXDlyVst::RenderTapped (float** in, float** out, int numSamples)
{
    SDlyArea& a = *m_pArea;
    const float k = SmoothingK();
    const float fs = Fs();
    const std::uint32_t mask = m_uMask;
    const std::uint32_t frames = mask + 1u;
    float* const ring[2] = { Memory(), Memory() + frames };
    // Leaves a few frames between the longest read and the write position, so interpolation does
    // not reach samples that are about to be overwritten.
    const float maxDelay = static_cast<float> (frames - 4u);

    // The tap layout and LFO speed are fixed for the block, so a change takes hold at a block edge
    // without a glide.
    const int numTaps = DspLoadInt (&a.numTaps);
    float frac[SDlyArea::kMaxTaps], gain[2][SDlyArea::kMaxTaps];
    for (int t = 0; t < SDlyArea::kMaxTaps; ++t)
    {
        frac[t] = DspLoadFloat (&a.tapFrac[t]);
        gain[0][t] = DspLoadFloat (&a.tapGainL[t]);
        gain[1][t] = DspLoadFloat (&a.tapGainR[t]);
    }
    const float fbFrac = DspLoadFloat (&a.fbFrac);
    const float lfoInc = DspLoadFloat (&a.lfoIncT);
    const float modDepth = m_rCharacter.modDepthMs * 0.001f * fs;
    const bool cross = m_rCharacter.kind == SDlyCharacter::kCross;

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothTargets (k);
        const float x[2] = { in[0][i], in[1][i] };
        const float mono = 0.5f * (x[0] + x[1]);

        float mod[2] = { 0.0f, 0.0f };
        // The right side gets the negated swing, so one side's delay lengthens while the other's
        // shortens.
        if (modDepth > 0.0f)
        {
            a.lfo = AdvancePhase (a.lfo, lfoInc);
            mod[0] = modDepth * Sine (a.lfo);
            mod[1] = -mod[0];
        }

        float fb[2], wet[2];
        for (int c = 0; c < 2; ++c)
        {
            const float d = a.time + mod[c];
            // Read before this sample is written. Comparing frac with fbFrac exactly is sound here
            // because fbFrac is a copy of one of the used fractions, and a match saves a second
            // read.
            fb[c] = ReadLinear (ring[c], mask, a.w, std::clamp (d * fbFrac, 1.0f, maxDelay));
            float sum = 0.0f;
            for (int t = 0; t < numTaps; ++t)
                sum += gain[c][t] * (frac[t] == fbFrac ? fb[c] : ReadLinear (ring[c], mask, a.w, std::clamp (d * frac[t], 1.0f, maxDelay)));
            wet[c] = sum;
        }

        // Ping-pong: the input enters the left line, each repeat crosses to the other side.
        const float s0 = cross ? a.input * mono + a.feedback * fb[1] : a.input * x[0] + a.feedback * fb[0];
        // Both sums are formed before either ring is written, so the sides swap values from the
        // same moment. With TIME 300 ms and FEEDBACK 45, an input is heard left at 300 ms, right
        // at 600 ms at 0.45, and left at 900 ms at about 0.2, before filtering.
        const float s1 = cross ? a.feedback * fb[0] : a.input * x[1] + a.feedback * fb[1];
        ring[0][a.w & mask] = LoopFilter (0, s0);
        ring[1][a.w & mask] = LoopFilter (1, s1);
        // The counter runs freely and is masked on use. Its wrap at 2^32 is a multiple of the ring
        // length, so the position stays continuous.
        ++a.w;

        float wetGain = a.wet;
        if (m_rCharacter.sweep)
        {
            Follow (a.env, mono, m_fSweepAttack, m_fSweepRelease);
            if ((a.w % kSweepControlInterval) == 0)
            {
                // Maps the level to 0..1 and then to 5.5 octaves above 250 Hz. An envelope of 0.1
                // with SENSITIVITY 60 gives 0.48 and a cutoff near 1560 Hz; the top is about 11.3
                // kHz.
                const float e = std::min (1.0f, a.env * a.sens * 8.0f);
                a.svfG = SvfG (250.0f * std::exp2 (5.5f * e), fs);
            }
            for (int c = 0; c < 2; ++c)
                wet[c] = ProcessSvf (a.svf[c], wet[c], a.svfG, 0.7f).low;
        }
        if (a.duck > 0.0f)
        {
            Follow (a.duckEnv, mono, m_fDuckAttack, m_fDuckRelease);
            // The gain falls smoothly as the input gets louder: full DUCKING with an envelope of
            // 0.25 divides the repeats by 4.
            wetGain /= 1.0f + a.duck * 12.0f * a.duckEnv;
        }

        out[0][i] = DspLimit (a.dry * x[0] + wetGain * wet[0]);
        out[1][i] = DspLimit (a.dry * x[1] + wetGain * wet[1]);
    }
}

void CDWFXDlyVst::RenderHold (float** in, float** out, int numSamples)
{
    SDlyArea& a = *m_pArea;
    const std::uint32_t mask = m_uMask;
    const std::uint32_t frames = mask + 1u;
    float* const ring[2] = { Memory(), Memory() + frames };

    // The switch is taken at block edges: on, the last TIME of the memory loops unchanged.
    const bool holdOn = DspLoadInt (&a.hold) != 0;
    // The loop is captured once, on the change from off to on; held remembers that it has been
    // done. While it plays, the write position stands still, so recording resumes there on
    // release.
    if (holdOn && a.held == 0)
    {
        a.held = 1;
        // The loop and the crossfade before it must fit in the memory.
        a.holdLen = static_cast<std::uint32_t> (std::clamp (std::lround (a.time), 1L, static_cast<long> (frames - 512u)));
        a.holdStart = a.w - a.holdLen;
        a.holdPos = 0;
    }
    else if (! holdOn)
    {
        a.held = 0;
    }

    if (a.held == 0)
    {
        RenderTapped (in, out, numSamples);
        return;
    }

    const float k = SmoothingK();
    // Loops shorter than four samples get no fade, since the quarter rounds down to 0.
    const std::uint32_t fade = std::min (256u, a.holdLen / 4u);
    for (int i = 0; i < numSamples; ++i)
    {
        SmoothTargets (k);
        // Close the loop with a short crossfade into the samples before its start.
        const std::uint32_t idx = a.holdStart + a.holdPos;
        // Over the last fade samples the loop blends into the stretch just before its start. Its
        // final sample is mostly the one at holdStart - 1, so the jump back to holdStart continues
        // smoothly. With a fade of 256, t runs from 1/257 to 256/257.
        const std::uint32_t fadeFrom = a.holdLen - fade;
        const float t = fade > 0u && a.holdPos >= fadeFrom ? static_cast<float> (a.holdPos - fadeFrom + 1u) / static_cast<float> (fade + 1u) : 0.0f;
        for (int c = 0; c < 2; ++c)
        {
            const float y = ring[c][idx & mask] * (1.0f - t) + ring[c][(idx - a.holdLen) & mask] * t;
            out[c][i] = DspLimit (a.dry * in[c][i] + a.wet * y);
        }
        if (++a.holdPos >= a.holdLen)
            a.holdPos = 0;
    }
}

void CDWFXDlyVst::RenderReverse (float** in, float** out, int numSamples)
{
    SDlyArea& a = *m_pArea;
    const float k = SmoothingK();
    const std::uint32_t mask = m_uMask;
    const std::uint32_t frames = mask + 1u;
    float* const ring[2] = { Memory(), Memory() + frames };

    for (int i = 0; i < numSamples; ++i)
    {
        SmoothTargets (k);
        // Each chunk of TIME plays backwards while the next one is recorded.
        if (a.revCount >= a.revLen)
        {
            // The chunk just recorded ends right before the write position, which becomes the
            // point to read backwards from.
            a.revStart = a.w;
            // At the end of a chunk the reads and writes lie two chunk lengths apart, so a chunk
            // must stay under half the ring or it would overwrite samples it has yet to play.
            a.revLen = static_cast<std::uint32_t> (std::clamp (std::lround (a.time), 2L, static_cast<long> (frames / 2u - 1u)));
            a.revCount = 0;
        }
        const std::uint32_t fade = std::min (256u, a.revLen / 4u);
        const std::uint32_t left = a.revLen - a.revCount;
        // Fades each chunk in and out so that the joins do not click: with a fade of 256 the first
        // and last samples get 1/257. With a fade of 0 the window stays at 1.
        const float window = std::min ({ 1.0f, static_cast<float> (a.revCount + 1u) / static_cast<float> (fade + 1u),
                                         static_cast<float> (left) / static_cast<float> (fade + 1u) });
        // Starts at the newest sample of the finished chunk and steps back. Unsigned wrap-around
        // and the mask keep the index inside the ring.
        const std::uint32_t idx = a.revStart - 1u - a.revCount;
        for (int c = 0; c < 2; ++c)
        {
            const float y = ring[c][idx & mask] * window;
            // What is fed back is already reversed, so the next chunk turns it forwards again and
            // successive repeats alternate in direction.
            ring[c][a.w & mask] = LoopFilter (c, a.input * in[c][i] + a.feedback * y);
            out[c][i] = DspLimit (a.dry * in[c][i] + a.wet * y);
        }
        ++a.w;
        ++a.revCount;
    }
}
