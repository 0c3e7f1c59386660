/*
 * Builds a drive-family variant whose pre-equaliser is a fixed low-pass feeding a rectifier. Two
 * helpers prepare the parameter table and the start image, the constructor hands both to the base
 * class, and ApplyParameter keeps the pre-equaliser rows from overwriting the fixed section.
 * ProcessReplacing takes the place of the family's loop and runs low-pass, rectifier and high-pass
 * before the shared clipper, equalisers and tone shelf, with the filter histories kept in the
 * shared area.
 */
#include "effects/pedals/CDWFXPdlDriveOctaFuzzVst.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace
{
CDWFXPdlDriveVst::ParamTable MakeOctaFuzzTable()
{
    // DRIVE LEVEL TONE, HpfFc (three placeholders) PstEq1(Fc Gain Q), PstEq2 PstEq3 Tone(Fc Gain).
    CDWFXPdlDriveVst::ParamTable table = CDWFXPdlDriveVst::MakeParamTable ({
        { 54, 65, 74,
          290, 0, 0, 0, 200, 110, 7,
          4968, 110, 10, 15000, 150, 3, 8893, -150 } });
    // The three rows are neutralised, not removed, so the indices of the rows after them still
    // match the family's.
    for (int i = CDWFXPdlDriveVst::kPreEqFc; i <= CDWFXPdlDriveVst::kPreEqQ; ++i)
        table[static_cast<std::size_t> (i)] = { kParamKindNumber, "None", "", 11, 1.0f, 0.0f, 10.0f, 0.0f, 0 };
    return table;
}

SPdlDriveArea MakeOctaFuzzImage()
{
    SPdlDriveArea image = CDWFXPdlDriveVst::MakeInitImage (5, 0.015625002f, 0.0f);
    // Fixed resonant low-pass in front of the rectifier: 0.5625 at DC, peak near 566 Hz.
    const float lowPass[5] = { 0.0010766984f, 0.0021538737f, 0.0010766984f, 1.9415615f, -0.94921935f };
    // Being part of the image, the low-pass comes back whenever InitializeDspRam copies the image
    // into the area.
    for (int i = 0; i < 5; ++i)
        image.afPreEq[i] = lowPass[i];
    return image;
}
} // namespace

const CDWFXPdlDriveVst::ParamTable CDWFXPdlDriveOctaFuzzVst::sm_amPdlDriveOctaFuzzParamDesc = MakeOctaFuzzTable();
const SPdlDriveArea CDWFXPdlDriveOctaFuzzVst::sm_mInitRamFxPdlDriveOctaFuzz = MakeOctaFuzzImage();

CDWFXPdlDriveOctaFuzzVst::CDWFXPdlDriveOctaFuzzVst (audioMasterCallback audioMaster)
    : CDWFXPdlDriveVst (audioMaster, " OCTAFUZZ", "OCTAFUZZ")
{
    InitializeModel (AEffectFourCC ("PDOF"), &sm_mInitRamFxPdlDriveOctaFuzz, &sm_amPdlDriveOctaFuzzParamDesc,
                     { true, 0.1f }); // DRIVE: square law from 0.1
}

// Passing the three rows on would recompute afPreEq as a peaking section and wipe out the
// low-pass.
void CDWFXPdlDriveOctaFuzzVst::ApplyParameter (int index, int value)
{
    // The pre-equaliser is fixed here: only the stored value changes.
    if (index >= kPreEqFc && index <= kPreEqQ)
        return;
    CDWFXPdlDriveVst::ApplyParameter (index, value);
}

void CDWFXPdlDriveOctaFuzzVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;
    ApplyPendingClear();

    SPdlDriveArea& a = Area();
    const float hpB0 = DspLoadFloat (&a.afPreHpf[0]);
    const float hpA1 = DspLoadFloat (&a.afPreHpf[2]);
    const SPdlSection lp = SPdlSection::Load (a.afPreEq);
    const CPdlPostEqualisers::SCoeffs post = CPdlPostEqualisers::Load (a.pstEq);
    const SToneCoeffs toneShelf = LoadToneCoeffs();
    // No smoothing: the targets act directly.
    const float drive = DspLoadFloat (&a.fTargetDrive);
    const float level2 = DspLoadFloat (&a.fTargetLevel) * 2.0f;
    const float tone = DspLoadFloat (&a.fTargetTone);
    const float gain = CPdlOversampledClipper::PreShaperGain (a.clip);
    const float outputScale = a.clip.fOutputScale;
    const float blend4 = a.fBlend * 4.0f;

    float* const input = in[0];
    float* const output = out[0];

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = DspFlushInput (input[i]);
        input[i] = x;

        const float xh = 0.5f * x;
        const float z = DspQuantizeLimit (lp.b0 * xh + lp.b1 * a.fPreEqX1 + lp.b2 * a.fPreEqX2
                                          + lp.a1 * a.fPreEqY1 + lp.a2 * a.fPreEqY2);
        a.fPreEqX2 = a.fPreEqX1;
        a.fPreEqX1 = xh;
        a.fPreEqY2 = a.fPreEqY1;
        a.fPreEqY1 = z;

        // Full-wave rectification doubles the fundamental; the high-pass removes its offset.
        const float r = std::fabs (z);
        // The family's loop uses fPreEqX1 as the high-pass's last output, but here that word holds
        // the halved input, so the filter keeps its own fOctaHpfY1. Using -b0 for b1 makes a
        // constant r cancel out.
        const float y = DspQuantizeLimit (hpB0 * r - hpB0 * a.fPreHpfX1 + hpA1 * a.fOctaHpfY1);
        a.fPreHpfX1 = r;
        a.fOctaHpfY1 = y;

        const float clipped = CPdlOversampledClipper::Process (a.clip, y, drive, gain);
        const float e3 = CPdlPostEqualisers::Process (a.pstEq, post, clipped * outputScale);
        // The start image sets the blend to 0, so this term adds nothing; a nonzero blend would
        // mix in z from before the rectifier.
        const float h = DspQuantizeLimit (e3 + z * blend4);
        const float s = RunToneShelf (a, toneShelf, h);
        // The tone amount fades from h at 0 to the shelved s at 1, and the level acts last, after
        // the shelf.
        output[i] = DspQuantizeLimit (level2 * (h + tone * (s - h)));
    }
}
