/*
 * Allocates a DSP RAM block of the size the derived reverb asks for, sets up its common words and
 * frees it on destruction.
 */
#include "effects/reverb/CDWFXRvbVst.h"

CDWFXRvbVst::CDWFXRvbVst (audioMasterCallback audioMaster, const char* name, int dspRamBytes)
    : CDWFXIntParamVst (audioMaster, name)
{
    m_bPadNameAndLabel = true;
    setNumInputs (2);
    setNumOutputs (2);
    m_pDspRam = new float[static_cast<size_t> (dspRamBytes / 4)];
    InitializeCommonRam();
    UpdateParamIntCoef();
}

CDWFXRvbVst::~CDWFXRvbVst()
{
    delete[] m_pDspRam;
    m_pDspRam = nullptr;
}
