/*
 * Serves host and GUI calls for integer parameters from one array of stored ints and the
 * registered descriptor table. Writes meet in SetParameterFromGui, which truncates, stores and
 * then calls ApplyParameter: the host's SetParameter first turns 0..1 into a row step, and
 * ApplyDefaults passes in the row defaults. Texts run the other way, from the stored or given
 * value through FormatValue. Until SetParamTable has run, every index counts as outside the table,
 * so writes are ignored and values read as 0 or stay untouched.
 */
#include "effects/framework/CDWFXIntParamVst.h"

#include "base/CHVLDecibels.h"

#include <cstdlib>
#include <cstring>

namespace
{
void ClearText (char* text) noexcept
{
    if (text != nullptr)
        *text = '\0';
}
} // namespace

CDWFXIntParamVst::CDWFXIntParamVst (audioMasterCallback audioMaster, const char* effectName, const char* productString)
    : CDWFXParamTableVst (audioMaster, effectName, productString)
{
}

CDWFXIntParamVst::~CDWFXIntParamVst() = default;

int CDWFXIntParamVst::TruncToInt (float value) noexcept
{
    // Only NaN differs from itself. It would fail both range tests below and reach the cast, so it
    // is caught first.
    if (! (value == value))
        return 0;
    // The limit is 2^31 because the largest int has no exact float; the next float below,
    // 2147483520, converts without overflow.
    if (value >= 2147483648.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int> (value);
}

void CDWFXIntParamVst::SetParamTable (const tagParamDesc* table, int numRows, int numPanelRows)
{
    SetParamDescTable (table, numRows < kMaxParams ? numRows : kMaxParams);
    // Read back after registration, so a null table or negative count gives 0 and the panel count
    // stays within the rows kept: 12 panel rows of a 10-row table become 10.
    const int rows = GetNumParamDescRows();
    m_iNumPanelParams = numPanelRows < 0 ? 0 : (numPanelRows > rows ? rows : numPanelRows);
}

void CDWFXIntParamVst::ApplyDefaults (int first)
{
    for (int i = first < 0 ? 0 : first; i < GetNumParamDescRows(); ++i)
        SetParameterFromGui (i, GetParamDesc (i)->fDefault);
}

// ---- Parameters ---------------------------------------------------------------------------

void CDWFXIntParamVst::SetParameterFromGui (int index, float value)
{
    if (GetParamDesc (index) == nullptr)
        return;
    const int v = TruncToInt (value);
    // Stored before ApplyParameter, so an override that reads m_aiParamValue already sees the new
    // value.
    m_aiParamValue[index] = v;
    ApplyParameter (index, v);
}

void CDWFXIntParamVst::GetParameterFromGui (int index, float* out)
{
    if (out != nullptr && GetParamDesc (index) != nullptr)
        *out = static_cast<float> (m_aiParamValue[index]);
}

void CDWFXIntParamVst::GetNumParameters (int which, int* out)
{
    if (out == nullptr)
        return;
    if (which == 0)
        *out = m_iNumPanelParams;
    else if (which == 1)
        *out = GetNumParamDescRows();
}

void CDWFXIntParamVst::SetParameter (int index, float normalised, int)
{
    // The step comes back as an integer in the row's own units and takes the GUI path, so host and
    // GUI changes have the same effect.
    if (const tagParamDesc* row = GetParamDesc (index))
        SetParameterFromGui (index, static_cast<float> (CParameter::QuantizeToInt (normalised, row->nSteps,
                                                                                   static_cast<int> (row->fMin))));
}

float CDWFXIntParamVst::GetParameter (int index)
{
    if (const tagParamDesc* row = GetParamDesc (index))
        return CParameter::RegulateFromInt (m_aiParamValue[index], row->nSteps, static_cast<int> (row->fMin));
    return 0.0f;
}

// ---- Texts --------------------------------------------------------------------------------

void CDWFXIntParamVst::FormatWithUnit (int index, int value, char* text) const
{
    const tagParamDesc* row = GetParamDesc (index);
    if (row == nullptr)
    {
        ClearText (text);
        return;
    }
    // A level reads as every level of the program does; the unit's figure gives the number.
    if (std::strcmp (row->szUnit, "dB") == 0)
    {
        // Formatted without a unit so that strtod can read the number back. A text that does not
        // start with a number leaves end at text and takes the ordinary path below.
        FormatValue (index, value, nullptr, text);
        char* end = nullptr;
        const double db = std::strtod (text, &end);
        if (end != text)
        {
            CHVLDecibels::Format (db, text, kTextSize, true);
            return;
        }
    }
    FormatValue (index, value, row->szUnit, text);
}

void CDWFXIntParamVst::GetParameterString (int index, char* text)
{
    // The 0 for an index outside the table is never shown: FormatWithUnit clears the text first.
    FormatWithUnit (index, GetParamDesc (index) != nullptr ? m_aiParamValue[index] : 0, text);
}

void CDWFXIntParamVst::GetParameterValueString (int index, float value, char* text)
{
    FormatWithUnit (index, TruncToInt (value), text);
}

void CDWFXIntParamVst::GetParameterDisplay (int index, char* text)
{
    if (GetParamDesc (index) != nullptr)
        FormatValue (index, m_aiParamValue[index], nullptr, text);
    else
        ClearText (text);
}

void CDWFXIntParamVst::GetParameterName (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    if (m_bPadNameAndLabel)
        std::memset (text, 0, kTextSize);
    Strcpy (text, tagParamDesc::kNameSize, row != nullptr ? row->szName : "");
}

void CDWFXIntParamVst::GetParameterLabel (int index, char* text)
{
    const tagParamDesc* row = GetParamDesc (index);
    if (m_bPadNameAndLabel)
        std::memset (text, 0, kTextSize);
    Strcpy (text, tagParamDesc::kUnitSize, row != nullptr ? row->szUnit : "");
}

int CDWFXIntParamVst::GetUniqueId() { return 0; }
