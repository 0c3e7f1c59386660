#pragma once

#include "effects/modulation/CDWFXTimeFxVst.h"
#include "effects/modulation/TimeFxDsp.h"

#include <cstdint>

// Roles of the delay parameters (STimeFxParam::role).
enum EDlyRole
{
    kDlyTime,      // ms; carries the tap flag
    kDlyFeedback,  // 0..100: the loop gain of one repeat
    kDlyTone,      // 0..100: low-pass on every pass through the loop, open at 100
    kDlyLoDamp,    // 0..100: high-pass on every pass, open at 0
    kDlyHeads,     // list: playback heads
    kDlyMix,       // 0..100
    kDlySpeed,     // speed row: modulation of the delay time
    kDlySens,      // 0..100: how far the input's envelope sweeps the repeats' filter
    kDlyDucking,   // 0..100: how far the input pushes the repeats down
    kDlyTapTime,   // 0..100: the first tap's time in percent of TIME
    kDlyRhythm,    // list: tap pattern within TIME
    kDlyHold,      // switch
    kDlyFactor,    // tap factor
    kDlyInput      // hidden 0..100: level into the delay (the expression pedal's)
};

// What sets one delay model apart.
struct SDlyCharacter
{
    enum Kind { kTapped, kCross, kHold, kReverse };
    Kind kind;
    float knee;        // soft saturation of the loop above this level (1: none)
    float darkHz;      // fixed low-pass on every pass (0: none)
    float modDepthMs;  // swing of the delay time (needs a kDlySpeed parameter)
    bool sweep;        // envelope-swept low-pass on the repeats
    int framesLog2;    // delay memory per channel: 2^framesLog2 frames
};

// The work area of a delay unit (byte 516 of its DSP RAM). Targets are written whole by the
// control threads; the rest belongs to the audio thread.
struct SDlyArea
{
    static constexpr int kMaxTaps = 4;

    float timeT, feedbackT, toneT, loDampT, dryT, wetT, inputT, sensT, duckT, lfoIncT;
    float tapFrac[kMaxTaps], tapGainL[kMaxTaps], tapGainR[kMaxTaps];
    std::int32_t numTaps;
    float fbFrac;
    std::int32_t hold;

    float time, feedback, tone, loDamp, dry, wet, input, sens, duck;
    float toneZ[2], hpX[2], hpY[2], darkZ[2];
    float env, duckEnv, lfo, svfG;
    TimeFx::SSvf svf[2];
    std::uint32_t w;
    std::int32_t held;
    std::uint32_t holdStart, holdLen, holdPos;
    std::uint32_t revStart, revLen, revCount;
};

// Base of the delay models: a stereo delay loop with the family's parameter mapping, tap
// tempo on TIME and the hidden INPUT level. Cross, hold and reverse models route the loop
// their own way; the others read one or more taps per channel.
class CDWFXDlyVst : public CDWFXTimeFxVst
{
public:
    static constexpr int kMaxTimeMs = 5000;

    ~CDWFXDlyVst() override;


protected:
    CDWFXDlyVst (audioMasterCallback audioMaster, const STimeFxModel& model, const SDlyCharacter& character);

    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;
    void OnTapTempo (double periodMs) override;

private:
    void SetTaps (const float* fractions, int count, bool splitChannels);
    void RenderTapped (float** in, float** out, int numSamples);
    void RenderHold (float** in, float** out, int numSamples);
    void RenderReverse (float** in, float** out, int numSamples);
    void SmoothTargets (float k) noexcept;
    float LoopFilter (int channel, float s) noexcept;

    const SDlyCharacter& m_rCharacter;
    SDlyArea* m_pArea;
    std::uint32_t m_uMask;
    float m_fDuckAttack, m_fDuckRelease, m_fSweepAttack, m_fSweepRelease;
    float m_fDarkPole;
};
