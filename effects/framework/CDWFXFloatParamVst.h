#pragma once

#include "effects/framework/CDWFXParamTableVst.h"

#include <atomic>

// The base of a unit whose parameters are floats in their own units, one descriptor row each.
// It keeps the values (limited to their rows, NaN as the default) and answers the host and GUI
// parameter operations, names, labels and version from the table; the unit formats a value
// (FormatValue) and may react to a new one (ParameterChanged).
//
// Threads: each value is one atomic float, written by control threads and read anywhere.
// ClearDspRam (and whatever else calls RequestClear) as CDWFXParamTableVst.
class CDWFXFloatParamVst : public CDWFXParamTableVst
{
public:
    ~CDWFXFloatParamVst() override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    // Both counts (which 0 and 1) are the counted rows given to the constructor.
    void GetNumParameters (int which, int* out) override;
    // Texts are zero-padded to kTextSize; an index outside the table gives an empty text.
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    // Host values 0..1 map linearly onto the row's range.
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;

protected:
    // `table` (at most kNumSdkParams rows) and `effectName` must outlive the unit; every value
    // starts at its row's default.
    CDWFXFloatParamVst (audioMasterCallback audioMaster, const char* effectName, const tagParamDesc* table,
                       int numRows, int numCountedRows);

    float ParamValue (int index) const noexcept { return m_afParam[index].load (std::memory_order_relaxed); }

    // The text of `value` of row `index` into a zeroed kTextSize buffer; withUnit is false
    // for the display.
    virtual void FormatValue (int index, float value, bool withUnit, char* text) const = 0;
    // Called after a value of row `index` was stored.
    virtual void ParameterChanged (int index);

private:
    void WriteValue (int index, float value, bool withUnit, char* text) const noexcept;

    int m_iNumCountedRows;
    std::atomic<float> m_afParam[kNumSdkParams];
};
