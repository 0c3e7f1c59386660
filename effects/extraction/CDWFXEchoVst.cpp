/*
 * Presents the plate reverb as an echo with a single parameter, MIX. ApplyVoicing loads fixed
 * values into the plate's fields and calls the plate's own updates, and the parameter methods
 * accept no index but MIX, so the voicing cannot be changed through them. The MIX value is kept as
 * a whole number from 0 to 100, from which the display text and the normalised value are derived.
 * After the plate sets up its DSP memory, the table and voicing have to be applied again.
 */
#include "effects/extraction/CDWFXEchoVst.h"

#include "effects/extraction/ExtractionUnitHelpers.h"

#include <cstring>

// One row with 101 steps, 0 to 100, starting at 30.
const tagParamDesc CDWFXEchoVst::sm_amParamDesc[kNumParams] = {
    { kParamKindNumber, "MIX", "", 101, 1.0f, 0.0f, 100.0f, 30.0f, 0 },
};

CDWFXEchoVst::CDWFXEchoVst (audioMasterCallback audioMaster)
    : CDWFXRvbReverbPlate1Vst (audioMaster)
{
    // Runs after the plate's constructor, so this id and table replace the ones set there.
    setUniqueID (AEffectFourCC ("VECH"));
    SetParamDescTable (sm_amParamDesc, kNumParams);
    ApplyVoicing();
    SetParameterFromGui (kMix, sm_amParamDesc[kMix].fDefault);
}

CDWFXEchoVst::~CDWFXEchoVst() = default;

void CDWFXEchoVst::ApplyVoicing()
{
    // The fields must be set before the updates below, which work from them.
    m_fTime = kTime;
    m_fLoDamp = kLoDamp;
    m_fHiDamp = kHiDamp;
    m_fInputLevel = 1.0f;
    m_iPreDelayMs = kPreDelayMs;
    UpdateReverbTime (0);
    UpdateLoDamp (kLoDampLowHz, kLoDampHighHz, 0);
    UpdateHiDamp (0);
    UpdatePreDelay (0);
    UpdateInputLevel (0);
}

void CDWFXEchoVst::InitializeDspRam()
{
    CDWFXRvbReverbPlate1Vst::InitializeDspRam();
    // The plate restores its own descriptors and INPUT through its parameter order; put ours back.
    SetParamDescTable (sm_amParamDesc, kNumParams);
    // Has to follow the base call, which would otherwise leave the plate's own settings in place.
    ApplyVoicing();
}

void CDWFXEchoVst::SetParameterFromGui (int index, float value)
{
    if (index != kMix)
        return;
    // Clamps first, then rounds to a whole step, so the stored value stays within the table's
    // range.
    const std::int32_t mix = ExtRoundToInt (DspClampToRow (value, &sm_amParamDesc[kMix]));
    m_iMix.store (mix);
    m_fMix = CParameter::RegulateFromInt (mix, 101, 0);
    UpdateMix (0);
}

void CDWFXEchoVst::GetParameterFromGui (int index, float* out)
{
    // For any other index the caller's variable is left untouched.
    if (out != nullptr && index == kMix)
        *out = static_cast<float> (m_iMix.load());
}

void CDWFXEchoVst::GetNumParameters (int which, int* out)
{
    if (out != nullptr && (which == 0 || which == 1))
        *out = kNumParams;
}

void CDWFXEchoVst::SetParameter (int index, float normalised, int)
{
    if (index == kMix)
        SetParameterFromGui (kMix, static_cast<float> (CParameter::QuantizeToInt (normalised, 101, 0)));
}

float CDWFXEchoVst::GetParameter (int index)
{
    return index == kMix ? CParameter::RegulateFromInt (m_iMix.load(), 101, 0) : 0.0f;
}

void CDWFXEchoVst::GetParameterValueString (int index, float value, char* text)
{
    if (text == nullptr)
        return;
    // Clears the full kTextSize, so the caller's buffer must be at least that long.
    std::memset (text, 0, kTextSize);
    // Shown on a scale of 0.0 to 10.0: a stored 30 reads "3.0".
    if (index == kMix)
        ExtFormat (text, "%.1f", ExtRoundToInt (DspClampToRow (value, &sm_amParamDesc[kMix])) * 0.1);
}

void CDWFXEchoVst::GetParameterDisplay (int index, char* text)
{
    GetParameterValueString (index, static_cast<float> (m_iMix.load()), text);
}

void CDWFXEchoVst::GetParameterString (int index, char* text) { GetParameterDisplay (index, text); }

void CDWFXEchoVst::GetParameterLabel (int index, char* text)
{
    // Other indices give an empty text instead of the plate's labels.
    DspPadCopy (text, index == kMix ? sm_amParamDesc[kMix].szUnit : "");
}

void CDWFXEchoVst::GetParameterName (int index, char* text)
{
    DspPadCopy (text, index == kMix ? sm_amParamDesc[kMix].szName : "");
}

bool CDWFXEchoVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, "VOCAL ECHO");
    return true;
}

bool CDWFXEchoVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, "VOCAL ECHO");
    return true;
}
