#pragma once

#include "effects/framework/CDWFXVst.h"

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
class CDWFXPdlWahVst : public CDWFXVst
{
public:
    enum Param { kHpf = 4, kLowEqFc = 5, kLowEqGain = 6, kLowEqQ = 7, kNumParams = 8 };
    static constexpr int kDspRamBytes = DspRam::kUnitAreaByte + static_cast<int> (sizeof (WahWorkArea));

    ~CDWFXPdlWahVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void InitializeDspRam() override;
    void ClearDspRam() override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override { return kVendorVersion; }

    virtual std::int32_t GetUniqueId() { return 0; }
    virtual void InitializeWahCommonRam();

    const WahWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }

protected:
    CDWFXPdlWahVst (audioMasterCallback audioMaster, const tagParamDesc* table, const char* name, bool isAuto);

    // The model's mapping of parameters 0-3 (v = the stored value).
    virtual void MapUserParameter (int index, int v) = 0;
    // The text of parameters 0-2 of the model.
    virtual void FormatUserValue (int index, int v, char* text) const = 0;

    void ApplyDefaults();
    void FormatValue (int index, int v, bool withUnit, bool longTenths, char* text) const;

    WahWorkArea* m_pWorkArea = nullptr;
    tagParamDesc m_amParamDesc[kNumParams] {};
    std::int32_t m_aiValue[kNumParams] {};
    std::int32_t m_iEqFc = 0;
    float m_fEqGainDb = 0.0f;
    float m_fEqQ = 0.0f;
    float m_afNormalised[3] {};
    std::int32_t m_iType = 0;

private:
    const tagParamDesc* m_pTable;
    const char* m_pName;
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
