#pragma once

#include "effects/framework/AudioEffectX.h"
#include "effects/framework/CParameter.h"
#include "effects/framework/DspArithmetic.h"
#include "effects/framework/DspRam.h"
#include "effects/framework/SEQCoefficients.h"
#include "effects/framework/tagParamDesc.h"

#include <atomic>

// Commands of CDWFXVst::vendorSpecific (the host's command channel).
enum DWFXVendorCommand
{
    kDWFXSetParameterFromGui = 0,        // index, *(float*) ptr
    kDWFXGetParameterFromGui = 1,        // index, (float*) ptr
    kDWFXGetParameterDescription = 2,    // index, ptr, field = (int) opt
    kDWFXGetParameterString = 3,         // index, 32-byte text
    kDWFXGetDspValue = 4,                // index, (float*) ptr
    kDWFXGetNumParameters = 5,           // index 0 panel / 1 all, (int*) ptr
    kDWFXGetNumDspValues = 6,            // index, (int*) ptr
    kDWFXNotifyDsp = 7,                  // index 0 arm, 1 tap, 2 cancel; ptr 8 bytes
    kDWFXSetExpPedalMinMaxParameter = 8, // index
    kDWFXInitializeDspRam = 9,
    kDWFXClearDspRam = 10,
    kDWFXSetStateOfInitialize = 11,      // clears the initialised flag
    kDWFXGetParameterValueString = 12    // index, value opt, 32-byte text
};

// The base of every modelled effect unit.
//
// A unit owns one DSP RAM block (allocated with array new in its constructor, freed in its
// destructor; see DspRam.h), keeps its parameters as integers in their own units and rebuilds
// its coefficients from them. The derived constructor allocates the block, then calls
// InitializeCommonRam() and UpdateParamIntCoef(), and registers its descriptor table with
// SetParamDescTable() so that the base answers descriptor reads (indices outside the table
// write nothing).
//
// Threads: ProcessReplacing/Process run on the audio thread and take no lock. Every other
// operation comes from a control thread under the effect manager's lock, which processing
// does not take; each parameter target and coefficient is one 32-bit DSP RAM word written
// whole (AddEventFloat/AddEventInt), so the audio thread never sees half a value.
class CDWFXVst : public AudioEffectX
{
public:
    static constexpr int kNumPrograms = 1;
    static constexpr int kNumSdkParams = 40;
    static constexpr int kTextSize = 32; // GetParameterString/GetParameterValueString buffers
    static constexpr int kVendorVersion = 0x1000000;

    // Tap-tempo factor names; a foot switch's factor (0..11, default 6) indexes this list.
    static constexpr int kNumFactorValues = 12;
    static constexpr const char* m_asFactorValueString[kNumFactorValues] = {
        "1/6", "1/4", "1/3", "1/2", "2/3", "3/4", "1", "4/3", "3/2", "2", "3", "4"
    };

    explicit CDWFXVst (audioMasterCallback audioMaster);
    ~CDWFXVst() override;

    // Entry points of the effect interface, forwarded to the unit operations below;
    // process/processReplacing run the block with denormals flushed to zero.
    void setSampleRate (float sampleRate) override;
    void setBlockSize (int blockSize) override;
    void setParameter (int index, float value) override;
    float getParameter (int index) override;
    void getParameterName (int index, char* text) override;
    void getParameterDisplay (int index, char* text) override;
    void getParameterLabel (int index, char* text) override;
    bool getEffectName (char* name) override;
    bool getProductString (char* text) override;
    int getVendorVersion() override;
    void suspend() override;
    void resume() override;
    void process (float** inputs, float** outputs, int numSamples) override;
    void processReplacing (float** inputs, float** outputs, int numSamples) override;

    // Always returns 0; an unknown command, or a null pointer where one is read or written,
    // does nothing.
    long long vendorSpecific (int command, long long index, void* ptr, float opt) override;

    // Unit operations, in this slot order.
    // The accumulating form; the units here only replace, so by default it does nothing.
    virtual void Process (float**, float**, int) {}
    virtual void ProcessReplacing (float** in, float** out, int numSamples) = 0;
    virtual void SetParameterFromGui (int index, float value);
    virtual void GetParameterFromGui (int index, float* out);
    virtual void GetParameterDescription (int index, int field, void* out);
    virtual void GetNumParameters (int which, int* out);
    virtual void GetParameterString (int index, char* text);
    virtual void GetParameterValueString (int index, float value, char* text);
    virtual void GetDspValue (int index, float* out);
    virtual void GetNumDspValues (int which, int* out);
    virtual void NotifyDsp (int index, void* data);
    virtual void SetExpPedalMinMaxParameter (int which, int index);
    virtual void InitializeDspRam();
    virtual void ClearDspRam();
    virtual void SetParameter (int index, float normalised, int delay);
    virtual float GetParameter (int index);
    virtual void GetParameterLabel (int index, char* text);
    virtual void GetParameterDisplay (int index, char* text);
    virtual void GetParameterName (int index, char* text);
    virtual bool GetEffectName (char* name);
    virtual bool GetProductString (char* text);
    virtual int GetVendorVersion();
    virtual void SetBlockSize (int blockSize);
    virtual void Suspend();
    virtual void Resume();
    virtual void SetSampleRate (float sampleRate);
    virtual float GetSampleRate();
    virtual bool IsDspRamInitialized();
    virtual void SetStateOfInitialize (bool initialized);

    // Bounded copies: never write more than `size` bytes to dst.
    // Strcpy always terminates (when size > 0); Strncpy keeps strncpy's rule of copying at
    // most n characters with no terminator when src is that long.
    static void Strcpy (char* dst, int size, const char* src) noexcept;
    static void Strncpy (char* dst, int size, const char* src, int n) noexcept;

    // Writes printf(format, value) followed by unit into a kTextSize buffer.
    static void FormatValueText (char* text, const char* format, float value, const char* unit) noexcept;

    // Coefficient designers; w = 2 pi fc / GetSampleRate(), computed in double, stored as float.
    void CalculateHpfCoeffs (float fc, SEQCoefficients* c);
    void CalculateLpfCoeffs (float fc, SEQCoefficients* c);
    void CalculatePEqCoeffs (float fc, float gainDb, float q, SEQCoefficients* c);
    void CalculateHighSEq1Coeffs (float fc, float gainDb, SEQCoefficients* c);
    void CalculateHighSEq2Coeffs (float fc, float gainDb, SEQCoefficients* c);
    void CalculateBpfCoeffs (float fc, float q, SEQCoefficients* c);

    // Taper curves for values in 0..1.
    static float CalculateACurve (float x) noexcept { return x * x; }
    static float CalculateRevACurve (float x) noexcept { return (1.0f - x) * (1.0f - x); }
    static float CalculateCCurve (float x) noexcept { return 1.0f - (1.0f - x) * (1.0f - x); }
    static float CalculateRevCCurve (float x) noexcept { return 1.0f - x * x; }

    // One-pole coefficient that decays by 60 dB in `ms` milliseconds at GetSampleRate().
    float CalculateTimeConstantCoeff (float ms);

protected:
    // Copies the constants block and the common image into words 0-128, then sets the
    // smoothing coefficient for the current sample rate. Does nothing without DSP RAM.
    void InitializeCommonRam();
    // Recomputes the smoothing coefficient (common word 0) only.
    void UpdateParamIntCoef();

    // Stores a value into a DSP RAM word now; a delayed value (delay > 0) is dropped.
    static void AddEventFloat (int delay, void* dst, float value) noexcept;
    static void AddEventInt (int delay, void* dst, int value) noexcept;

    // The table the base answers GetParameterDescription from (owned by the unit).
    void SetParamDescTable (const tagParamDesc* table, int numRows) noexcept;
    int GetNumParamDescRows() const noexcept { return m_iNumParamDescRows; }
    // The row of `index`, or null outside the table.
    const tagParamDesc* GetParamDesc (int index) const noexcept;

    float* m_pDspRam = nullptr; // owned by the derived unit

private:
    float SmoothingCoeff();

    std::atomic<bool> m_bDspRamInitialized { false };
    const tagParamDesc* m_pParamDescTable = nullptr;
    int m_iNumParamDescRows = 0;
};
