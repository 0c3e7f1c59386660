#pragma once

#include "effects/framework/CDWFXParamTableVst.h"

// The base of a unit whose parameters are integers in their own units, one descriptor row
// each. It keeps the stored values and answers the host and GUI parameter operations, the
// texts, names and version from the table; the unit keeps its DSP, what a new value changes
// (ApplyParameter) and how a value reads (FormatValue).
//
// The derived constructor registers its table with SetParamTable() and then sets its
// defaults (ApplyDefaults()); SetParameterFromGui stores trunc(value) for a row of the table
// and hands it to ApplyParameter, any other index does nothing.
//
// Threads: as CDWFXVst; ClearDspRam as CDWFXParamTableVst.
class CDWFXIntParamVst : public CDWFXParamTableVst
{
public:
    // The host sees kNumSdkParams parameters; a longer table is cut there.
    static constexpr int kMaxParams = kNumSdkParams;

    // productString null: the same as the effect name. Both texts must outlive the unit.
    CDWFXIntParamVst (audioMasterCallback audioMaster, const char* effectName, const char* productString = nullptr);
    ~CDWFXIntParamVst() override;

    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    // which 0: the panel parameters (the first rows), 1: all of them.
    void GetNumParameters (int which, int* out) override;
    // The stored value, or trunc(value), through FormatValue with the row's unit, a row in dB as
    // CHVLDecibels writes it; the display without the unit. An index outside the table gives an
    // empty text.
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    void GetParameterLabel (int index, char* text) override;
    // Host values 0..1 map onto the row's steps, counted from its minimum.
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    virtual int GetUniqueId();

    // trunc(value) as an int. Values come from program files, so NaN reads as 0 and values
    // beyond the int range saturate instead of reaching an undefined conversion.
    static int TruncToInt (float value) noexcept;

protected:
    // Registers `table` (at most kMaxParams rows, owned by the unit); its first numPanelRows
    // rows are the panel parameters.
    void SetParamTable (const tagParamDesc* table, int numRows, int numPanelRows);
    // SetParameterFromGui with the default of every row from `first` on.
    void ApplyDefaults (int first = 0);

    // A row's new stored value: the unit updates its targets and coefficients.
    virtual void ApplyParameter (int index, int value) = 0;
    // The text of `value` of row `index` followed by `unit` (null: none), into kTextSize bytes.
    virtual void FormatValue (int index, int value, const char* unit, char* text) const = 0;

    int m_aiParamValue[kMaxParams] {};
    // Set by units whose GetParameterName and GetParameterLabel fill the whole text buffer
    // (kTextSize bytes) with zeros after the text, instead of stopping at its terminator.
    bool m_bPadNameAndLabel = false;

private:
    void FormatWithUnit (int index, int value, char* text) const;

    int m_iNumPanelParams = 0;
};
