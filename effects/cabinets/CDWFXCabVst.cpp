/*
 * Runs a mono signal through the speaker response of one voicing row. The constructor and
 * SetSampleRate go through DesignImpulse, which computes the taps for the current rate and loads
 * them into the convolver that ProcessReplacing feeds. A count of silent input samples, cleared
 * whenever the convolver is, lets long silence bypass the convolution.
 */
#include "effects/cabinets/CDWFXCabVst.h"

#include "effects/cabinets/CCabImpulseDesigner.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The index is clamped to the table, and m_iModel has to stay declared before m_cVoicing, which is
// initialised from it.
CDWFXCabVst::CDWFXCabVst (audioMasterCallback audioMaster, int model)
    : CDWFXVst (audioMaster),
      m_iModel (std::max (0, std::min (model, kNumCabModels - 1))),
      m_cVoicing (sm_amCabVoicings[m_iModel])
{
    setNumInputs (1);
    setNumOutputs (1);
    setUniqueID (m_cVoicing.iUniqueId);

    m_pDspRam = new float[DspRam::kUnitAreaWord] {};
    InitializeCommonRam();
    UpdateParamIntCoef();
    DesignImpulse();
}

CDWFXCabVst::~CDWFXCabVst()
{
    delete[] m_pDspRam;
}

void CDWFXCabVst::DesignImpulse()
{
    m_fDesignedRate = GetSampleRate();
    std::vector<float> impulse (CCabImpulseDesigner::kLength);
    CCabImpulseDesigner::Design (m_cVoicing, m_fDesignedRate, impulse.data());
    m_cConvolver.SetImpulse (impulse.data(), CCabImpulseDesigner::kLength);
    m_iSilentSamples = 0;
}

void CDWFXCabVst::ProcessReplacing (float** in, float** out, int numSamples)
{
    if (numSamples <= 0 || in == nullptr || out == nullptr || in[0] == nullptr || out[0] == nullptr)
        return;
    juce::ScopedNoDenormals noDenormals;

    float inputPeak = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        // The flushed value goes back into the caller's input buffer, because the convolver reads
        // from there below.
        in[0][i] = DspFlushInput (in[0][i]);
        inputPeak = std::max (inputPeak, std::fabs (in[0][i]));
    }

    // Once the response has rung out into silence the convolver holds only zeros; skipping it
    // then costs nothing and keeps the output exactly zero.
    if (inputPeak == 0.0f)
    {
        // The threshold is 1536 + 64 = 1600 samples. In calls of 512 zeros the count reads 0, 512,
        // 1024 and 1536, so the fifth call is the first one skipped.
        if (m_iSilentSamples >= CCabImpulseDesigner::kLength + CCabConvolver::kBlock)
        {
            std::fill (out[0], out[0] + numSamples, 0.0f);
            return;
        }
        // Grows only below the threshold, so endless silence cannot overflow it.
        m_iSilentSamples += numSamples;
    }
    else
        m_iSilentSamples = 0;

    m_cConvolver.Process (in[0], out[0], numSamples);
}

void CDWFXCabVst::GetNumParameters (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = 0;
}

void CDWFXCabVst::GetParameterString (int, char* text)
{
    if (text != nullptr)
        *text = '\0';
}

void CDWFXCabVst::GetParameterValueString (int, float, char* text)
{
    if (text != nullptr)
        *text = '\0';
}

void CDWFXCabVst::InitializeDspRam()
{
    InitializeCommonRam();
    ClearDspRam();
    SetStateOfInitialize (true);
}

void CDWFXCabVst::ClearDspRam()
{
    m_cConvolver.Reset();
    m_iSilentSamples = 0;
}

bool CDWFXCabVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, m_cVoicing.szEffectName);
    return true;
}

bool CDWFXCabVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, m_cVoicing.szEffectName);
    return true;
}

int CDWFXCabVst::GetVendorVersion()
{
    return kVendorVersion;
}

void CDWFXCabVst::SetSampleRate (float sampleRate)
{
    UpdateParamIntCoef();
    // A redesign clears the convolver and cuts off a ringing tail, so an unchanged rate skips it.
    // DesignImpulse reads GetSampleRate, not this argument, so the two have to agree here.
    if (sampleRate != m_fDesignedRate)
        DesignImpulse();
}
