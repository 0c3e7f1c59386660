/*
 * Keeps one atomic float per parameter, in the units of its table row. Both setters end in
 * SetParameterFromGui, which clamps, stores and then calls ParameterChanged. The value texts all
 * pass through WriteValue, which prepares the buffer and leaves the wording to the unit's
 * FormatValue. An index without a row is ignored or reads as 0 or empty text.
 */
#include "effects/framework/CDWFXFloatParamVst.h"

#include "effects/framework/DspUnitHelpers.h"

#include <algorithm>
#include <cstring>

CDWFXFloatParamVst::CDWFXFloatParamVst (audioMasterCallback audioMaster, const char* effectName,
                                      const tagParamDesc* table, int numRows, int numCountedRows)
    : CDWFXParamTableVst (audioMaster, effectName),
      m_iNumCountedRows (numCountedRows)
{
    // Rows beyond kNumSdkParams are dropped, so the default loop below must use the resulting row
    // count, not numRows.
    SetParamDescTable (table, std::min (numRows, static_cast<int> (kNumSdkParams)));
    for (std::atomic<float>& value : m_afParam)
        value.store (0.0f);
    // Stored without ParameterChanged, as a derived override cannot be reached from a base
    // constructor.
    for (int i = 0; i < GetNumParamDescRows(); ++i)
        m_afParam[i].store (table[i].fDefault);
}

CDWFXFloatParamVst::~CDWFXFloatParamVst() = default;

void CDWFXFloatParamVst::ParameterChanged (int) {}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXFloatParamVst::SetParameterFromGui (int index, float value)
{
    if (const tagParamDesc* row = GetParamDesc (index))
    {
        m_afParam[index].store (DspClampToRow (value, row));
        // Called after the store, so an override already reads the new, clamped value.
        ParameterChanged (index);
    }
}

void CDWFXFloatParamVst::GetParameterFromGui (int index, float* out)
{
    if (out != nullptr && GetParamDesc (index) != nullptr)
        *out = m_afParam[index].load();
}

void CDWFXFloatParamVst::GetNumParameters (int which, int* out)
{
    // Reports the counted rows, which may be fewer than the described ones; an uncounted row can
    // still be set and read by index.
    if (out != nullptr && (which == 0 || which == 1))
        *out = m_iNumCountedRows;
}

void CDWFXFloatParamVst::SetParameter (int index, float normalised, int)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        SetParameterFromGui (index, CParameter::Convert (normalised, row->fMin, row->fMax));
}

float CDWFXFloatParamVst::GetParameter (int index)
{
    const tagParamDesc* row = GetParamDesc (index);
    return row != nullptr ? CParameter::Regulate (m_afParam[index].load(), row->fMin, row->fMax) : 0.0f;
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXFloatParamVst::WriteValue (int index, float value, bool withUnit, char* text) const noexcept
{
    if (text == nullptr)
        return;
    // Clears the whole buffer, so text must hold kTextSize bytes, and a FormatValue that writes
    // nothing leaves an empty string.
    std::memset (text, 0, kTextSize);
    if (GetParamDesc (index) != nullptr)
        FormatValue (index, value, withUnit, text);
}

void CDWFXFloatParamVst::GetParameterString (int index, char* text)
{
    // The row is checked before m_afParam is indexed, as index may be out of range.
    WriteValue (index, GetParamDesc (index) != nullptr ? m_afParam[index].load() : 0.0f, true, text);
}

void CDWFXFloatParamVst::GetParameterDisplay (int index, char* text)
{
    WriteValue (index, GetParamDesc (index) != nullptr ? m_afParam[index].load() : 0.0f, false, text);
}

void CDWFXFloatParamVst::GetParameterValueString (int index, float value, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    // Clamped as in SetParameterFromGui, so the text shows what would really be stored for this
    // value.
    WriteValue (index, row != nullptr ? DspClampToRow (value, row) : 0.0f, true, text);
}

void CDWFXFloatParamVst::GetParameterLabel (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    DspPadCopy (text, row != nullptr ? row->szUnit : "");
}

void CDWFXFloatParamVst::GetParameterName (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    DspPadCopy (text, row != nullptr ? row->szName : "");
}
