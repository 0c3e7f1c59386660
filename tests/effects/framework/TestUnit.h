/*
 * A concrete CDWFXVst for the tests, with just enough behaviour to see what the base class does.
 * The constructor allocates the DSP RAM, marks it with -7 and has the base write its shared
 * blocks; the destructor frees it. Parameter values are kept as plain floats, without clamping,
 * and most other overrides simply record their arguments or count calls in public fields. A test
 * drives the base and then reads those fields or the RAM.
 */
#pragma once

#include "effects/framework/CDWFXVst.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <vector>

// A small unit on the base: three parameters, one DSP RAM block, and a record of the calls
// the base forwards to it.
class TestUnit : public CDWFXVst
{
public:
    static constexpr int kNumRows = 3;
    static constexpr int kNumPanelParams = 2;
    // The shared blocks end where the unit's own area begins; the eight words after that belong to
    // the unit.
    static constexpr int kRamWords = DspRam::kUnitAreaWord + 8;

    // The step counts match the ranges at one step per unit: TIME runs from 10 to 100 ms in 91
    // steps.
    static constexpr tagParamDesc kTable[kNumRows] = {
        { kParamKindMilliseconds, "TIME", "ms", 91, 1.0f, 10.0f, 100.0f, 40.0f,
          kParamFlagExpPedal | kParamFlagTapTempo },
        { kParamKindSwitch, "HOLD", "", 2, 1.0f, 0.0f, 1.0f, 0.0f, kParamFlagExpPedal | kParamFlagSwitch },
        { kParamKindNumber, "INPUT", "", 101, 1.0f, 0.0f, 100.0f, 100.0f, kParamFlagExpPedal },
    };

    explicit TestUnit (audioMasterCallback host = nullptr) : CDWFXVst (host)
    {
        setNumInputs (1);
        setNumOutputs (1);
        setUniqueID (AEffectFourCC ("TEST"));
        m_pDspRam = new float[kRamWords];
        // This must come before the two calls below, or it would wipe what they write. Words still
        // at -7 afterwards were not touched by the base.
        std::fill (m_pDspRam, m_pDspRam + kRamWords, -7.0f);
        InitializeCommonRam();
        UpdateParamIntCoef();
        // m_amParamDesc is already filled here, because member initialisers run before the
        // constructor body.
        SetParamDescTable (m_amParamDesc, kNumRows);
        for (int i = 0; i < kNumRows; ++i)
            m_afValue[i] = kTable[i].fDefault;
    }

    ~TestUnit() override { delete[] m_pDspRam; }

    void Process (float** in, float** out, int n) override { ProcessReplacing (in, out, n); }
    void ProcessReplacing (float** in, float** out, int n) override
    {
        ++processCalls;
        // Read inside the block because the setting belongs to the running thread and may be
        // different again once the call has returned.
        denormalsOffInBlock = juce::FloatVectorOperations::areDenormalsDisabled();
        for (int i = 0; i < n; ++i)
            out[0][i] = 0.5f * in[0][i];
    }

    // An index outside the table is ignored, and the value is stored as given, fraction included.
    void SetParameterFromGui (int index, float value) override
    {
        if (index >= 0 && index < kNumRows)
            m_afValue[index] = value;
    }
    // The caller's variable is left as it was for an index outside the table.
    void GetParameterFromGui (int index, float* out) override
    {
        if (index >= 0 && index < kNumRows)
            *out = m_afValue[index];
    }
    // Other values of which write nothing, so the caller can detect an unsupported query.
    void GetNumParameters (int which, int* out) override
    {
        if (which == 0)
            *out = kNumPanelParams;
        else if (which == 1)
            *out = kNumRows;
    }
    // Shares its formatting with GetParameterValueString, so a stored value and the same value
    // passed in read alike.
    void GetParameterString (int index, char* text) override
    {
        if (index >= 0 && index < kNumRows)
            GetParameterValueString (index, m_afValue[index], text);
    }
    void GetParameterValueString (int index, float value, char* text) override
    {
        if (index >= 0 && index < kNumRows)
            FormatValueText (text, "%.1f", value, kTable[index].szUnit);
    }
    // The quarter makes the answer recognisable: index 2 gives 2.25, which also shows that the
    // index arrived intact.
    void GetDspValue (int index, float* out) override { *out = static_cast<float> (index) + 0.25f; }
    void GetNumDspValues (int, int* out) override { *out = 4; }
    // The pointer is kept for comparison and is neither read nor owned here.
    void NotifyDsp (int index, void* data) override { notified.push_back (index); notifyData = data; }
    void SetExpPedalMinMaxParameter (int which, int index) override { expPedalCall = { which, index }; }
    void InitializeDspRam() override { ++initializeCalls; SetStateOfInitialize (true); }
    void ClearDspRam() override { ++clearCalls; }
    void SetParameter (int index, float normalised, int delay) override
    {
        lastSetParameter = { index, normalised, delay };
    }
    void SetSampleRate (float fs) override { lastSampleRate = fs; }
    int GetVendorVersion() override { return kVendorVersion; }

    // Direct access to the RAM, and below it base members made public so tests can call them.
    float* Ram() { return m_pDspRam; }
    using CDWFXVst::AddEventFloat;
    using CDWFXVst::AddEventInt;
    using CDWFXVst::InitializeCommonRam;
    using CDWFXVst::UpdateParamIntCoef;

    // The -1 defaults tell a call with zeros from no call at all.
    struct SetParameterCall { int index = -1; float value = -1.0f; int delay = -1; };
    struct ExpPedalCall { int which = -1; int index = -1; };

    int processCalls = 0;
    bool denormalsOffInBlock = false;
    int initializeCalls = 0;
    int clearCalls = 0;
    float lastSampleRate = 0.0f;
    std::vector<int> notified;
    void* notifyData = nullptr;
    ExpPedalCall expPedalCall;
    SetParameterCall lastSetParameter;

private:
    // The base is given a pointer to this copy, which lives as long as the unit does.
    tagParamDesc m_amParamDesc[kNumRows] = { kTable[0], kTable[1], kTable[2] };
    float m_afValue[kNumRows] {};
};
