#pragma once

#include "effects/framework/CDWFXIntParamVst.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// How a parameter's stored value reads as text.
enum class ETimeFxText
{
    kTenths,  // "%.1f" of v x 0.1 (the 0..100 knobs read 0.0 .. 10.0)
    kInt,     // "%d"
    kSpeed,   // the LFO rate in Hz of speed row v + arg
    kList,    // names[v]
    kFactor,  // the tap-tempo factor name
    kSigned   // "%+d" of v - arg
};

// One parameter of a modulation or delay model: its descriptor, how it reads as text, and the
// role by which the model's family maps it to the DSP.
struct STimeFxParam
{
    tagParamDesc desc;
    ETimeFxText text;
    int arg;                  // speed row offset, or the centre of a signed value
    const char* const* names; // list names (kList), one per step
    int role;                 // family-specific
};

// The constants of one model.
struct STimeFxModel
{
    const char* name;          // effect name and product string
    std::int32_t uniqueId;
    const STimeFxParam* params;
    int numParams;             // all parameters
    int numUser;               // user parameters (GetNumParameters with 0); hidden ones follow
};

// Base of the modulation and delay units: a table-driven parameter set stored as integers in
// each row's own units (the stored value stays as given; the DSP gets it limited to the row's
// range), their texts, tap tempo, and one DSP RAM block laid out as the common blocks, the
// model's work area (byte 516) and then its delay memory.
//
// Threads: ProcessReplacing on the audio thread. Parameter, tap and text operations come from
// the effect manager's control threads under its lock; the DSP reads every value they change
// as one whole 32-bit word (targets in the work area, the tap lamp words here).
class CDWFXTimeFxVst : public CDWFXIntParamVst
{
public:
    using TapClock = double (*)(); // milliseconds, monotonic

    // How long an armed tap waits for its tap before it lapses.
    static constexpr double kTapWindowMs = 5000.0;
    static constexpr int kMaxParams = 10;

    ~CDWFXTimeFxVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void GetDspValue (int index, float* out) override;
    void GetNumDspValues (int which, int* out) override;
    void NotifyDsp (int index, void* data) override;
    void InitializeDspRam() override;
    // Clears at once (the delay memory, the model's states and the lamp phase).
    void ClearDspRam() override;

    // Replaces the clock the tap tempo measures with (tests drive it by hand).
    void SetTapClock (TapClock clock) noexcept;

    // The stored value of a parameter limited to its row's range: what the DSP uses.
    int GetValue (int index) const noexcept;

    static constexpr int kNumInputs = 2; // every model is stereo in and out

protected:
    CDWFXTimeFxVst (audioMasterCallback audioMaster, const STimeFxModel& model, std::size_t workAreaBytes,
                    std::size_t memoryFloats);

    // Sets every parameter to its default and clears; derived constructors call it last.
    void ApplyDefaults();

    // Places the model's work area at byte 516 of the DSP RAM (called once, by the constructor).
    template <class Area>
    Area* PlaceWorkArea()
    {
        static_assert (std::is_trivially_destructible<Area>::value, "the work area lives in DSP RAM");
        return new (m_pDspRam + DspRam::kUnitAreaWord) Area();
    }
    float* Memory() const noexcept { return m_pMemory; }

    // The DSP sample rate of the common block (44100 whatever the host).
    float Fs() const noexcept { return m_pDspRam[DspRam::kCommonDspSampleRate]; }
    // Common word 0: the 40 ms parameter smoothing coefficient.
    float SmoothingK() const noexcept { return m_pDspRam[DspRam::kCommonSmoothingCoeff]; }

    const STimeFxModel& Model() const noexcept { return m_rModel; }

    // Maps a stored value, limited to its row's range, to the DSP's targets.
    virtual void ApplyValue (int index, int value) = 0;
    virtual void Render (float** in, float** out, int numSamples) = 0;
    // Zeroes filter and modulation states and lets smoothed values jump to their targets;
    // the delay memory is cleared by the base.
    virtual void ClearState() = 0;
    // A tapped interval, already scaled by the factor, in milliseconds.
    virtual void OnTapTempo (double periodMs);

    // Sets the tap lamp's blink period (the tempo) in samples; 0 keeps it dark.
    void SetLampPeriod (float samples) noexcept { m_fLampPeriod.store (samples, std::memory_order_relaxed); }

    // The tap-tempo factor (FACTOR parameter) as a number: 1/6 .. 4.
    double TapFactor() const noexcept;

    int m_iTapParam = -1;    // parameter carrying the tap flag, -1 without tap tempo
    int m_iFactorParam = -1; // the FACTOR parameter

private:
    void ApplyParameter (int index, int value) final;
    void FormatValue (int index, int value, const char* unit, char* text) const final;
    double Now() const noexcept;

    const STimeFxModel& m_rModel;
    tagParamDesc m_amParamDesc[kMaxParams] {};
    float* m_pMemory = nullptr;
    std::size_t m_nMemoryFloats = 0;

    TapClock m_pTapClock;
    std::atomic<bool> m_bTapArmed { false };
    std::atomic<double> m_dTapArmedAt { 0.0 };

    static constexpr int kScratchFrames = 256;
    float m_afScratch[2][kScratchFrames] {}; // Process (accumulating), audio thread

    std::atomic<float> m_fLampPeriod { 0.0f };
    std::atomic<int> m_iLamp { 0 };
    float m_fLampPhase = 0.0f; // audio thread
};
