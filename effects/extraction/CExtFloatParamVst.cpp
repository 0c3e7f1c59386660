/*
 * Holds an effect's parameters as one atomic float per row of a description table and turns them
 * into normalised values and texts. Values are stored in the row's own units; SetParameter
 * converts from the normalised scale and goes through SetParameterFromGui, so both ways in share
 * the clamp and the ParameterChanged call. The value texts all pass through WriteValue, which
 * leaves the formatting to FormatValue.
 */
#include "effects/extraction/CExtFloatParamVst.h"

#include "effects/extraction/ExtractionUnitHelpers.h"

#include <algorithm>
#include <cstring>

CExtFloatParamVst::CExtFloatParamVst (audioMasterCallback audioMaster, const char* effectName,
                                      const tagParamDesc* table, int numRows, int numCountedRows)
    : CDWFXVst (audioMaster),
      m_pszEffectName (effectName),
      m_iNumCountedRows (numCountedRows)
{
    SetParamDescTable (table, std::min (numRows, static_cast<int> (kNumSdkParams)));
    for (std::atomic<float>& value : m_afParam)
        value.store (0.0f);
    // Defaults are stored directly, without ParameterChanged. A derived class that computes
    // something from its parameters has to do so in its own constructor.
    for (int i = 0; i < GetNumParamDescRows(); ++i)
        m_afParam[i].store (table[i].fDefault);
}

CExtFloatParamVst::~CExtFloatParamVst() = default;

void CExtFloatParamVst::ParameterChanged (int) {}

// ---- Parameters ---------------------------------------------------------------------------

void CExtFloatParamVst::SetParameterFromGui (int index, float value)
{
    if (const tagParamDesc* row = GetParamDesc (index))
    {
        // The clamped value is stored before the hook runs, so ParameterChanged already reads the
        // new one. An index without a row changes nothing.
        m_afParam[index].store (DspClampToRow (value, row));
        ParameterChanged (index);
    }
}

void CExtFloatParamVst::GetParameterFromGui (int index, float* out)
{
    if (out != nullptr && GetParamDesc (index) != nullptr)
        *out = m_afParam[index].load();
}

void CExtFloatParamVst::GetNumParameters (int which, int* out)
{
    // Reports the counted rows, a number given separately from the table size; access by index
    // goes by the table instead.
    if (out != nullptr && (which == 0 || which == 1))
        *out = m_iNumCountedRows;
}

void CExtFloatParamVst::SetParameter (int index, float normalised, int)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        SetParameterFromGui (index, ExtDenormalise (*row, normalised));
}

float CExtFloatParamVst::GetParameter (int index)
{
    const tagParamDesc* row = GetParamDesc (index);
    return row != nullptr ? ExtNormalise (*row, m_afParam[index].load()) : 0.0f;
}

// ---- Texts --------------------------------------------------------------------------------

void CExtFloatParamVst::WriteValue (int index, float value, bool withUnit, char* text) const noexcept
{
    if (text == nullptr)
        return;
    // Clears kTextSize bytes, so the caller's buffer must be at least that long. An index without
    // a row leaves the text empty.
    std::memset (text, 0, kTextSize);
    if (GetParamDesc (index) != nullptr)
        FormatValue (index, value, withUnit, text);
}

void CExtFloatParamVst::GetParameterString (int index, char* text)
{
    WriteValue (index, GetParamDesc (index) != nullptr ? m_afParam[index].load() : 0.0f, true, text);
}

void CExtFloatParamVst::GetParameterDisplay (int index, char* text)
{
    WriteValue (index, GetParamDesc (index) != nullptr ? m_afParam[index].load() : 0.0f, false, text);
}

void CExtFloatParamVst::GetParameterValueString (int index, float value, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    // Formats the given value, clamped to the row, without storing it.
    WriteValue (index, row != nullptr ? DspClampToRow (value, row) : 0.0f, true, text);
}

void CExtFloatParamVst::GetParameterLabel (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    DspPadCopy (text, row != nullptr ? row->szUnit : "");
}

void CExtFloatParamVst::GetParameterName (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    DspPadCopy (text, row != nullptr ? row->szName : "");
}

bool CExtFloatParamVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, m_pszEffectName);
    return true;
}

bool CExtFloatParamVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, m_pszEffectName);
    return true;
}

int CExtFloatParamVst::GetVendorVersion() { return kVendorVersion; }

void CExtFloatParamVst::ClearDspRam() { RequestClear(); }
