#pragma once

#include "effects/framework/CDWFXIntParamVst.h"
#include "effects/framework/DspArithmetic.h"

// What the stereo reverbs share: two channels, padded parameter texts, a DSP RAM of the unit's
// size with its common words set up (owned here), and the per-sample input handling.
//
// Threads: as the units; DspSampleRate and SmoothingCoeff read words any thread may read.
class CDWFXRvbVst : public CDWFXIntParamVst
{
public:
    ~CDWFXRvbVst() override;

protected:
    CDWFXRvbVst (audioMasterCallback audioMaster, const char* name, int dspRamBytes);

    // The rate the DSP runs at (44100 Hz whatever the host's) and the block's smoothing coefficient.
    float DspSampleRate() const noexcept { return m_pDspRam[DspRam::kCommonDspSampleRate]; }
    float SmoothingCoeff() const noexcept { return m_pDspRam[DspRam::kCommonSmoothingCoeff]; }

    unsigned char* DspRamBytes() noexcept { return reinterpret_cast<unsigned char*> (m_pDspRam); }

    // Frame i of both inputs with denormals flushed, written back to the inputs.
    static void TakeInput (float** in, int i, float& left, float& right) noexcept
    {
        left = DspFlushInput (in[0][i]);
        right = DspFlushInput (in[1][i]);
        in[0][i] = left;
        in[1][i] = right;
    }
};
