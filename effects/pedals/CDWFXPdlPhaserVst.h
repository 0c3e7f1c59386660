#pragma once

#include "effects/framework/CDWFXIntParamVst.h"

#include <array>
#include <cstdint>

// The unit area of a phaser (byte 516 of its DSP RAM), in word order.
struct PhaserWorkArea
{
    float dry, wet;
    float k;                     // LFO low-pass coefficient
    float base, width;           // all-pass coefficient at LFO 0 and its swing
    std::int32_t mode;           // below 0 ten stages, 0 two stages, above 0 four stages
    float feedbackTarget;
    float manualTarget;
    float depthComplementTarget; // 1 - depth
    float incrementTarget;       // LFO phase steps per sample / 2^23
    float increment, depthComplement, feedback, manual; // smoothed
    float g;
    std::int32_t phase;
    float m;                     // LFO low-pass state
    float history[11];           // previous input of stage 1, then previous outputs of stages 1-10
};

// The phaser family: ten first-order all-pass stages swept by a shaped triangle LFO through a
// low-pass, with feedback from stage 2 and the output tapped after two, four or ten stages.
// One input, one output.
//
// Threads: ProcessReplacing on the audio thread; parameters from the effect manager's control
// threads, stored as single words.
// Unlike the base, ClearDspRam clears the states at once, on the calling thread.
class CDWFXPdlPhaserVst : public CDWFXIntParamVst
{
public:
    static constexpr int kDspRamBytes = DspRam::kUnitAreaByte + static_cast<int> (sizeof (PhaserWorkArea));
    static constexpr int kSpeedRows = 101;

    // 0.1 Hz to 10 Hz by the SPEED index of the black/orange phaser.
    static const std::array<float, kSpeedRows> m_afSpeedTable;

    ~CDWFXPdlPhaserVst() override;

    void ProcessReplacing (float** in, float** out, int numSamples) override;

    void ClearDspRam() override;

    virtual void UpdateSpeed (int delay);
    virtual void UpdateLfoLpfCoeffs (int delay);
    virtual void InitializePhaserCommonRam();

    const PhaserWorkArea& GetWorkArea() const noexcept { return *m_pWorkArea; }
    float GetSpeedHz() const noexcept { return m_fSpeedHz; }

protected:
    CDWFXPdlPhaserVst (audioMasterCallback audioMaster, const tagParamDesc* table, int numRows, const char* name);

    // The value text of parameter index for the value v, without the unit.
    virtual void FormatModelValue (int index, int v, char* text) const = 0;

    void SetSpeedIndex (int v, int firstRow, int numRows);
    void SetLfoLpf (int v);
    void ResetSignalState() noexcept;

    PhaserWorkArea* m_pWorkArea = nullptr;
    float m_fSpeedHz = 0.0f;
    float m_fDepth = 0.0f;
    float m_fLfoLpfHz = 0.0f;
    float m_afNormalised[6] {};

private:
    void FormatValue (int index, int v, const char* unit, char* text) const override;
};

// The black/orange phaser: SPEED, DEPTH, RESONANCE, MANUAL, TYPE and the LFO low-pass.
class CDWFXPdlPhaserBlackOrangePhaseVst : public CDWFXPdlPhaserVst
{
public:
    enum Param { kSpeed, kDepth, kResonance, kManual, kType, kLfoLpfFc, kNumParams };
    static const tagParamDesc sm_amPdlPhaserBlackOrangePhaseParamDesc[kNumParams];
    static const char sm_sTypeName[3][32];

    explicit CDWFXPdlPhaserBlackOrangePhaseVst (audioMasterCallback audioMaster);
    ~CDWFXPdlPhaserBlackOrangePhaseVst() override;

    void InitializeDspRam() override;
    void UpdateType (int delay);

protected:
    void ApplyParameter (int index, int v) override;
    void FormatModelValue (int index, int v, char* text) const override;

private:
    void WriteInitialImage() noexcept;
};

// The vibe: SPEED, DEPTH, MIX and the LFO low-pass; two stages, no feedback.
class CDWFXPdlPhaserUVibeVst : public CDWFXPdlPhaserVst
{
public:
    enum Param { kSpeed, kDepth, kMix, kLfoLpfFc, kNumParams };
    static const tagParamDesc sm_amPdlPhaserUVibeParamDesc[kNumParams];

    explicit CDWFXPdlPhaserUVibeVst (audioMasterCallback audioMaster);
    ~CDWFXPdlPhaserUVibeVst() override;

    void InitializeDspRam() override;

protected:
    void ApplyParameter (int index, int v) override;
    void FormatModelValue (int index, int v, char* text) const override;

private:
    void WriteInitialImage() noexcept;
};
