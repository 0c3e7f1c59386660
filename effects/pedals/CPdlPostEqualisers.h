#pragma once

#include "effects/framework/DspArithmetic.h"
#include "effects/pedals/PdlUnitHelpers.h"

#include <cstring>

// The three voicing equalisers behind the clipper of the drive pedals and the metal
// distortion, as they lie in their DSP RAM: the coefficients of each section, then the input
// history of the first and the output history of each (one section's output history is the
// next one's input history).
struct SPdlPostEqRam
{
    float afCoeffs[3][5]; // b0, b1, b2, a1, a2 of sections 1-3
    float fX1;
    float fX2;
    float afY[3][2];      // y[n-1], y[n-2] of each section
};

static_assert (sizeof (SPdlPostEqRam) == 23 * 4, "the post-equalisers are 23 DSP RAM words");

// The stored settings of the three sections as their parameter rows give them: FC in Hz, GAIN
// and Q in tenths (kept here in dB and as the Q itself). The rows run FC, GAIN, Q per section.
struct SPdlPostEqSettings
{
    int aiFc[3] {};
    float afGain[3] {};
    float afQ[3] {};

    // The row `row` places after the first FC (0..8) takes `value`; returns its section.
    int Set (int row, int value) noexcept
    {
        const int section = row / 3;
        switch (row % 3)
        {
            case 0:  aiFc[section] = value; break;
            case 1:  afGain[section] = static_cast<float> (value) * 0.1f; break;
            default: afQ[section] = static_cast<float> (value) * 0.1f; break;
        }
        return section;
    }
};

// Three peaking sections in series, each result quantised and limited to [-1, +1].
// Coefficients are stored whole by control threads and read once per block by the audio thread.
class CPdlPostEqualisers
{
public:
    struct SCoeffs
    {
        SPdlSection section[3];
    };

    static void StoreSection (SPdlPostEqRam& ram, int section, const SEQCoefficients& c) noexcept
    {
        PdlStoreSection (ram.afCoeffs[section], c);
    }

    static SCoeffs Load (const SPdlPostEqRam& ram) noexcept
    {
        return { { SPdlSection::Load (ram.afCoeffs[0]), SPdlSection::Load (ram.afCoeffs[1]),
                   SPdlSection::Load (ram.afCoeffs[2]) } };
    }

    static void ClearHistory (SPdlPostEqRam& ram) noexcept
    {
        ram.fX1 = ram.fX2 = 0.0f;
        std::memset (ram.afY, 0, sizeof ram.afY);
    }

    // One sample through the three sections; returns e_3.
    static float Process (SPdlPostEqRam& ram, const SCoeffs& c, float in) noexcept
    {
        float* y1 = ram.afY[0];
        float* y2 = ram.afY[1];
        float* y3 = ram.afY[2];
        const SPdlSection& p = c.section[0];
        const SPdlSection& q = c.section[1];
        const SPdlSection& r = c.section[2];
        const float e1 = DspQuantizeLimit (p.b0 * in + p.b1 * ram.fX1 + p.b2 * ram.fX2 + p.a1 * y1[0] + p.a2 * y1[1]);
        const float e2 = DspQuantizeLimit (q.b0 * e1 + q.b1 * y1[0] + q.b2 * y1[1] + q.a1 * y2[0] + q.a2 * y2[1]);
        const float e3 = DspQuantizeLimit (r.b0 * e2 + r.b1 * y2[0] + r.b2 * y2[1] + r.a1 * y3[0] + r.a2 * y3[1]);
        ram.fX2 = ram.fX1;
        ram.fX1 = in;
        y1[1] = y1[0];
        y1[0] = e1;
        y2[1] = y2[0];
        y2[0] = e2;
        y3[1] = y3[0];
        y3[0] = e3;
        return e3;
    }
};
