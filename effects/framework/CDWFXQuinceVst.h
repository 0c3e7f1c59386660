#pragma once

#include "effects/framework/CDWFXVst.h"

#include <atomic>
#include <memory>

namespace juce::dsp { class FFT; }

// The tuner: a pitch detector on the guitar signal, passed through unchanged.
//
// The input is low-passed and halved to 22.05 kHz; every 512 of those samples the last 2048
// (93 ms, enough for two periods of a low E an octave down) go through the McLeod normalised
// square difference function, computed through the FFT. The first key maximum near the
// highest one gives the period, refined on a later multiple of it for high notes. The result
// is read back as the nearest note's pitch class and the deviation from it in semitones,
// relative to the Calibration parameter (the A above middle C, 410-480 Hz).
//
// Threads: ProcessReplacing (and with it the analysis) on the audio thread, allocation-free.
// GetDspValue reads the last analysis from any thread without a lock (each value is one
// atomic word). Parameter operations come from control threads.
class CDWFXQuinceVst : public CDWFXVst
{
public:
    static constexpr float kMinCalibration = 410.0f;
    static constexpr float kMaxCalibration = 480.0f;
    static constexpr float kDefaultCalibration = 440.0f;

    explicit CDWFXQuinceVst (audioMasterCallback audioMaster);
    ~CDWFXQuinceVst() override;

    void Process (float** in, float** out, int numSamples) override;
    void ProcessReplacing (float** in, float** out, int numSamples) override;
    void SetParameterFromGui (int index, float value) override;
    void GetParameterFromGui (int index, float* out) override;
    void GetNumParameters (int which, int* out) override;
    void GetParameterString (int index, char* text) override;
    void GetParameterValueString (int index, float value, char* text) override;
    // 0: detected frequency in Hz (0 when none); 1: pitch class 0-11 (C = 0) or -1;
    // 2: deviation from that note in semitones, -0.5 .. +0.5, or -0.5 when none.
    void GetDspValue (int index, float* out) override;
    void GetNumDspValues (int which, int* out) override;
    void InitializeDspRam() override;
    void ClearDspRam() override;
    void SetParameter (int index, float normalised, int delay) override;
    float GetParameter (int index) override;
    void GetParameterLabel (int index, char* text) override;
    void GetParameterDisplay (int index, char* text) override;
    void GetParameterName (int index, char* text) override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override;

private:
    static constexpr int kDecimation = 2;
    static constexpr int kDecimatorTaps = 32;
    static constexpr int kFrame = 2048;
    static constexpr int kHop = 512;
    static constexpr int kFftOrder = 12; // 2 * kFrame, so the autocorrelation does not wrap

    void Analyse() noexcept;
    // Period in analysis samples, or 0 when the frame holds no clear pitch.
    double DetectPeriod() noexcept;
    void Publish (double frequency) noexcept;

    tagParamDesc m_cParamDesc;
    std::atomic<float> m_fCalibration { kDefaultCalibration };
    std::atomic<float> m_fFrequency { 0.0f };
    std::atomic<float> m_fNote { -1.0f };
    std::atomic<float> m_fDeviation { -0.5f };

    std::unique_ptr<juce::dsp::FFT> m_pFft;
    float m_afDecimatorTaps[kDecimatorTaps];
    float m_afDecimatorHistory[2 * kDecimatorTaps] {};
    int m_iDecimatorPos = 0;
    int m_iPhase = 0;

    float m_afRing[kFrame] {}; // the last kFrame analysis samples
    int m_iRingPos = 0;
    int m_iUntilAnalysis = kHop;

    float m_afFrame[kFrame];
    float m_afSpectrum[2 * (1 << kFftOrder)];
    float m_afNsdf[kFrame / 2 + 1];
};
