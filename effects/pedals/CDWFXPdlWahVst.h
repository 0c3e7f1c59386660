#pragma once

#include "effects/framework/CDWFXIntParamVst.h"

#include <cstdint>

// The unit area of a wah (byte 516 of its DSP RAM), in word order.
struct WahWorkArea
{
    float detB0, detB1, detA1; // detector high-pass
    float sensitivityTarget;
    float decay;               // envelope decay per sample
    float attackTarget;
    float polarity;            // 1.0 inverts the envelope
    float offsetTarget;        // position offset
    float g1Toe, g1Heel;       // resonator all-pass coefficient at full and zero position
    float g2Toe, g2Heel;       // resonator feedback at full and zero position
    float eqB0, eqB1, eqB2, eqA1, eqA2;
    float level;
    float keyPrev, detPrev;
    float uPrev, vPrev;
    float eqX1, eqX2, eqY1, eqY2;
    float env, env2;
    float offset, sensitivity, attack; // smoothed
};

// The wah family: a resonator (a first-order all-pass inside a one-sample feedback loop) whose
// coefficients glide between heel and toe, a peaking EQ that acts toward the heel, and a soft
// output stage. The auto wah moves the position with an envelope of the key on channel 1; the
// pedal wah with its MANUAL parameter. Two inputs, one output.
//
// Threads: ProcessReplacing on the audio thread; parameters from the effect manager's control
// threads, stored as single words.
// Unlike the base, ClearDspRam clears the states at once, on the calling thread.
class CDWFXPdlWahVst : public CDWFXIntParamVst
{
public:
    enum Param { kHpf = 4, kLowEqFc = 5, kLowEqGain = 6, kLowEqQ = 7, kNumParams = 8 };
    static constexpr int kDspRamBytes = DspRam::kUnitAreaByte + static_cast<int> (sizeof (WahWorkArea));

    ~CDWFXPdlWahVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void InitializeDspRam() override;
    void ClearDspRam() override;

    virtual void InitializeWahCommonRam();

    const WahWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }

protected:
    CDWFXPdlWahVst (audioMasterCallback audioMaster, const tagParamDesc* table, const char* name, bool isAuto);

    // The model's mapping of parameters 0-3 (v = the stored value).
    virtual void MapUserParameter (int index, int v) = 0;
    // The text of parameters 0-2 of the model.
    virtual void FormatUserValue (int index, int v, char* text) const = 0;

    // Every row's default, then TYPE once more so that the type's EQ settings win.
    void ApplyModelDefaults();
    // The resonator words, level and EQ of TYPE (m_iType); the resonator's g1 words only when
    // withG1, since the pedal wah's CLOSE and OPEN own them.
    void ApplyTypeSettings (bool withG1, int delay);

    WahWorkArea* m_pWorkArea = nullptr;
    std::int32_t m_iEqFc = 0;
    float m_fEqGainDb = 0.0f;
    float m_fEqQ = 0.0f;
    float m_afNormalised[3] {};
    std::int32_t m_iType = 0;

private:
    void ApplyParameter (int index, int v) override;
    // Display texts (no unit) show tenths with one decimal, the strings with six.
    void FormatValue (int index, int v, const char* unit, char* text) const override;

    bool m_bAuto;
};

// The auto wah: SENS, POLARITY, ATTACK and TYPE.
class CDWFXPdlWahAutoWahVst : public CDWFXPdlWahVst
{
public:
    static const tagParamDesc sm_amPdlWahAutoWahParamDesc[kNumParams];

    explicit CDWFXPdlWahAutoWahVst (audioMasterCallback audioMaster);
    ~CDWFXPdlWahAutoWahVst() override;

    void UpdateType (int delay);

protected:
    void MapUserParameter (int index, int v) override;
    void FormatUserValue (int index, int v, char* text) const override;
};

// The pedal wah: CLOSE, OPEN, MANUAL (the pedal position) and TYPE.
class CDWFXPdlWahPexaWahVst : public CDWFXPdlWahVst
{
public:
    static const tagParamDesc sm_amPdlWahPexaWahParamDesc[kNumParams];

    explicit CDWFXPdlWahPexaWahVst (audioMasterCallback audioMaster);
    ~CDWFXPdlWahPexaWahVst() override;

    void UpdateType (int delay);

protected:
    void MapUserParameter (int index, int v) override;
    void FormatUserValue (int index, int v, char* text) const override;
};
