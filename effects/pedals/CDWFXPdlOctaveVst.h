#pragma once

#include "effects/pedals/PdlDspRamBlock.h"
#include "effects/pedals/TPdlUnitVst.h"

// The own area of the octave pedal's DSP RAM (38 words from byte 516), in its fixed order.
struct SPdlOctaveArea
{
    float fInputGain;      // gin
    float fDetectorDamp;   // d1
    float fOutputDamp;     // d2
    float fDetectorCoeff;  // f1
    float fOutputCoeff;    // f2
    float fPeakDecay;
    float fFlipFlop;       // FF
    float fDivide2;        // D2
    float fDivide4;        // D4
    float fSquarePole;     // a, from LPF
    float fTargetDirect;
    float fTargetOctave1;
    float fTargetOctave2;
    float fPositivePeakFlag;
    float fNegativePeakFlag;
    float fBand1, fLow1;   // detector filter
    float fBand2, fLow2;   // output filter
    float fPositivePeak;
    float fNegativePeak;
    float fSquare1;        // s1, from D2
    float fSquare2;        // s2, from D4
    float fSmoothDirect;
    float fSmoothOctave1;
    float fSmoothOctave2;
    float afReserved[12];
};

static_assert (sizeof (SPdlOctaveArea) == 152, "the octave pedal's own area is 152 bytes");

// "OCTAVE" (pedal model 7): adds voices one and two octaves below the note. A low-passed copy
// of the input drives a flip-flop through two peak detectors; two toggles divide its square
// wave by two and four, and the smoothed squares ring-modulate the dry input. Mono; the output
// is not limited.
//
// Threads: ProcessReplacing runs on the audio thread; everything else on control threads under
// the effect manager's lock, InitializeDspRam never during a block. Targets and the square
// pole are single words stored whole; ClearDspRam is carried out by the audio thread before
// its next block.
class CDWFXPdlOctaveVst final : public TPdlUnitVst<SPdlOctaveArea>
{
public:
    static constexpr int kNumParams = 4;
    static constexpr int kNumPanelParams = 3;
    static constexpr int kDspRamBytes = 1068;

    enum Param
    {
        kDirect = 0,
        kOctave1,
        kOctave2,
        kLpf
    };

    static const tagParamDesc sm_amPdlOctaveParamDesc[kNumParams];
    static const SPdlOctaveArea sm_mInitRamFxPdlOctave;

    explicit CDWFXPdlOctaveVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void InitializeDspRam() override;
    void SetSampleRate (float sampleRate) override;

private:
    using Block = TPdlDspRamBlock<SPdlOctaveArea, kPdlSpareWords>;
    static_assert (sizeof (Block) == kDspRamBytes, "the octave pedal's DSP RAM is 1068 bytes");

    static SPdlOctaveArea MakeInitImage();
    void ApplyParameter (int index, int value) override;
    void FormatValue (int index, int value, const char* unit, char* text) const override;
    void ClearHistories() noexcept;

    float m_afPosition[3] {}; // DIRECT, 1 OCTAVE, 2 OCTAVE
    float m_fLpfHz = 0.0f;
};
